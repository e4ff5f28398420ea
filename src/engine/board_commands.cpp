#include "board_commands.h"

#include <cmath>

namespace zellwerk {

std::int32_t invertBoard(Grids& grids)
{
    std::int32_t count = 0;
    const int last = grids.boardMax();
    for (int x = 0; x <= last; ++x) {
        for (int y = 0; y <= last; ++y) {
            const Cell value = static_cast<Cell>(1 - grids.board(x, y));
            grids.setBoard(x, y, value);
            count += value == 1;
        }
    }
    return count;
}

double uniformUnit(std::uint64_t draw) { return double(draw >> 11) * 0x1.0p-53; }

std::int32_t randomizeBoard(Grids& grids, std::mt19937_64& source)
{
    std::int32_t count = 0;
    const int last = grids.boardMax();
    for (int x = 0; x <= last; ++x) {
        for (int y = 0; y <= last; ++y) {
            const Cell value = static_cast<Cell>(std::floor(uniformUnit(source()) * 2));
            grids.setBoard(x, y, value);
            count += value == 1;
        }
    }
    return count;
}

}  // namespace zellwerk
