// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Properties promises, checked on any bytes taken as a key=value file: load it, set one key,
// store into the file. The file then holds, in its encoding with CR LF between lines, every line
// the store keeps byte for byte, each held key's first candidate line rewritten and the keys
// without a line appended; storing again gives the same bytes; and loading the file again gives
// back every key with its value, the one set included. NUL is a character like any other; a file
// that is no text (UTF-16 of an odd length) is refused by load and store and stays as it was.

#include <string>
#include <string_view>

namespace zellwerk::fuzzchecks {

// Empty when every promise holds; otherwise a description of the first one broken.
std::string checkPropertiesStore(std::string_view data);

// Whether data is no text that Properties could write back as it is, so load and store refuse it.
bool isNoText(std::string_view data);

}  // namespace zellwerk::fuzzchecks
