// SPDX-License-Identifier: GPL-3.0-or-later
// Going to a generation at once: the arithmetic after a repeat, and the board reached checked
// against stepping generation by generation.

#include <gtest/gtest.h>

#include <random>

#include "board_bits.h"
#include "formats_boards.h"
#include "generation_jump.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::rowsOf;

const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};  // moves right and down
const std::vector<std::string> kLwss = {".O..O", "O....", "O...O", "OOOO."};  // moves left

Grids stepped(Grids grids, std::int64_t generations)
{
    for (std::int64_t g = 0; g < generations; ++g)
        makeStep(grids);
    return grids;
}

TEST(RestAfterRepeat, RemainderAndShiftTimesThePeriods)
{
    struct Case {
        const char* name;
        Repeat repeat;
        std::int64_t now, target;
        int side;
        JumpRest expected;
    };
    // clang-format off
    const Case cases[] = {
        {"blinker, even distance", {0, 2, 0, 0}, 2, 1'000'000'000'000, 5, {0, 0, 0}},
        {"blinker, odd distance", {0, 2, 0, 0}, 2, 1'000'000'000'001, 5, {1, 0, 0}},
        {"glider: one cell a period", {0, 4, 1, 1}, 4, 4 + 4 * 7 + 3, 10, {3, 7, 7}},
        {"glider: periods past the side wrap", {0, 4, 1, 1}, 4, 4 + 4 * 23, 10, {0, 3, 3}},
        {"moving up and left", {0, 4, -1, -1}, 4, 4 + 4 * 3 + 1, 10, {1, 7, 7}},
        {"lightweight spaceship, 10^12", {0, 4, -2, 0}, 4, 1'000'000'000'000, 30, {0, 12, 0}},
        {"target reached at the repeat", {5, 3, 1, 0}, 8, 8, 9, {0, 0, 0}},
        {"the largest target", {0, 4, 1, 1}, 4, 1'000'000'000'000'000'000, 16379, {0, 5931, 5931}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JumpRest rest = restAfterRepeat(c.repeat, c.now, c.target, c.side);
        EXPECT_EQ(rest.steps, c.expected.steps);
        EXPECT_EQ(rest.dx, c.expected.dx);
        EXPECT_EQ(rest.dy, c.expected.dy);
    }
}

TEST(MovedBoard, EveryValueGoesWithItsCellAroundTheEdges)
{
    const Grids board = boardOf(70, {"O.3", ".O.", "..O"}, 68, 1);
    const Grids moved = boardMovedBy(board, 3, 69);
    EXPECT_EQ(rowsOf(moved), rowsOf(boardOf(70, {"O.3", ".O.", "..O"}, 1, 0)));
    EXPECT_EQ(moved.countLive(), 3);
    EXPECT_EQ(moved.rule(), board.rule());
}

struct JumpCase {
    const char* name;
    Grids board;
    std::vector<std::int64_t> targets;
};

// Each target from generation 0, against stepping to it. Past kLongestUnwatched the watch finds
// the repeat and the rest is arithmetic; the R-pentomino on 24 cells repeats only from generation
// 1045, so the targets before that lie in its pre-period.
TEST(GenerationJump, ReachesTheSteppedBoard)
{
    const std::vector<std::int64_t> near = {0,    1,    5,    1000, 1001, 1002,
                                            1003, 1004, 1007, 1250, 2999};
    std::vector<JumpCase> cases;
    cases.push_back({"blinker", boardOf(5, {"OOO"}, 1, 2), near});
    cases.push_back({"glider on 10", boardOf(10, kGlider, 3, 3), near});
    cases.push_back({"glider across the corner", boardOf(10, kGlider, 8, 9), near});
    cases.push_back({"lightweight spaceship", boardOf(30, kLwss, 10, 10), near});
    cases.push_back({"R-pentomino on 24",
                     boardOf(24, {".OO", "OO.", ".O."}, 6, 6),
                     {0, 300, 1001, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 3001}});
    std::mt19937_64 random(23);
    for (int soup = 0; soup < 4; ++soup) {
        Grids board(11);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                board.setBoard(x, y, Cell(random() % 2));
        cases.push_back({"soup on 12", board, {0, 9, 1001, 1009, 2000, 3001, 4567}});
    }
    // On the bounded plane a glider's moved copies are no repeat: it settles at the edge.
    Grids planeGlider = boardOf(12, kGlider, 1, 1);
    planeGlider.setRule(Rule{.topology = Topology::Plane});
    cases.push_back({"glider on the plane", planeGlider, {0, 5, 1001, 1002, 1500}});
    for (int soup = 0; soup < 2; ++soup) {
        Grids highLife(11);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                highLife.setBoard(x, y, Cell(random() % 2));
        highLife.setRule(Rule{.births = (1u << 3) | (1u << 6)});
        cases.push_back({"HighLife soup on 12", highLife, {0, 9, 1001, 1009, 2000, 3001}});
    }
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::int64_t target : c.targets) {
            SCOPED_TRACE(target);
            Grids grids = c.board;
            BandWorkers workers(1);
            GenerationJump jump(grids, 0, target, workers, false);
            jump.finish();
            EXPECT_EQ(jump.generation(), target);
            const Grids expected = stepped(c.board, target);
            EXPECT_EQ(rowsOf(grids), rowsOf(expected));
            EXPECT_EQ(jump.liveCount(), expected.countLive());
        }
    }
}

