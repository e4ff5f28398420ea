// One generation with its redraw, as a run makes it after every step: the board's own drawing,
// which draws only the squares whose colour changed, against the literal way, which clears the
// image and block-copies a swatch square for every cell. Both start from a random half-live board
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

QImage boardImage(int side)
{
    QImage image(side, side, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(224, 224, 224), qRgb(0, 192, 0)});
    image.fill(0u);
    return image;
}

// A swatch as the hidden surfaces hold it: 41 x 33 pixels of one colour index.
QImage swatch(uchar index)
{
    QImage image = boardImage(41);
    image = image.copy(0, 0, 41, 33);
    image.fill(index);
    return image;
}

// The block copy with SRCCOPY: a size.width() x size.height() block from the source's (0, 0).
void blockCopy(const QImage& source, QSize size, QImage& target, QPoint at)
{
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(target.scanLine(at.y() + row) + at.x(), source.constScanLine(row),
                    std::size_t(size.width()));
}

void drawLiterally(const Grids& grids, int areaSize, const QImage& dead, const QImage& live,
                   QImage& image)
{
    image.fill(0u);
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
    const QImage dead = swatch(kDeadIndex);
    const QImage live = swatch(kLiveIndex);
    QImage shown100 = boardImage(boardPixelSide(cells - 1, areaSize));
    drawBoard(after100, areaSize, shown100);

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
            benchmark::DoNotOptimize(drawBoard(grids, areaSize, image));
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
