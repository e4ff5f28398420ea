// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse editing of the board: which cell a pixel belongs to and what a button does to it.

#include <cstdint>
#include <optional>

#include <QPoint>

#include "grids.h"

namespace zellwerk {

// The cell owning pixel (x, y) of the board surface: ((x - 4) / areaSize, (y - 4) / areaSize) with
// the division truncating toward zero, so the left and top margins and a few pixels beyond them
// belong to column and row 0. None when that lies off the board, and none for an areaSize below 2,
// whose squares have no size to aim at.
std::optional<QPoint> cellAtPixel(std::int32_t x, std::int32_t y, int areaSize, int boardMax);

// The value a cell holding `old` takes under the button bit set: 1 for the left button, 0 for the
// right one, 1 - old for the middle one. None for any other set (no button, several at once).
std::optional<Cell> editedValue(Cell old, int buttons);

// How the live count changes when a cell goes from `before` to `after`: only 1 counts as live.
int liveCountChange(Cell before, Cell after);

}  // namespace zellwerk
