// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a pattern onto a fresh board: choosing the board's side and where the pattern goes.

#include <optional>
#include <string>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

struct CellPoint {
    int x = 0;
    int y = 0;
};

// The board's side: requestedSide when it is above 0, else the torus side the file names when it
// names one, else the pattern's larger dimension, at least 3.
int chooseBoardSide(const Pattern& pattern, int requestedSide, int torusSide);

// A side with room around the pattern: twice its larger dimension (half of it as a margin on each
// side), or `side` when that is larger, then at most maxSide, but never below the pattern's larger
// dimension (which may exceed maxSide: the caller refuses it).
int sideWithRoom(const Pattern& pattern, int side, int maxSide);

// Makes the grids side x side, all dead, and copies the pattern in: centred (left and top margins
// rounded down) or with its top-left cell at `at`. With `at`, cells past the right or bottom edge
// continue from the left or top, as everywhere on the torus. Returns a message and leaves the grids
// unchanged when side is outside 1..kMaxPatternSide, the pattern is wider or taller than the board
// (the message names both sizes), or `at` lies outside the board; an empty text on success.
std::string placePattern(const Pattern& pattern, int side, std::optional<CellPoint> at,
                         Grids& grids);
// The same with the whole board of `board` as the pattern.
std::string placeBoard(const Grids& board, int side, std::optional<CellPoint> at, Grids& grids);
// The message for a pattern wider or taller than a board of `side` cells.
std::string patternTooLargeMessage(int width, int height, int side);
// The message for a side outside 1..kMaxPatternSide.
std::string unusableSideMessage(int side);

}  // namespace zellwerk
