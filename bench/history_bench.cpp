// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history on random half-live boards: the bytes of one copy of the board (the counter
// "bytes") and how many such steps the default bound keeps ("steps"), the time to take a copy and
// to put it back. Then one redraw of the population graph holding its most points, offscreen, as it
// happens at most five times a second during a run. Argument: cells per side (16379 is the largest
// board, at 2 pixels per cell).

#include <benchmark/benchmark.h>

#include <random>

#include <QApplication>

#include "board_image.h"
#include "edit_history.h"
#include "population_graph.h"
#include "population_history.h"

namespace zellwerk {
namespace {

Grids randomBoard(int side)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    std::mt19937_64 random(1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 64) {
            const std::uint64_t bits = random();
            for (int b = 0; b < 64 && x + b < side; ++b)
                if ((bits >> b) & 1u)
                    grids.setBoard(x + b, y, 1);
        }
    }
    return grids;
}

void countersOf(benchmark::State& state, const BoardImage& image)
{
    const auto bytes = double(image.bytes() + sizeof(HistoryStep));
    state.counters["bytes"] = bytes;
    state.counters["steps"] = double(EditHistory::kDefaultMaxBytes) / bytes;
}

void captureRandomBoard(benchmark::State& state)
{
    const Grids grids = randomBoard(int(state.range(0)));
    BoardImage image;
    for (auto _ : state) {
        image = captureBoard(grids);
        benchmark::DoNotOptimize(image.ones.data());
    }
    countersOf(state, image);
}

void restoreRandomBoard(benchmark::State& state)
{
    Grids grids = randomBoard(int(state.range(0)));
    const BoardImage image = captureBoard(grids);
    for (auto _ : state)
        restoreBoard(image, grids);
    countersOf(state, image);
}

void redrawFullGraph(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "history_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    PopulationHistory history;
    history.begin(0, 1000);
    std::mt19937 random(2);
    for (std::size_t g = 0; g < PopulationHistory::kMaxPoints * 4; ++g)
        history.add(1000 + std::int32_t(random() % 500));
    PopulationGraph graph(history, nullptr);
    graph.show();
    std::int32_t count = 0;
    for (auto _ : state) {
        history.add(1000 + (count++ % 500));
        graph.refresh();
        graph.repaint();
    }
    state.counters["points"] = double(history.points().size());
}

BENCHMARK(captureRandomBoard)
    ->Arg(60)
    ->Arg(1024)
    ->Arg(4600)
    ->Arg(16379)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(restoreRandomBoard)->Arg(60)->Arg(1024)->Arg(16379)->Unit(benchmark::kMillisecond);
BENCHMARK(redrawFullGraph)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zellwerk

BENCHMARK_MAIN();
