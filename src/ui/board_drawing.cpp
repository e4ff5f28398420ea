// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_drawing.h"

#include "board_geometry.h"
#include "repaint_region.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zellwerk {

namespace {

// An image to draw in: its pixels, the part of the surface it covers and the pixel values of a
// dead and a live square (colour indices for 8-bit pixels, colours for 32-bit ones).
template <class Pixel>
struct Target {
    uchar* bits;
    // In bytes for both pixel types, so the 32-bit fill converts it before stepping a pixel
    // pointer.
    qsizetype stride;
    // In surface pixels, not image pixels; its top-left corner is the pixel that `bits` points to.
    QRect shown;
    Pixel dead;
    Pixel live;

    Pixel* at(int x, int y) const
    {
        // The row offset is added in bytes before the cast and the column offset in pixels after
        // it. Nothing is checked here: (x, y) must lie inside `shown`.
        return reinterpret_cast<Pixel*>(bits + qsizetype(y - shown.top()) * stride) +
               (x - shown.left());
    }
    Pixel valueOf(Cell cell) const { return cell != 0 ? live : dead; }
};

void fill(const Target<uchar>& target, const QRect& square, uchar index)
{
    uchar* row = target.at(square.left(), square.top());
    const int width = square.width();
    const int left = square.left() - target.shown.left();
    // The access covers 8 bytes from `left` on, so it has to end within the row's stride; squares
    // too close to the end of the row go to memset below. The mask relies on the lowest byte being
    // the leftmost pixel, hence the test for little-endian.
    if (std::endian::native == std::endian::little && width <= 8 && left + 8 <= target.stride) {
        // Small squares, the usual cell sizes: one 8-byte read-modify-write per row instead of a
        // call; the bytes past the square keep their value.
        const std::uint64_t mask =
            width == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
        // The product repeats the index in all 8 bytes. With width 3 and index 2 the mask is
        // 0xffffff and the value 0x020202. Width 8 has a mask of its own because shifting a 64-bit
        // value by 64 is undefined.
        const std::uint64_t value = (0x0101010101010101u * index) & mask;
        for (int i = 0; i < square.height(); ++i, row += target.stride) {
            std::uint64_t bytes;
            std::memcpy(&bytes, row, sizeof bytes);
            bytes = (bytes & ~mask) | value;
            std::memcpy(row, &bytes, sizeof bytes);
        }
        return;
    }
    for (int i = 0; i < square.height(); ++i, row += target.stride)
        std::memset(row, index, std::size_t(width));
}

void fill(const Target<quint32>& target, const QRect& square, quint32 colour)
{
    quint32* row = target.at(square.left(), square.top());
    const qsizetype step = target.stride / qsizetype(sizeof(quint32));
    for (int i = 0; i < square.height(); ++i, row += step)
        std::fill_n(row, square.width(), colour);
}

// The image itself is the record of what was drawn last: one pixel of each square is compared with
// the cell's value, and the square is filled only if they differ. This needs every square to be of
// one colour throughout, so a square must not be left partly filled.
template <class Pixel>
QRegion drawSquares(const Grids& grids, int areaSize, const Target<Pixel>& target)
{
    const QRect& shown = target.shown;
    // The cells whose squares may reach into the image; any pixel of a square tells its colour,
    // the first one inside the image is read.
    const int firstX = std::max(0, (shown.left() - kBoardMargin) / areaSize);
    // With areaSize 10 and a top edge at 23 this is (23 - 4) / 10 = 1. Cell 1 covers rows 14 to 22
    // only, so it is found empty by the clipping below and skipped.
    const int firstY = std::max(0, (shown.top() - kBoardMargin) / areaSize);
    const int lastX = std::min<int>(grids.boardMax(), (shown.right() - kBoardMargin) / areaSize);
    const int lastY = std::min<int>(grids.boardMax(), (shown.bottom() - kBoardMargin) / areaSize);
    RepaintRegion drawn(areaSize);
    // Only the squares of the outer rows and columns can reach past the image's edges.
    const bool clipped = shown.left() > kBoardMargin || shown.top() > kBoardMargin ||
                         shown.right() < boardPixelSide(grids.boardMax(), areaSize) - 1 ||
                         shown.bottom() < boardPixelSide(grids.boardMax(), areaSize) - 1;
    for (int y = firstY; y <= lastY; ++y) {
        QRect run;
        // Not -1, since cell 0 would then pass for the continuation of a run that does not exist.
        int runEnd = -2;
        const bool edgeRow = clipped && (y == firstY || y == lastY);
        for (int x = firstX; x <= lastX; ++x) {
            QRect square = cellSquare(x, y, areaSize);
            if (edgeRow || (clipped && (x == firstX || x == lastX))) {
                square &= shown;
                if (square.isEmpty())
                    continue;
            }
            const Pixel wanted = target.valueOf(grids.board(x, y));
            if (*target.at(square.left(), square.top()) == wanted)
                continue;
            fill(target, square, wanted);
            // Cells 3, 4 and 7 drawn in a row give two runs: one from 3 to 4, including the gap
            // between them, and one for 7 alone.
            if (x != runEnd + 1) {
                if (!run.isNull())
                    drawn.addRun(y, run);
                run = square;
            } else {
                // Squares of one row share top and bottom, so only the right edge moves.
                run.setRight(square.right());
            }
            runEnd = x;
        }
        // The last run of a row has no later cell to close it.
        if (!run.isNull())
            drawn.addRun(y, run);
    }
    return drawn.finish();
}

// Unlike drawSquares this fills without comparing, so it also repairs a square whose pixels were
// changed by something else. The cell is checked against the board before its value is read.
template <class Pixel>
QRect drawSquare(const Grids& grids, int x, int y, int areaSize, const Target<Pixel>& target)
{
    if (x < 0 || y < 0 || x > grids.boardMax() || y > grids.boardMax())
        return {};
    const QRect square = cellSquare(x, y, areaSize) & target.shown;
    if (square.isEmpty())
        return {};
    fill(target, square, target.valueOf(grids.board(x, y)));
    return square;
}

// The format decides the pixel size that Target::at casts to: one byte for Indexed8, four for
// RGB32.
bool canDraw(int areaSize, const QImage& image, QImage::Format format)
{
    return !image.isNull() && image.format() == format && areaSize >= 2;
}

// QImage::bits() detaches an image that shares its pixels, so the target points into this image's
// own copy. It holds a bare pointer and must not be used after the image is gone or reallocated.
Target<quint32> colourTarget(QImage& image, QPoint origin, const BoardColours& colours)
{
    return {image.bits(), image.bytesPerLine(), QRect(origin, image.size()), colours.dead,
            colours.live};
}

// An indexed image must hold the whole board.
bool canDrawIndexed(const Grids& grids, int areaSize, const QImage& image)
{
    if (!canDraw(areaSize, image, QImage::Format_Indexed8))
        return false;
    const int side = boardPixelSide(grids.boardMax(), areaSize);
    return image.width() >= side && image.height() >= side;
}

// The rectangle starts at (0, 0), so surface and image coordinates are the same here.
Target<uchar> indexTarget(QImage& image)
{
    return {image.bits(), image.bytesPerLine(), image.rect(), kDeadIndex, kLiveIndex};
}

}  // namespace

