// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_navigation.h"

#include <algorithm>
#include <cmath>

#include "board_geometry.h"
#include "window_layout.h"

namespace zellwerk {

// Steps or searches cell sizes within the listed range, and converts between surface pixels and
// points in cells by the margin and the cell size.
std::optional<int> steppedCellSize(int areaSize, int step)
{
    // A size outside the list enters at its near end: 1 steps up to 2, and 40 steps down to 30.
    if (step > 0 && areaSize < kListedCellSizeMax)
        return std::max(areaSize + 1, kListedCellSizeMin);
    if (step < 0 && areaSize > kListedCellSizeMin)
        return std::min(areaSize - 1, kListedCellSizeMax);
    return std::nullopt;
}

QPointF cellPointOfPixel(QPoint pixel, int areaSize)
{
    // Taking the pixel's middle keeps the point off the cell's edges. With cells of 10 pixels, the
    // pixel 9 past the margin gives 0.95; at size 4 that is 3.8, rounded down to 3, still in cell
    // 0.
    return (QPointF(pixel) + QPointF(0.5, 0.5) - QPointF(kBoardMargin, kBoardMargin)) / areaSize;
}

// Rounded down: a point inside a cell stays inside it at any size.
QPoint pixelOfCellPoint(QPointF cell, int areaSize)
{
    return QPoint(int(std::floor(kBoardMargin + cell.x() * areaSize)),
                  int(std::floor(kBoardMargin + cell.y() * areaSize)));
}

std::optional<int> cellSizeShowing(int width, int height, int boardMax, QSize available,
                                   int scrollBarExtent)
{
    std::optional<int> smallest;
    for (int size = kListedCellSizeMax; size >= kListedCellSizeMin; --size) {
        if (boardFit(boardMax + 1, static_cast<std::int16_t>(size)) != BoardFit::Fits)
            continue;
        const WindowGeometry g = fittedWindowGeometry(boardMax, size, available, scrollBarExtent);
        // Without scrolling the whole board shows, so the box needs no measuring.
        if (!g.scrolled ||
            (width * size <= g.viewport.width() && height * size <= g.viewport.height()))
            return size;
        // Sizes fall, so the last one stored is the smallest that can be laid out.
        smallest = size;
    }
    return smallest;
}

}  // namespace zellwerk
