// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern given as text rather than as a file (the clipboard's), its format told by its content:
// RLE when its first line that is neither blank nor a '#' comment starts with "x" and holds "=",
// else plaintext. Text that neither reader takes, or that holds no live cell, is no pattern.

#include <string>
#include <string_view>

#include "pattern.h"

namespace zellwerk {

// The pattern the text holds; its error says why not: the RLE reader's message for text that
// looks like RLE, else notAPatternTextMessage().
PatternRead readPatternText(std::string_view text);
// The message for text that is no pattern, naming the formats read.
std::string notAPatternTextMessage();

}  // namespace zellwerk
