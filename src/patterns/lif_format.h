// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Life 1.05 and Life 1.06 patterns (.lif, also named .life), told apart by their first line.
//
// Life 1.06: the line `#Life 1.06`, then one live cell a line, `x y`, two integers (a sign allowed)
// apart by blanks. Life 1.05: the line `#Life 1.05`, then `#D` description lines, `#N` alone
// (Conway's normal rule), `#R <rule>` (any rule parseRule reads, `23/3` or `B36/S23`, with an
// optional :T or :P suffix whose side is the board's), and `#P x y` blocks: rows of
// `.` dead and `*` live from (x, y) down, each line one row; rows before any `#P` start at (0, 0).
// Other lines starting '#' are comments; blank lines are skipped. In both, coordinates are relative
// to a centre and may be negative: the pattern is the bounding box of the live cells (each side at
// most kMaxPatternSide), as an RLE file's is. A UTF-8 byte order mark at the start is skipped.
//
// Writing (Life 1.06): `#Life 1.06`, then the board's live cells row by row from the top, relative
// to the board's centre (side / 2, rounded down); lines end in LF. A board holding anything but 0
// and 1 is refused.

#include <istream>
#include <string_view>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

inline constexpr std::string_view kLife105Header = "#Life 1.05";
inline constexpr std::string_view kLife106Header = "#Life 1.06";

PatternRead readLif(std::istream& in);
PatternBytes writeLife106(const Grids& grids);
// The same file handed to `put` in pieces of whole lines, for a board holding only 0 and 1.
void writeLife106(const Grids& grids, const PutBytes& put);

}  // namespace zellwerk
