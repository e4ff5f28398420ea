#pragma once
// The whole-board commands Invert and Random; each counts the live cells in the pass that
// changes them.

#include <cstdint>
#include <random>

#include "grids.h"

namespace zellwerk {

// Every cell becomes 1 - its value; returns the number of cells now holding 1.
std::int32_t invertBoard(Grids& grids);

// A uniform value in [0, 1) from the next draw of the source.
double uniformUnit(std::mt19937_64& source);

// Every cell, x from 0 to boardMax and within that y, becomes floor(r * 2) for the next value r of
// uniformUnit; returns the number of cells now holding 1.
std::int32_t randomizeBoard(Grids& grids, std::mt19937_64& source);

}  // namespace zellwerk
