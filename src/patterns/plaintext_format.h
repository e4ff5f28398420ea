// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plaintext patterns (.cells).
//
// Reading: a UTF-8 byte order mark at the start is skipped. Lines starting with '!' are comments,
// wherever they stand. Every other line is a row, from the top: '.' dead, 'O' or '*' live; a short
// row is dead past its end. The pattern is as wide as its longest row and as tall as its number of
// rows (each at most kMaxPatternSide); an empty line is a dead row. Any other character is refused
// with its line and column. Lines end in LF, CR LF or a lone CR; the file is read as a stream, so
// lines of any length cost no memory.
//
// Writing: an optional `!Name: <name>` line, then every row of the board in full, '.' and 'O', each
// ending in LF. Rows are not trimmed, so the board's side survives a round trip. A board holding
// anything but 0 and 1 is refused.

#include <istream>
#include <string>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

PatternRead readPlaintext(std::istream& in);
PatternBytes writePlaintext(const Grids& grids, const std::string& name = {});
// The same file handed to `put` in pieces of whole rows, for a board holding only 0 and 1 (the
// refusal above is the caller's: onlyDeadAndLive).
void writePlaintext(const Grids& grids, const std::string& name, const PutBytes& put);

}  // namespace zellwerk
