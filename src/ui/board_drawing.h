#pragma once
// Drawing the board into the persistent image of the board surface.
//
// The image holds colour indices: the white background of the gaps and margins, and the dead and
// live colours of the squares. Cell (x, y) is a square of side areaSize - 1 whose top-left pixel
// is (4 + x * areaSize, 4 + y * areaSize). An image too small for the board, a null image or an
// areaSize below 2 (squares of no size) draw nothing.

#include <QImage>
#include <QRect>

#include "grids.h"
#include "window_layout.h"

namespace zellwerk {

enum BoardColorIndex : uchar {
    kBackgroundIndex = 0,  // white gaps and margins
    kDeadIndex = 1,        // a cell holding 0
    kLiveIndex = 2,        // a cell holding any other value
};

// The square of cell (x, y).
QRect cellSquare(int x, int y, int areaSize);

// Makes every square show its cell. A square already in the right colour is left as it is, so
// after a generation only the cells that changed are drawn; the result is the same as drawing
// every square. Returns the bounding rectangle of the squares drawn (empty when none was).
QRect drawBoard(const Grids& grids, int areaSize, QImage& image);

// Draws the square of cell (x, y) whatever it showed before; returns it (empty when not drawn).
QRect drawCell(const Grids& grids, int x, int y, int areaSize, QImage& image);

}  // namespace zellwerk