// 10^12 generations: the glider is back where it started every 40 generations on a torus of 10,
// the R-pentomino's ending is stepped to a generation with the same remainder of its period.
TEST(GenerationJump, FarTargetsFollowThePeriod)
{
    constexpr std::int64_t kFar = 1'000'000'000'000;
    {
        Grids grids = boardOf(10, kGlider, 3, 3);
        BandWorkers workers(1);
        GenerationJump jump(grids, 0, kFar + 3, workers, false);
        jump.finish();
        EXPECT_EQ(rowsOf(grids), rowsOf(stepped(boardOf(10, kGlider, 3, 3), 3)));
        ASSERT_TRUE(jump.repeat());
        EXPECT_EQ(jump.repeat()->period, 4);
        EXPECT_EQ(jump.repeat()->dx, 1);
        EXPECT_EQ(jump.repeat()->dy, 1);
    }
    {
        const Grids start = boardOf(24, {".OO", "OO.", ".O."}, 6, 6);
        Grids grids = start;
        BandWorkers workers(2);
        GenerationJump jump(grids, 0, kFar, workers, false);
        jump.finish();
        ASSERT_TRUE(jump.repeat());
        const Repeat repeat = *jump.repeat();
        // The board of kFar is the board of a generation past `since` with kFar's remainder, moved
        // by the shift once for every period between them.
        const std::int64_t periods = (kFar - repeat.since) / repeat.period;
        Grids expected = stepped(start, kFar - periods * repeat.period);
        const int side = 24;
        const int dx = int((periods % side) * ((repeat.dx + side) % side) % side);
        const int dy = int((periods % side) * ((repeat.dy + side) % side) % side);
        expected = boardMovedBy(expected, dx, dy);
        EXPECT_EQ(rowsOf(grids), rowsOf(expected));
    }
}

// The watch's memory thinned long before the repeat: its first generation is searched for, and the
// board reached is the same.
TEST(GenerationJump, ThinnedMemoryReachesTheSameBoard)
{
    const Grids start = boardOf(24, {".OO", "OO.", ".O."}, 6, 6);
    for (const std::int64_t target : {std::int64_t(1500), std::int64_t(2001)}) {
        SCOPED_TRACE(target);
        Grids grids = start;
        BandWorkers workers(1);
        GenerationJump jump(grids, 0, target, workers, false, std::nullopt, 4);
        jump.finish();
        EXPECT_EQ(rowsOf(grids), rowsOf(stepped(start, target)));
    }
}

