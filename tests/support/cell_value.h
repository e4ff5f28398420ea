#pragma once
// A cell and its value, for tables of boards in the tests, and the board as a list of its
// non-zero cells.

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

}  // namespace zellwerk::test
