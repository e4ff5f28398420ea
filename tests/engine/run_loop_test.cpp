// SPDX-License-Identifier: GPL-3.0-or-later
// The run loop driven by a scripted clock and scripted events: the order of its window calls, its
// pacing, Stop, the slider, a modal box, the counter and a wrapping clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "grids.h"
#include "run_loop.h"
#include "scripted_host.h"

namespace zellwerk {
namespace {

using test::ScriptedHost;

using Log = std::vector<std::string>;
using Times = std::vector<std::uint64_t>;
constexpr std::uint64_t k2To31 = std::uint64_t{1} << 31;
constexpr std::uint64_t k2To32 = std::uint64_t{1} << 32;

class RunLoopTest : public ::testing::Test {
protected:
    void run()
    {
        runLoop({grids, running, waitMs, liveCount, generation}, host);
        ASSERT_FALSE(host.pollLimitHit) << "the loop stalled";
        EXPECT_FALSE(running);
    }
    void place(const std::vector<std::pair<int, int>>& cells)
    {
        for (const auto& [x, y] : cells)
            grids.setBoard(x, y, 1);
    }
    // A blinker never stops by itself.
    void placeBlinker() { place({{1, 2}, {2, 2}, {3, 2}}); }
    void stopAt(std::uint64_t when)
    {
        host.at(when, [this] { running = false; });
    }
    int displays() const
    {
        return static_cast<int>(std::count_if(host.log.begin(), host.log.end(), [](const auto& e) {
            return e.rfind("display", 0) == 0;
        }));
    }
    // Each rest the loop allowed ends exactly when the next generation is due.
    void expectWaitsEndWhenDue() const
    {
        for (const ScriptedHost::Poll& poll : host.polls) {
            if (poll.generationsBefore == host.generationStarts.size())
                continue;  // the run ended before another generation
            EXPECT_EQ(poll.time + poll.allowed, host.generationStarts[poll.generationsBefore])
                << "poll at " << poll.time;
        }
    }

