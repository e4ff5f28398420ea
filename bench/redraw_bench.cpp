// SPDX-License-Identifier: GPL-3.0-or-later
// One generation with its redraw, as a run makes it after every step: the board's own drawing,
// which draws only the squares whose colour changed into the window's image (the screen's format)
// and gathers them as the region to repaint, against the literal way, which clears the image and
// block-copies a swatch square for every cell. Both start from a random half-live board
// after 100 generations and make the 101st; the board and the image are put back, untimed,
// before every iteration. Arguments: cells per side, pixels per cell.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include <QImage>

#include "board_drawing.h"
#include "grids.h"

namespace zellwerk {
namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
const BoardColours kColours{qRgb(224, 224, 224), qRgb(0, 192, 0)};

QImage boardImage(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// A swatch as the hidden surfaces hold it: 41 x 33 pixels of one colour.
QImage swatch(QRgb colour)
{
    QImage image(41, 33, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The block copy with SRCCOPY: a size.width() x size.height() block from the source's (0, 0).
void blockCopy(const QImage& source, QSize size, QImage& target, QPoint at)
{
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(target.scanLine(at.y() + row) + at.x() * 4, source.constScanLine(row),
                    std::size_t(size.width()) * 4);
}

void drawLiterally(const Grids& grids, int areaSize, const QImage& dead, const QImage& live,
                   QImage& image)
{
    image.fill(kWhite);
    const QSize square(areaSize - 1, areaSize - 1);
    for (int x = 0; x <= grids.boardMax(); ++x)
        for (int y = 0; y <= grids.boardMax(); ++y)
            blockCopy(grids.board(x, y) != 0 ? live : dead, square, image,
                      QPoint(4 + x * areaSize, 4 + y * areaSize));
}

void makeGeneration(Grids& grids)
{
    grids.computeNext();
    benchmark::DoNotOptimize(grids.hasChanged());
    benchmark::DoNotOptimize(grids.copyNext());
    benchmark::DoNotOptimize(grids.hasLife());
}

template <bool literal>
void generationWithRedraw(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const int areaSize = static_cast<int>(state.range(1));
    Grids after100(static_cast<std::int16_t>(cells - 1));
    std::mt19937_64 random(2024);
    for (int x = 0; x < cells; ++x)
        for (int y = 0; y < cells; ++y)
            after100.setBoard(x, y, static_cast<Cell>(random() >> 63));
    for (int generation = 0; generation < 100; ++generation)
        makeGeneration(after100);
    const QImage dead = swatch(kColours.dead);
    const QImage live = swatch(kColours.live);
    QImage shown100 = boardImage(boardPixelSide(cells - 1, areaSize));
    drawBoard(after100, areaSize, kColours, shown100, {});

    Grids grids = after100;
    QImage image = shown100.copy();
    for (auto _ : state) {
        state.PauseTiming();
        grids = after100;
        std::memcpy(image.bits(), shown100.constBits(), std::size_t(image.sizeInBytes()));
        state.ResumeTiming();

        makeGeneration(grids);
        if constexpr (literal)
            drawLiterally(grids, areaSize, dead, live, image);
        else
            benchmark::DoNotOptimize(drawBoard(grids, areaSize, kColours, image, {}));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * cells * cells);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({200, 8})->Args({200, 30})->Unit(benchmark::kMicrosecond);
}

void BM_ChangedSquaresOnly(benchmark::State& state) { generationWithRedraw<false>(state); }
void BM_EveryCellBlockCopied(benchmark::State& state) { generationWithRedraw<true>(state); }
BENCHMARK(BM_ChangedSquaresOnly)->Apply(sizes);
BENCHMARK(BM_EveryCellBlockCopied)->Apply(sizes);

}  // namespace
}  // namespace zellwerk

BENCHMARK_MAIN();
