// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_editing.h"

#include "board_geometry.h"

namespace zellwerk {

// Turns surface pixels into cells, button sets into new cell values, and a value change into a
// change of the live count, without keeping any state.
std::optional<QPoint> cellAtPixel(std::int32_t x, std::int32_t y, int areaSize, int boardMax)
{
    if (areaSize < kMinAreaSize)
        return std::nullopt;
    // 64 bits: x - kBoardMargin cannot overflow for any 32-bit position. C++ division truncates toward zero.
    const std::int64_t cx = (std::int64_t{x} - kBoardMargin) / areaSize;
    const std::int64_t cy = (std::int64_t{y} - kBoardMargin) / areaSize;
    // Truncation matters here: with areaSize 10 and a margin of 4, x = 1 gives -3 / 10 = 0, column
    // 0, while x = -6 gives -1 and is rejected.
    if (cx < 0 || cx > boardMax || cy < 0 || cy > boardMax)
        return std::nullopt;
    return QPoint(static_cast<int>(cx), static_cast<int>(cy));
}

std::optional<Cell> editedValue(Cell old, int buttons)
{
    switch (buttons) {
    case 1:
        return Cell{1};
    case 2:
        return Cell{0};
    case 4:
        return static_cast<Cell>(1 - old);
    default:
        return std::nullopt;
    }
}

int liveCountChange(Cell before, Cell after) { return int(after == 1) - int(before == 1); }

}  // namespace zellwerk