    Grids grids{4};
    bool running = false;
    std::int16_t waitMs = 500;
    std::int32_t liveCount = -1;
    std::int64_t generation = -1;
    ScriptedHost host{running};
};

// Runs that end by themselves: every window call in its order.
struct SelfEndingCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;
    Log log;
    Times starts;
    std::int32_t liveCount;
};

// clang-format off
const SelfEndingCase kSelfEndingCases[] = {
    {"empty board: one generation, nothing changed and nothing alive",
     {},
     {"controls run", "gen 0", "events", "gen 1", "count 0", "display, stopping", "controls idle"},
     {0},
     0},
    {"still life: one generation, drawn unchanged",
     {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
     {"controls run", "gen 0", "events", "gen 1", "count 4", "display, stopping", "controls idle"},
     {0},
     4},
    {"dies out: the generation that empties the board is counted and drawn",
     {{1, 1}, {2, 2}, {3, 3}},
     {"controls run", "gen 0", "events", "gen 1", "count 1", "display", "events", "gen 2",
      "count 0", "display, stopping", "controls idle"},
     {0, 501},
     0},
};
// clang-format on

TEST_F(RunLoopTest, EndsByItself)
{
    for (const SelfEndingCase& c : kSelfEndingCases) {
        SCOPED_TRACE(c.name);
        grids.clearBoard();
        host = ScriptedHost(running);
        place(c.cells);
        run();
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(host.generationStarts, c.starts);
        EXPECT_EQ(liveCount, c.liveCount);
        EXPECT_EQ(grids.countLive(), c.liveCount);
    }
}

TEST_F(RunLoopTest, EndingRunHandlesNoFurtherEvent)
{
    bool handled = false;
    host.at(1, [&] { handled = true; });
    place({{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    run();
    EXPECT_FALSE(handled);
}

// Stop, pressed at various moments of a 500 ms wait after the first generation (made at 0).
struct StopCase {
    const char* name;
    std::uint64_t stopAt;
    int generations;
    const char* lastBeforeIdle;  // the window call just before the controls go back
};

// clang-format off
const StopCase kStopCases[] = {
    {"well before the next generation is due", 200, 1, "events"},
    {"when exactly waitMs has passed, which is not yet due", 500, 1, "events"},
    {"just as the next generation is due: it is still made and drawn", 501, 2, "display, stopping"},
    {"between the second and third generation", 700, 2, "events"},
    {"before the first poll: the first generation is still made", 0, 1, "display, stopping"},
};
// clang-format on

TEST_F(RunLoopTest, StopEndsTheRunAtTheNextPoll)
{
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        grids.clearBoard();
        placeBlinker();
        stopAt(c.stopAt);
        run();
        EXPECT_EQ(host.genText, std::to_string(c.generations));
        EXPECT_EQ(displays(), c.generations);
        EXPECT_EQ(host.log.back(), "controls idle");
        EXPECT_EQ(host.log[host.log.size() - 2], c.lastBeforeIdle);
    }
}

// The pace: generations start exactly waitMs + 1 apart when drawing is quicker than the wait, at
// the next poll when it is slower, whether the host rests as long as allowed or keeps polling.
struct PaceCase {
    const char* name;
    ScriptedHost::Rest rest;
    std::int16_t waitMs;
    std::uint64_t drawMs;
    std::uint64_t gap;
};

// clang-format off
const PaceCase kPaceCases[] = {
    {"500 ms, resting host", ScriptedHost::Rest::AsAllowed, 500, 0, 501},
    {"500 ms, polling host", ScriptedHost::Rest::OneMs, 500, 0, 501},
    {"10 ms, resting host", ScriptedHost::Rest::AsAllowed, 10, 0, 11},
    {"10 ms, polling host", ScriptedHost::Rest::OneMs, 10, 0, 11},
    {"5000 ms, resting host", ScriptedHost::Rest::AsAllowed, 5000, 0, 5001},
    {"drawing takes part of the wait", ScriptedHost::Rest::AsAllowed, 500, 30, 501},
    {"drawing takes exactly the wait", ScriptedHost::Rest::AsAllowed, 500, 500, 501},
    {"drawing takes one more than the wait", ScriptedHost::Rest::AsAllowed, 500, 501, 501},
    {"drawing takes longer than the wait", ScriptedHost::Rest::AsAllowed, 500, 700, 700},
    {"polling host, drawing longer than the wait", ScriptedHost::Rest::OneMs, 10, 25, 25},
};
// clang-format on

TEST_F(RunLoopTest, PacesGenerations)
{
    for (const PaceCase& c : kPaceCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        host.rest = c.rest;
        host.generationCost = c.drawMs;
        waitMs = c.waitMs;
        grids.clearBoard();
        placeBlinker();
        stopAt(5 * c.gap);  // as the sixth generation becomes due
        run();
        Times expected;
        for (std::uint64_t i = 0; i < 6; ++i)
            expected.push_back(i * c.gap);
        EXPECT_EQ(host.generationStarts, expected);
        ASSERT_FALSE(host.polls.empty());
        EXPECT_EQ(host.polls.front().allowed, 0u) << "the first generation is due at once";
        expectWaitsEndWhenDue();
    }
}

// A clock that passes 2^31 (negative as a signed number) or wraps at 2^32 neither stops nor
// stalls a run, and a small first reading does not delay the first generation.
struct ClockCase {
    const char* name;
    std::uint64_t start;
};

// clang-format off
const ClockCase kClockCases[] = {
    {"clock at 0", 0},
    {"a reading below the wait", 3},
    {"a reading just below the wait", 499},
    {"passing 2^31", k2To31 - 700},
    {"starting at 2^31 - 1", k2To31 - 1},
    {"wrapping at 2^32", k2To32 - 700},
    {"starting at 2^32 - 1", k2To32 - 1},
    {"wrapping just after a generation", k2To32 - 501},
};
// clang-format on

TEST_F(RunLoopTest, ClockCrossingItsLimits)
{
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        host.time = c.start;
        grids.clearBoard();
        placeBlinker();
        stopAt(c.start + 5 * 501);
        run();
        Times expected;
        for (std::uint64_t i = 0; i < 6; ++i)
            expected.push_back(c.start + i * 501);
        EXPECT_EQ(host.generationStarts, expected);
        std::vector<std::uint32_t> allowed;
        for (const ScriptedHost::Poll& poll : host.polls)
            allowed.push_back(poll.allowed);
        EXPECT_EQ(allowed, (std::vector<std::uint32_t>{0, 501, 501, 501, 501, 501}));
    }
}

// The slider moved during a wait: the new wait applies from the next poll, still measured from the
// latest generation's reading.
struct SliderCase {
    const char* name;
    std::int16_t from;
    std::int16_t to;
    std::uint64_t movedAt;
    Times starts;
};

// clang-format off
const SliderCase kSliderCases[] = {
    {"5000 to 10 in a long wait: the next generation follows at once", 5000, 10, 1000,
     {0, 1000, 1011}},
    {"10 to 5000 before the next generation", 10, 5000, 5, {0, 5001, 10002}},
    {"500 to 10 before 10 ms have passed", 500, 10, 5, {0, 11, 22}},
};
// clang-format on

TEST_F(RunLoopTest, SliderChangesTheWait)
{
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        waitMs = c.from;
        grids.clearBoard();
        placeBlinker();
        host.at(c.movedAt, [this, to = c.to] { waitMs = to; });
        stopAt(c.starts.back());
        run();
        EXPECT_EQ(host.generationStarts, c.starts);
    }
}

// A modal box (About) holds the loop inside its event handling: no generation while it is open,
// one at once after it when the wait has passed, then the normal wait again. No catching up.
struct ModalCase {
    const char* name;
    std::uint64_t openAt;
    std::uint64_t openFor;
    Times starts;
};

// clang-format off
const ModalCase kModalCases[] = {
    {"open longer than the wait", 100, 3000, {0, 3100, 3601}},
    {"open for many waits", 100, 10000, {0, 10100, 10601}},
    {"open shorter than the wait", 100, 200, {0, 501, 1002}},
    {"opened just as a generation is due", 501, 1000, {0, 1501, 2002}},
};
// clang-format on

TEST_F(RunLoopTest, ModalBoxPausesWithoutCatchingUp)
{
    for (const ModalCase& c : kModalCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        grids.clearBoard();
        placeBlinker();
        host.at(c.openAt, [this, openFor = c.openFor] { host.time += openFor; });
        stopAt(c.starts.back());
        run();
        EXPECT_EQ(host.generationStarts, c.starts);
    }
}

// The counter goes on by one from the count it holds, as plain decimal, and stays at the largest
// 64-bit count. It is counted in 64 bits, never through a double: past 2^53 each count still
// follows the one before.
struct CounterCase {
    const char* name;
    std::int64_t before;
    std::string after;
};

// clang-format off
const CounterCase kCounterCases[] = {
    {"plain number", 41, "42"},
    {"past 16 bits", 32767, "32768"},
    {"past 32 bits", 99999999999, "100000000000"},
    {"past 2^53", 9007199254740993, "9007199254740994"},
    {"negative", -5, "-4"},
    {"up to the largest count", std::numeric_limits<std::int64_t>::max() - 1, "9223372036854775807"},
    {"the largest count stays", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
};
// clang-format on

TEST_F(RunLoopTest, CounterGoesOnFromTheCountItHolds)
{
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost(running);
        grids.clearBoard();
        placeBlinker();
        host.at(0, [this, before = c.before] { generation = before; });
        stopAt(0);
        run();
        EXPECT_EQ(host.genText, c.after);
        EXPECT_EQ(std::to_string(generation), c.after);
    }
}

TEST_F(RunLoopTest, CounterGoesPast32767)
{
    waitMs = 10;
    placeBlinker();
    stopAt(32767 * 11);  // the start of generation 32768
    run();
    EXPECT_EQ(host.genText, "32768");
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "gen 32767"), 1);
}

TEST_F(RunLoopTest, NextStartCountsFromZeroAgain)
{
    placeBlinker();
    stopAt(501);
    run();
    EXPECT_EQ(host.genText, "2") << "the label keeps its last number after a run";
    EXPECT_EQ(generation, 2);
    host.log.clear();
    stopAt(host.time);
    run();
    EXPECT_EQ(host.log, (Log{"controls run", "gen 0", "events", "gen 1", "count 3",
                             "display, stopping", "controls idle"}));
}

}  // namespace
}  // namespace zellwerk
