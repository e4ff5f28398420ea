// SPDX-License-Identifier: GPL-3.0-or-later
// jump_bench: generation 10^12 of a random half-live soup of 200 cells a side (the runner's
// fixture soup-200.rle) as 指定の世代へ進む and zellwerk-run --generations make it: the time until
// the repeat watch finds the board repeating, then the time of the rest (the arithmetic and the
// generations left over). Medians of seven runs, on the threads the board's side gets, then on
// every thread of the processor.
//
//   jump_bench [SOUP.rle]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "band_workers.h"
#include "generation_jump.h"
#include "kept_board.h"
#include "pattern_files.h"

namespace {

using namespace zellwerk;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kTarget = 1'000'000'000'000;
constexpr int kRuns = 7;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool measure(const Grids& start, int threads)
{
    BandWorkers workers(threads);
    std::vector<double> toRepeat, rest;
    Repeat repeat;
    std::int64_t repeatFoundAt = 0;
    for (int run = 0; run < kRuns; ++run) {
        Grids grids = start;
        const Clock::time_point began = Clock::now();
        GenerationJump jump(grids, 0, kTarget, workers, true, temporaryFolder());
        jump.advance([&] { return !jump.repeat(); });
        toRepeat.push_back(msSince(began));
        repeatFoundAt = jump.generation();
        const Clock::time_point restBegan = Clock::now();
        jump.finish();
        rest.push_back(msSince(restBegan));
        if (!jump.repeat() || jump.generation() != kTarget) {
            std::fprintf(stderr, "jump_bench: the soup did not reach generation %lld\n",
                         static_cast<long long>(kTarget));
            return false;
        }
        repeat = *jump.repeat();
    }
    std::printf("jump to generation %lld of a %d-cell soup on %d thread(s): repeat (from %lld, "
                "period %lld, shift %d,%d) found at generation %lld after %.2f ms, the rest "
                "%.3f ms (medians of %d)\n",
                static_cast<long long>(kTarget), start.side(), workers.threads(),
                static_cast<long long>(repeat.since), static_cast<long long>(repeat.period),
                repeat.dx, repeat.dy, static_cast<long long>(repeatFoundAt), median(toRepeat),
                median(rest), kRuns);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string soup = argc > 1 ? argv[1] : ZELLWERK_JUMP_SOUP;
    Grids start;
    BoardLoadRequest request;
    request.format = PatternFormat::Rle;
    if (!loadBoard(soup, request, start).loaded()) {
        std::fprintf(stderr, "jump_bench: %s could not be read\n", soup.c_str());
        return 1;
    }
    // The threads the board's side gets (as the window and zellwerk-run choose), then every thread.
    std::vector<int> threadCounts = {generationThreads(0, start.side())};
    if (BandWorkers::processorThreads() != threadCounts.front())
        threadCounts.push_back(BandWorkers::processorThreads());
    for (const int threads : threadCounts)
        if (!measure(start, threads))
            return 1;
    return 0;
}
