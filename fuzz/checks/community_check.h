// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the RLE and plaintext readers promise, checked on any bytes taken as a pattern file: a
// pattern of at most kMaxPatternSide cells each way holding only 0 and 1, or a message and no
// pattern; and the pattern, placed on a board and written, reads back as the same cells. The
// plaintext reader is also held to a plain whole-input reading of its format.

#include <string>
#include <string_view>

namespace zellwerk::fuzzchecks {

// Empty when every promise holds; otherwise a description of the first one broken.
std::string checkRleReader(std::string_view data);
std::string checkPlaintextReader(std::string_view data);

}  // namespace zellwerk::fuzzchecks
