// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern given as text rather than as a file (the clipboard's), its format told by its content
// as for a file without an extension (format_recognition.h): RLE, plaintext, Life 1.05/1.06 or
// macrocell. Text in no format read, this program's own .life format (which is read from files
// only) and text that holds no live cell are no pattern.

#include <string>
#include <string_view>

#include "pattern.h"

namespace zellwerk {

// The pattern the text holds; its error says why not: the reader's message for text in a format
// read, else notAPatternTextMessage().
PatternRead readPatternText(std::string_view text);
// The message for text that is no pattern, naming the formats read.
std::string notAPatternTextMessage();

}  // namespace zellwerk
