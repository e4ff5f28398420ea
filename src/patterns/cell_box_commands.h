// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands on a rectangle of the board's cells: clearing it or everything around it, filling it at
// random, and flipping or turning it a quarter; and the same flips and turns of a pattern. Every
// value a cell holds (digits 2 to 9, negatives) goes with it. No Qt.

#include <random>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

enum class Turn { flipLeftRight, flipUpDown, clockwise, anticlockwise };

// The pattern flipped or turned a quarter (a quarter turn swaps its width and height).
Pattern turnedPattern(const Pattern& pattern, Turn turn);

// The cells of `box` (inside the board) as a pattern of the box's size.
Pattern patternOfBox(const Grids& grids, const CellBox& box);

// Where `box` lies once turned: flips keep it; a quarter turn swaps its width and height about its
// centre, half a cell to the left and up where the difference of the two is odd, so that turning
// back gives `box` again. It may reach past the board.
CellBox turnedBox(const CellBox& box, Turn turn);

// The part of `box` on a board of `side` cells; width and height 0 when none.
CellBox clippedToBoard(const CellBox& box, int side);

// The cells of `box` (inside the board) flipped or turned in place: the box's cells are read, the
// box and the turned box are cleared, and the cells written into the turned box; those that fall
// off the board are lost. Returns the turned box clipped to the board.
CellBox turnBoxCells(Grids& grids, const CellBox& box, Turn turn);

// Every cell of `box` becomes 0.
void clearBox(Grids& grids, const CellBox& box);
// Every cell outside `box` becomes 0.
void clearOutsideBox(Grids& grids, const CellBox& box);
// Every cell of `box` becomes floor(r * 2) for r the uniformUnit of the source's next draw, as
// randomizeBoard fills the whole board (x outermost).
void randomizeBox(Grids& grids, const CellBox& box, std::mt19937_64& source);

}  // namespace zellwerk
