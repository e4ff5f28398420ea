// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_commands.h"

#include <cmath>

namespace zellwerk {

// Whole-board commands that hand setEveryCell a rule for each cell's new value and return its live
// count.
std::int32_t invertBoard(Grids& grids)
{
    return setEveryCell(grids, [](Cell value) { return static_cast<Cell>(1 - value); });
}

double uniformUnit(std::uint64_t draw) { return double(draw >> 11) * 0x1.0p-53; }

std::int32_t randomizeBoard(Grids& grids, std::mt19937_64& source)
{
    return setEveryCell(grids, [&source](Cell) {
        // The draw's top bit decides: 2^63 gives 0.5, doubled and floored to 1; anything smaller
        // gives 0.
        return static_cast<Cell>(std::floor(uniformUnit(source()) * 2));
    });
}

}  // namespace zellwerk
