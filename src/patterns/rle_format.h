// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Run-length encoded patterns (.rle), the common exchange format of Life patterns.
//
// Reading: a UTF-8 byte order mark at the start is skipped; '#' lines before the header are
// comments, the first that starts "#N " naming the pattern. The header `x = m, y = n[, rule = ...]`
// (x and y in either order) gives the pattern's width and height (each at most kMaxPatternSide).
// Then items `<count><tag>`: `b` dead, `o` live, `$` end of row, `!` the end, which may be missing;
// a count (no leading zero) repeats its tag, 1 when omitted. Blanks and line breaks may stand
// between items, and a line starting with '#' among them is a comment. Anything after `!` is not
// read. The pattern is as large as the header says or as its live cells reach, whichever is larger
// (so a header smaller than the pattern, `x = 0, y = 0` too, is no error), each side at most
// kMaxPatternSide. The rule must be Conway's: B3/S23, also written S23/B3 or 23/3, in any letter
// case, optionally with a square torus suffix `:T<n>,<n>` (or `:T<n>`, the same) whose side is reported. The input is read
// as a stream of bytes: lines of any length take no memory beyond the pattern itself.
//
// Writing: the whole board, header `x = <side>, y = <side>, rule = B3/S23:T<side>,<side>`, lines of
// at most 70 characters that never split an item, trailing dead cells and rows left out, `!` at the
// end; lines end in LF. A board holding anything but 0 and 1 is refused. A generation other than 0
// goes first as the comment line `#CXRLE Gen=<generation>` (as Golly writes it); reading takes it
// for a comment like any other.

#include <cstdint>
#include <istream>
#include <string>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

PatternRead readRle(std::istream& in);
// The name of the first comment line before the header that starts "#N " (what follows it, blanks
// trimmed), as readRle gives it; only the lines before the header are read. Empty when there is none.
std::string readRleName(std::istream& in);
PatternBytes writeRle(const Grids& grids);
// The same file handed to `put` in pieces of whole lines, for a board holding only 0 and 1 (the
// refusal above is the caller's: onlyDeadAndLive).
void writeRle(const Grids& grids, const PutBytes& put);
// The cells of `box` (inside the board) the same way, for a board holding only 0 and 1: a
// "#N <name>" line first when `name` is not empty, the header's x and y the box's width and height,
// its torus suffix the board's side.
void writeRle(const Grids& grids, const CellBox& box, const std::string& name, const PutBytes& put);
// The same two with the board's generation.
void writeRle(const Grids& grids, std::int64_t generation, const PutBytes& put);
void writeRle(const Grids& grids, const CellBox& box, const std::string& name,
              std::int64_t generation, const PutBytes& put);

}  // namespace zellwerk