// The side is areaSize - 1, which leaves a gap of one pixel to the next square: with areaSize 10,
// cell 2 covers pixels 24 to 32 and cell 3 starts at 34.
QRect cellSquare(int x, int y, int areaSize)
{
    return QRect(kBoardMargin + x * areaSize, kBoardMargin + y * areaSize, areaSize - 1,
                 areaSize - 1);
}

// QRect's right() and bottom() are the last cells inside, not one past them. With areaSize 10,
// columns 1 to 2 have squares from 14 to 32 and the result spans 13 to 33.
QRect outlinedCells(QRect cells, int areaSize)
{
    const QRect first = cellSquare(cells.left(), cells.top(), areaSize);
    const QRect last = cellSquare(cells.right(), cells.bottom(), areaSize);
    return QRect(first.topLeft() - QPoint(1, 1), last.bottomRight() + QPoint(1, 1));
}

QRegion drawBoard(const Grids& grids, int areaSize, const BoardColours& colours, QImage& image,
                  QPoint origin)
{
    if (!canDraw(areaSize, image, QImage::Format_RGB32))
        return {};
    return drawSquares(grids, areaSize, colourTarget(image, origin, colours));
}

QRect drawCell(const Grids& grids, int x, int y, int areaSize, const BoardColours& colours,
               QImage& image, QPoint origin)
{
    if (!canDraw(areaSize, image, QImage::Format_RGB32))
        return {};
    return drawSquare(grids, x, y, areaSize, colourTarget(image, origin, colours));
}

QRect drawBoard(const Grids& grids, int areaSize, QImage& image)
{
    if (!canDrawIndexed(grids, areaSize, image))
        return {};
    return drawSquares(grids, areaSize, indexTarget(image)).boundingRect();
}

QRect drawCell(const Grids& grids, int x, int y, int areaSize, QImage& image)
{
    if (!canDrawIndexed(grids, areaSize, image))
        return {};
    return drawSquare(grids, x, y, areaSize, indexTarget(image));
}

}  // namespace zellwerk
