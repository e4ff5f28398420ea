// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the board into the persistent image of the board surface.
//
// Cell (x, y) is a square of side areaSize - 1 whose top-left pixel is (4 + x * areaSize,
// 4 + y * areaSize) of the surface; the gaps and margins show the background. The window's image
// holds colours in the screen's format (Format_RGB32) and covers only the part of the surface that
// can be shown: `origin` is the surface pixel of its top-left corner, and only the squares (or the
// parts of squares) inside it are drawn. An indexed image (Format_Indexed8) of the whole surface
// holding the colour indices below is drawn the same way. A null image, an image of another format
// or an areaSize below 2 (squares of no size) draw nothing.

#include <QImage>
#include <QRect>
#include <QRegion>

#include "grids.h"
#include "window_layout.h"

namespace zellwerk {

enum BoardColorIndex : uchar {
    kBackgroundIndex = 0,  // white gaps and margins
    kDeadIndex = 1,        // a cell holding 0
    kLiveIndex = 2,        // a cell holding any other value
};

// The colours of the squares in an RGB32 image.
struct BoardColours {
    QRgb dead;
    QRgb live;
};

// The square of cell (x, y).
QRect cellSquare(int x, int y, int areaSize);
// The squares of a rectangle of cells and the one-pixel gaps around them, where an outline goes.
QRect outlinedCells(QRect cells, int areaSize);

// Makes every square inside the image show its cell. A square already in the right colour is left
// as it is, so after a generation only the cells that changed are drawn; the result is the same
// as drawing every square. Returns a region in surface pixels that covers the drawn squares in
// few rectangles (repaint_region.h), empty when none was.
QRegion drawBoard(const Grids& grids, int areaSize, const BoardColours& colours, QImage& image,
                  QPoint origin);

// Draws the part inside the image of the square of cell (x, y) whatever it showed before; returns
// it in surface pixels (empty when not drawn).
QRect drawCell(const Grids& grids, int x, int y, int areaSize, const BoardColours& colours,
               QImage& image, QPoint origin);

// The same on an indexed image of the whole surface (at least the board's side square), with the
// colour indices above; drawBoard returns the bounding rectangle of the squares drawn.
QRect drawBoard(const Grids& grids, int areaSize, QImage& image);
QRect drawCell(const Grids& grids, int x, int y, int areaSize, QImage& image);

}  // namespace zellwerk
