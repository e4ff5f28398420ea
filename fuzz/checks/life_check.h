// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the .life reader promises, checked on any bytes taken as a pattern file: the same errors,
// side and cells as a plain whole-file reading of the format; a grid of the side asked for, every
// cell 0 to 9; and a board saved and read again at its own size comes back the same.

#include <string>
#include <string_view>

namespace zellwerk::fuzzchecks {

// Empty when every promise holds; otherwise a description of the first one broken.
std::string checkLifeReader(std::string_view data);

}  // namespace zellwerk::fuzzchecks
