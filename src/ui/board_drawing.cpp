#include "board_drawing.h"

#include "board_geometry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zellwerk {

namespace {

bool canDraw(const Grids& grids, int areaSize, const QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_Indexed8 || areaSize < 2)
        return false;
    const int side = boardPixelSide(grids.boardMax(), areaSize);
    return image.width() >= side && image.height() >= side;
}

uchar colorIndexOf(Cell value) { return value != 0 ? kLiveIndex : kDeadIndex; }

void fillSquare(uchar* bits, qsizetype stride, int left, int top, int side, uchar index)
{
    uchar* row = bits + qsizetype(top) * stride + left;
    if (std::endian::native == std::endian::little && side <= 8 && left + 8 <= stride) {
        // Small squares, the usual cell sizes: one 8-byte read-modify-write per row instead of a
        // call; the bytes past the square keep their value.
        const std::uint64_t mask =
            side == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * side)) - 1;
        const std::uint64_t fill = (0x0101010101010101u * index) & mask;
        for (int i = 0; i < side; ++i, row += stride) {
            std::uint64_t bytes;
            std::memcpy(&bytes, row, sizeof bytes);
            bytes = (bytes & ~mask) | fill;
            std::memcpy(row, &bytes, sizeof bytes);
        }
        return;
    }
    for (int i = 0; i < side; ++i, row += stride)
        std::memset(row, index, std::size_t(side));
}

}  // namespace

QRect cellSquare(int x, int y, int areaSize)
{
    return QRect(kBoardMargin + x * areaSize, kBoardMargin + y * areaSize, areaSize - 1, areaSize - 1);
}

QRect drawBoard(const Grids& grids, int areaSize, QImage& image)
{
    if (!canDraw(grids, areaSize, image))
        return {};
    const int side = areaSize - 1;
    const int last = grids.boardMax();
    // The top-left pixel of each square tells the colour it shows.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int minX = last + 1, minY = last + 1, maxX = -1, maxY = -1;
    for (int y = 0; y <= last; ++y) {
        const int top = kBoardMargin + y * areaSize;
        const uchar* row = bits + qsizetype(top) * stride;
        for (int x = 0; x <= last; ++x) {
            const int left = kBoardMargin + x * areaSize;
            const uchar wanted = colorIndexOf(grids.board(x, y));
            if (row[left] == wanted)
                continue;
            fillSquare(bits, stride, left, top, side, wanted);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return {};
    return cellSquare(minX, minY, areaSize).united(cellSquare(maxX, maxY, areaSize));
}

QRect drawCell(const Grids& grids, int x, int y, int areaSize, QImage& image)
{
    if (!canDraw(grids, areaSize, image) || x < 0 || y < 0 || x > grids.boardMax() ||
        y > grids.boardMax())
        return {};
    const QRect square = cellSquare(x, y, areaSize);
    fillSquare(image.bits(), image.bytesPerLine(), square.left(), square.top(), square.width(),
               colorIndexOf(grids.board(x, y)));
    return square;
}

}  // namespace zellwerk
