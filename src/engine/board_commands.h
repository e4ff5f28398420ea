// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole-board commands Invert and Random: one pass that sets every cell and counts the live
// cells as it goes.

#include <cstdint>
#include <random>

#include "grids.h"

namespace zellwerk {

// Every cell, x from 0 to boardMax and within that y, becomes valueOf(its value); returns the
// number of cells now holding 1.
template <class ValueOf>
std::int32_t setEveryCell(Grids& grids, ValueOf valueOf)
{
    std::int32_t count = 0;
    const int last = grids.boardMax();
    for (int x = 0; x <= last; ++x) {
        for (int y = 0; y <= last; ++y) {
            const Cell value = valueOf(grids.board(x, y));
            grids.setBoard(x, y, value);
            count += value == 1;
        }
    }
    return count;
}

// Every cell becomes 1 - its value; returns the number of cells now holding 1.
std::int32_t invertBoard(Grids& grids);

// A 64-bit draw of the random source as a value in [0, 1): its top 53 bits as a fraction, so
// every draw maps below 1 and equal parts of the draws map to equal parts of the interval.
double uniformUnit(std::uint64_t draw);

// Every cell, x from 0 to boardMax and within that y, becomes floor(r * 2) for r the uniformUnit of
// the source's next draw; returns the number of cells now holding 1.
std::int32_t randomizeBoard(Grids& grids, std::mt19937_64& source);

}  // namespace zellwerk
