// SPDX-License-Identifier: GPL-3.0-or-later
// A run of several generations between two drawings, driven by the scripted clock: every
// generation is made, counted and checked, so a run ends at the very generation that ends it;
// each batch is drawn once; Stop and a new step act within a batch; the step's bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "band_workers.h"
#include "generation_step.h"
#include "grids.h"
#include "run_loop.h"
#include "run_step.h"
#include "scripted_host.h"

namespace zellwerk {
namespace {

using test::ScriptedHost;
using Log = std::vector<std::string>;

// Diehard, which dies out after 130 generations on a board as large as this one.
const std::vector<std::pair<int, int>> kDiehard = {{16, 11}, {10, 12}, {11, 12}, {11, 13},
                                                   {15, 13}, {16, 13}, {17, 13}};

class RunBatchTest : public ::testing::Test {
protected:
    void run()
    {
        RunLoopState state{grids, running, waitMs, liveCount, generation, &step, workers};
        runLoop(state, host);
        ASSERT_FALSE(host.pollLimitHit) << "the loop stalled";
        EXPECT_FALSE(running);
    }
    void place(const std::vector<std::pair<int, int>>& cells)
    {
        for (const auto& [x, y] : cells)
            grids.setBoard(x, y, 1);
    }
    void placeBlinker() { place({{1, 2}, {2, 2}, {3, 2}}); }
    std::vector<std::int64_t> drawnGenerations() const
    {
        std::vector<std::int64_t> drawn;
        for (std::size_t i = 1; i < host.log.size(); ++i)
            if (host.log[i].rfind("display", 0) == 0)
                drawn.push_back(std::stoll(host.log[i - 2].substr(4)));  // "gen N", "count C"
        return drawn;
    }
    // The generation at which a run of single generations from the board ends by itself, the board
    // it ends with and the live count of every generation.
    struct Ending {
        std::int64_t generation = 0;
        Grids board;
        std::vector<std::int32_t> counts;
    };
    Ending endingOneByOne() const
    {
        Ending ending{0, grids.boardOnly(), {}};
        // Bounded, so that a case that never ends fails instead of hanging.
        for (StepOutcome step;
             (!step.endsRun() || ending.generation == 0) && ending.generation < 5000;) {
            step = makeStep(ending.board);
            ++ending.generation;
            ending.counts.push_back(step.liveCount);
        }
        return ending;
    }

