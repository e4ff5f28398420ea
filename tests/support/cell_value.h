// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell and its value, for tables of boards in the tests, the board as a list of its non-zero
// cells, and every cell of a board in order.

#include <ostream>
#include <vector>

#include "grids.h"

namespace zellwerk::test {

struct CellValue {
    int x;
    int y;
    Cell value;
    bool operator==(const CellValue&) const = default;
};

inline void PrintTo(const CellValue& c, std::ostream* out)
{
    *out << "(" << c.x << "," << c.y << ")=" << c.value;
}

inline std::vector<CellValue> nonZeroCells(const Grids& grids)
{
    std::vector<CellValue> cells;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            if (grids.board(x, y) != 0)
                cells.push_back({x, y, grids.board(x, y)});
    return cells;
}

inline void setCells(Grids& grids, const std::vector<CellValue>& cells)
{
    for (const CellValue& c : cells)
        grids.setBoard(c.x, c.y, c.value);
}

// Every cell, row by row, values included.
inline std::vector<Cell> everyCell(const Grids& grids)
{
    std::vector<Cell> cells;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            cells.push_back(grids.board(x, y));
    return cells;
}

}  // namespace zellwerk::test
