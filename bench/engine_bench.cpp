// One full generation as the run loop makes it (computeNext, hasChanged, copyNext, hasLife) on a
// board that starts random and half live, for the fast engine and the plain reference. Items
// processed are cell updates, so items_per_second is cell updates per second.

#include <benchmark/benchmark.h>

#include <random>

#include "grids.h"
#include "reference_grids.h"

namespace zellwerk {
namespace {

template <class G>
void oneGeneration(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    G grids(static_cast<std::int16_t>(side - 1));
    std::mt19937_64 rng(static_cast<std::uint64_t>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grids.setBoard(x, y, static_cast<Cell>(rng() & 1));

    for (auto _ : state) {
        grids.computeNext();
        benchmark::DoNotOptimize(grids.hasChanged());
        benchmark::DoNotOptimize(grids.copyNext());
        benchmark::DoNotOptimize(grids.hasLife());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// The sides: the default board, the largest the settings dialog offers, and two typed sizes.
void sides(benchmark::internal::Benchmark* b)
{
    for (int side : {60, 200, 1024, 4096})
        b->Arg(side);
}

BENCHMARK_TEMPLATE(oneGeneration, Grids)->Name("generation/fast")->Apply(sides);
BENCHMARK_TEMPLATE(oneGeneration, ReferenceGrids)
    ->Name("generation/reference")
    ->Apply(sides)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zellwerk

BENCHMARK_MAIN();