    Grids grids{39};
    bool running = false;
    std::int16_t waitMs = 10;
    std::int32_t liveCount = -1;
    std::int64_t generation = -1;
    std::int32_t step = 8;
    BandWorkers* workers = nullptr;
    ScriptedHost host{running};
};

TEST_F(RunBatchTest, EachBatchIsDrawnOnceAfterItsLastGeneration)
{
    grids.create(4);
    placeBlinker();
    host.at(11, [this] { running = false; });  // as the second batch is due
    run();
    EXPECT_EQ(host.log, (Log{"controls run", "gen 0", "events", "gen 8", "count 3", "display",
                             "events", "gen 16", "count 3", "display, stopping", "controls idle"}));
    EXPECT_EQ(host.counts, std::vector<std::int32_t>(16, 3));
    EXPECT_EQ(generation, 16);
    EXPECT_EQ(liveCount, 3);
}

// The board dies out, or stops changing, within a batch: the run ends at that very generation,
// drawn with the board and count of that generation, on one thread or several.
TEST_F(RunBatchTest, EndsByItselfAtTheExactGeneration)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        std::int32_t step;
        int threads;
    };
    // clang-format off
    const Case cases[] = {
        {"diehard dies out at step 8", kDiehard, 8, 1},
        {"diehard on four threads", kDiehard, 8, 4},
        {"diehard at the largest step", kDiehard, kGreatestRunStep, 1},
        {"a still life ends after its first generation", {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 8, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grids.create(39);
        host = ScriptedHost(running);
        place(c.cells);
        const Ending expected = endingOneByOne();
        ASSERT_NE(expected.generation % c.step, 0) << "the run must end within a batch";
        BandWorkers pool(c.threads);
        workers = &pool;
        step = c.step;
        host.at(60'000, [this] { running = false; });
        run();
        EXPECT_EQ(generation, expected.generation);
        EXPECT_EQ(host.genText, std::to_string(expected.generation));
        EXPECT_EQ(host.counts, expected.counts);
        EXPECT_EQ(liveCount, expected.counts.back());
        EXPECT_EQ(host.log[host.log.size() - 3], "count " + std::to_string(liveCount));
        EXPECT_EQ(host.log[host.log.size() - 2], "display, stopping");
        for (int y = 0; y < grids.side(); ++y)
            for (int x = 0; x < grids.side(); ++x)
                ASSERT_EQ(grids.board(x, y), expected.board.board(x, y)) << x << "," << y;
        std::vector<std::int64_t> drawn;
        for (std::int64_t g = c.step; g < expected.generation; g += c.step)
            drawn.push_back(g);
        drawn.push_back(expected.generation);
        EXPECT_EQ(drawnGenerations(), drawn);
    }
}

// The window's repeat watch (endsRunAt) ends the run at the generation it names, wherever that
// falls in a batch.
TEST_F(RunBatchTest, EndsWhereTheHostSaysTheBoardRepeats)
{
    for (const std::size_t repeatAt : {std::size_t{1}, std::size_t{8}, std::size_t{13}}) {
        SCOPED_TRACE(repeatAt);
        grids.create(4);
        placeBlinker();
        host = ScriptedHost(running);
        host.endsRunAfter = repeatAt;
        run();
        EXPECT_EQ(generation, std::int64_t(repeatAt));
        EXPECT_EQ(host.counts.size(), repeatAt);
        EXPECT_EQ(host.genText, std::to_string(repeatAt));
        EXPECT_EQ(host.log[host.log.size() - 2], "display, stopping");
    }
}

// A batch of 2^20 generations of a millisecond each: the events are handled every kBatchEventsMs
// within it, so Stop ends it there, at the generation made last, which is then drawn.
TEST_F(RunBatchTest, StopEndsALongBatchWithinItsEventsInterval)
{
    grids.create(4);
    placeBlinker();
    step = kGreatestRunStep;
    host.stepCost = 1;
    host.at(100, [this] { running = false; });
    run();
    EXPECT_GE(generation, 100);
    EXPECT_LE(generation, 100 + std::int64_t(kBatchEventsMs));
    EXPECT_EQ(host.counts.size(), std::size_t(generation));
    EXPECT_EQ(drawnGenerations(), std::vector<std::int64_t>{generation});
    for (const ScriptedHost::Poll& poll : host.polls)
        EXPECT_EQ(poll.allowed, 0u) << "no rest within a batch";
}

// The step changed at 20 ms into a run of a millisecond a generation: the batch then under way
// ends at the new step's count of generations (遅く), or goes on to it (速く).
TEST_F(RunBatchTest, ANewStepTakesEffectWithinTheBatch)
{
    struct Case {
        std::int32_t from, to;
        std::vector<std::int64_t> drawn;
    };
    // clang-format off
    const Case cases[] = {
        {1024, 64, {64, 128}},
        {16, 1024, {16, 1040}},  // changed during the second batch
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        grids.create(4);
        placeBlinker();
        host = ScriptedHost(running);
        host.stepCost = 1;
        step = c.from;
        host.at(20, [this, to = c.to] { step = to; });
        host.endsRunAfter = std::size_t(c.drawn.back());
        run();
        EXPECT_EQ(drawnGenerations(), c.drawn);
    }
}

// The counter after a batch goes on from the count it holds and stays at the largest count.
TEST_F(RunBatchTest, CounterAfterABatch)
{
    grids.create(4);
    placeBlinker();
    host.at(0, [this] { generation = std::numeric_limits<std::int64_t>::max() - 3; });
    host.at(0, [this] { running = false; });
    run();
    EXPECT_EQ(host.genText, "9223372036854775807");
    EXPECT_EQ(host.counts.size(), 8u) << "every generation is still made";
}

TEST(RunStep, DoublesAndHalvesWithinItsBounds)
{
    struct Case {
        std::int32_t step, faster, slower;
    };
    // clang-format off
    const Case cases[] = {
        {1, 2, 1},
        {2, 4, 1},
        {1024, 2048, 512},
        {kGreatestRunStep / 2, kGreatestRunStep, kGreatestRunStep / 4},
        {kGreatestRunStep, kGreatestRunStep, kGreatestRunStep / 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(fasterRunStep(c.step), c.faster);
        EXPECT_EQ(slowerRunStep(c.step), c.slower);
    }
    EXPECT_EQ(kGreatestRunStep, 1 << 20);
}

}  // namespace
}  // namespace zellwerk
