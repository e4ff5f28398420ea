// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the RLE, plaintext, Life 1.05/1.06 and macrocell readers promise, checked on any bytes taken as a pattern file: a
// pattern of at most kMaxPatternSide cells each way holding only 0 and 1, or a message and no
// pattern; and the pattern, placed on a board and written, reads back as the same cells. The
// plaintext reader is also held to a plain whole-input reading of its format.

#include <string>
#include <string_view>

namespace zellwerk::fuzzchecks {

// Empty when every promise holds; otherwise a description of the first one broken.
std::string checkRleReader(std::string_view data);
std::string checkPlaintextReader(std::string_view data);
// Life 1.05/1.06: the pattern is the bounding box of its live cells, so written as Life 1.06 and
// read again it is the same pattern. Macrocell: the shape, within a board of kMacrocellFuzzSide.
std::string checkLifReader(std::string_view data);
std::string checkMacrocellReader(std::string_view data);
inline constexpr int kMacrocellFuzzSide = 256;

}  // namespace zellwerk::fuzzchecks
