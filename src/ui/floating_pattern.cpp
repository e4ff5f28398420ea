// SPDX-License-Identifier: GPL-3.0-or-later
#include "floating_pattern.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

void FloatingPattern::centreOn(QPoint cell, int side)
{
    // An even width has no middle cell, so the left one of the two is used: width 4 puts column 1
    // on the cell.
    const int x = cell.x() - (pattern.width - 1) / 2;
    const int y = cell.y() - (pattern.height - 1) / 2;
    // The inner max keeps clamp's upper bound from falling below its lower one; a pattern wider
    // than the board starts at 0.
    topLeft = QPoint(std::clamp(x, 0, std::max(0, side - pattern.width)),
                     std::clamp(y, 0, std::max(0, side - pattern.height)));
}

void placeLiveCells(const FloatingPattern& floating, Grids& grids)
{
    const std::vector<std::vector<std::uint64_t>>& rows = floating.pattern.cells;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t word = 0; word < rows[y].size(); ++word)
            for (std::uint64_t bits = rows[y][word]; bits != 0; bits &= bits - 1) {
                // Bit 3 of word 1 is column 67; the loop then clears that lowest set bit.
                const int x = int(word * 64) + std::countr_zero(bits);
                const int boardX = floating.topLeft.x() + x;
                const int boardY = floating.topLeft.y() + int(y);
                // Cells beyond the right or bottom edge are dropped.
                if (boardX < grids.side() && boardY < grids.side())
                    grids.setBoard(boardX, boardY, 1);
            }
}

}  // namespace zellwerk