// Short jumps are stepped without the watch; longer ones take the repeat.
TEST(GenerationJump, WatchesOnlyJumpsLongerThanTheLongestUnwatched)
{
    constexpr std::int64_t kLongest = GenerationJump::kLongestUnwatched;
    for (const std::int64_t target : {kLongest, kLongest + 1}) {
        SCOPED_TRACE(target);
        Grids grids = boardOf(5, {"OOO"}, 1, 2);
        BandWorkers workers(1);
        GenerationJump jump(grids, 7, 7 + target, workers, false);
        jump.finish();
        EXPECT_EQ(jump.generation(), 7 + target);
        EXPECT_EQ(bool(jump.repeat()), target > kLongest);
        EXPECT_EQ(rowsOf(grids), rowsOf(stepped(boardOf(5, {"OOO"}, 1, 2), target % 2)));
    }
}

// A jump that does not start at 0 counts the repeat in the board's own generations.
TEST(GenerationJump, StartsFromTheGivenGeneration)
{
    Grids grids = boardOf(5, {"OOO"}, 1, 2);
    BandWorkers workers(1);
    GenerationJump jump(grids, 100, 1'000'000'000'001, workers, true);
    jump.finish();
    EXPECT_EQ(jump.generation(), 1'000'000'000'001);
    EXPECT_EQ(rowsOf(grids), rowsOf(boardOf(5, {"O", "O", "O"}, 2, 1)));
    ASSERT_TRUE(jump.repeat());
    EXPECT_EQ(jump.repeat()->since, 100);
    EXPECT_EQ(jump.repeat()->period, 2);
    EXPECT_FALSE(jump.runEnd());
}

// The generation at which a run from `board` ends by itself, stepped; -1 past `bound`.
std::int64_t runEndOf(Grids board, std::int64_t bound)
{
    for (std::int64_t g = 1; g <= bound; ++g)
        if (makeStep(board).endsRun())
            return g;
    return -1;
}

// Ending at a run's end stops where a run stops by itself; otherwise the board is carried on to
// the target.
TEST(GenerationJump, BoardThatDiesOrStopsChanging)
{
    constexpr std::int64_t kFar = 1'000'000'000'000;
    struct Case {
        const char* name;
        Grids board;
    };
    // clang-format off
    const Case cases[] = {
        {"single cell dies at 1", boardOf(5, {"O"}, 2, 2)},
        {"block does not change", boardOf(6, {"OO", "OO"}, 2, 2)},
        {"R-pentomino on 8 settles", boardOf(8, {".OO", "OO.", ".O."}, 2, 2)},
        {"glider meets a block on 12", boardOf(12, {".O......", "..O.....", "OOO.....", "........", "......OO", "......OO"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t end = runEndOf(c.board, 10000);
        ASSERT_GT(end, 0);
        for (const bool endAtRunEnd : {true, false}) {
            SCOPED_TRACE(endAtRunEnd);
            Grids grids = c.board;
            BandWorkers workers(1);
            GenerationJump jump(grids, 0, kFar, workers, endAtRunEnd);
            jump.finish();
            EXPECT_EQ(jump.generation(), endAtRunEnd ? end : kFar);
            EXPECT_EQ(bool(jump.runEnd()), endAtRunEnd);
            // Past its end the board stays as it is (or dead).
            const Grids expected = stepped(c.board, end + (endAtRunEnd ? 0 : 2));
            EXPECT_EQ(rowsOf(grids), rowsOf(expected));
            EXPECT_EQ(jump.liveCount(), expected.countLive());
        }
    }
}

// The jump stops between generations when asked, and goes on from there to the same board.
TEST(GenerationJump, StopsWhenAskedAndGoesOn)
{
    const Grids start = boardOf(16, {".OO", "OO.", ".O."}, 6, 6);
    Grids grids = start;
    BandWorkers workers(1);
    GenerationJump jump(grids, 0, 5000, workers, true);
    int asked = 0;
    EXPECT_FALSE(jump.advance([&] { return ++asked <= 10; }));
    EXPECT_EQ(jump.generation(), 10);
    EXPECT_EQ(rowsOf(grids), rowsOf(stepped(start, 10)));
    jump.finish();
    EXPECT_TRUE(jump.ended());
    EXPECT_EQ(rowsOf(grids), rowsOf(stepped(start, jump.generation())));
}

}  // namespace
}  // namespace zellwerk
