// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zellwerk-run's messages for a board it could not read or write: the file's name ("標準入力" or
// "標準出力" for "-"), a colon, then why, in Japanese.

#include <string>

#include "pattern_files.h"

namespace zellwerk {

std::string loadFailureMessage(const std::string& input, const BoardLoad& load);
std::string saveFailureMessage(const std::string& output, const BoardSave& save);

}  // namespace zellwerk
