// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the board's view: the cell sizes zoom steps through, points of the board in
// cells (kept across a change of cell size), and the cell size that shows a box of cells whole.

#include <optional>

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace zellwerk {

// The cell sizes of the settings dialog's list, which zoom steps through.
inline constexpr int kListedCellSizeMin = 2;
inline constexpr int kListedCellSizeMax = 30;

// The neighbour of `areaSize` one step up (step > 0) or down the dialog's list, which also shows a
// size from Config.ini beyond it in its sorted place; none past the list's ends.
std::optional<int> steppedCellSize(int areaSize, int step);

// The point of the board, in cells, at the middle of the board surface's pixel `pixel`: its whole
// part is the cell that pixel belongs to, its fraction where in the cell it lies.
QPointF cellPointOfPixel(QPoint pixel, int areaSize);
// The pixel of the board surface at `cell` for cells of areaSize pixels: for a point taken by
// cellPointOfPixel at any cell size, a pixel of the same cell.
QPoint pixelOfCellPoint(QPointF cell, int areaSize);

// The largest listed cell size at which a board of boardMax + 1 cells can be laid out and a box of
// width × height cells lies whole in what the window shows of it (the whole board, or the scroll
// area's view), as fittedWindowGeometry lays it out; when the box fits at none, the smallest size
// the board can be laid out at; none when the board fits at no listed size.
std::optional<int> cellSizeShowing(int width, int height, int boardMax, QSize available,
                                   int scrollBarExtent);

}  // namespace zellwerk
