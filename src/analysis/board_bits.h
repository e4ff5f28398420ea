// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A board's bit planes as the grids hold them, for comparing and hashing whole boards without a
// copy: one bit per cell holding 1 and one per cell holding another value, in rows of 64-bit
// words. The other cells' values are read from the grids, which must outlive the view and stay
// unedited while it is compared.
//
// Moving a board by (dx, dy) on the torus puts cell (x, y) at ((x + dx) mod side, (y + dy) mod side).

#include <cstddef>
#include <cstdint>

#include "grids.h"

namespace zellwerk {

// The rows of a board's bit planes where they lie: what the hashing reads. Bits past the side are 0.
struct BoardBits {
    using Word = std::uint64_t;

    int side = 0;
    int words = 0;                  // words per row
    std::size_t stride = 0;         // words from one row to the next
    const Word* live = nullptr;     // row 0 of the cells holding 1
    const Word* others = nullptr;   // row 0 of the cells holding other values; nullptr: none
    const Grids* values = nullptr;  // where those cells' values are read

    const Word* row(int y) const { return live + std::size_t(y) * stride; }
    const Word* otherRow(int y) const
    {
        return others ? others + std::size_t(y) * stride : nullptr;
    }
    Cell value(int x, int y) const { return values->board(x, y); }
};

// The grids' board as it lies, no copy.
BoardBits boardBitsOf(const Grids& grids);

// True when `later` is `earlier` moved by (dx, dy), 0 <= dx, dy < side. One row of scratch memory.
bool movedEquals(const BoardBits& earlier, const BoardBits& later, int dx, int dy);

// The grids' board moved by (dx, dy), 0 <= dx, dy < side, every value with its cell, as board-only
// grids of the same side and rule.
Grids boardMovedBy(const Grids& grids, int dx, int dy);

}  // namespace zellwerk
