// SPDX-License-Identifier: GPL-3.0-or-later
// Run analysis: how a run ends, checked on known patterns by their published behaviour and on
// random boards against a plain search over every earlier board.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

#include "formats_boards.h"
#include "board_bits.h"
#include "run_analysis.h"
#include "state_memory.h"
#include "translation_hash.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::rowsOf;

const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};  // moves right and down
const std::vector<std::string> kRPentomino = {".OO", "OO.", ".O."};

// The board moves on one generation only after both calls, in this order: computeNext works out
// the next generation, copyNext makes it the current one. The replays and the plain search below
// both advance through here.
void step(Grids& grids)
{
    grids.computeNext();
    grids.copyNext();
}

// Table rows fill this in order, with generations last. For a repeat, generations is since +
// period, as in the tromino row: still from 1, seen again at 2. A board that dies has the
// generation of its death in since and a period of 0; without a repeat only generations is set, to
// the bound.
struct Expected {
    RunEnding ending;
    std::int64_t since, period;
    int dx, dy;
    std::int64_t generations;
};

// The ending is compared as an int so that a failure prints a number. EXPECT rather than ASSERT
// lets one failing case show each field that differs.
void expectAnalysis(const RunAnalysis& got, const Expected& want)
{
    EXPECT_EQ(int(got.ending), int(want.ending));
    EXPECT_EQ(got.since, want.since);
    EXPECT_EQ(got.period, want.period);
    EXPECT_EQ(got.dx, want.dx);
    EXPECT_EQ(got.dy, want.dy);
    EXPECT_EQ(got.generations, want.generations);
}

// Each row gives a start board, the bound on generations and the whole expected result. Shifts are
// signed: the glider going up and left on side 20 is expected as (-1, -1), not (19, 19).
TEST(RunAnalysis, KnownPatterns)
{
    struct Case {
        const char* name;
        Grids board;
        std::int64_t bound;
        Expected expected;
    };
    // clang-format off
    const std::vector<std::string> pulsar = {
        "..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
        "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
        "O....O.O....O", ".............", "..OOO...OOO..",
    };
    // clang-format on
    const std::vector<std::string> lwss = {".O..O", "O....", "O...O", "OOOO."};  // moves left
    // Because the 2 stays, generation 1 equals generation 0 with its digits included, and the
    // board counts as still from 0.
    Grids blockWithTwo =
        boardOf(8, {"....", ".OO2", ".OO.", "...."});  // the 2 has two live neighbours
    // This 2 has no live neighbour and is gone in generation 1. The block itself never changes,
    // but the boards with and without the digit differ, so the stillness starts at 1 and is seen
    // at 2.
    Grids blockWithLoneTwo = boardOf(8, {".OO", ".OO", "...", "...", "..2"});
    // clang-format off
    const Case cases[] = {
        {"block: still from 0", boardOf(6, {"OO", "OO"}, 2, 2), 100, {RunEnding::Still, 0, 1, 0, 0, 1}},
        {"blinker: period 2 from 0", boardOf(5, {"OOO"}, 1, 2), 100, {RunEnding::Cycle, 0, 2, 0, 0, 2}},
        {"pulsar: period 3 from 0", boardOf(17, pulsar, 2, 2), 100, {RunEnding::Cycle, 0, 3, 0, 0, 3}},
        {"glider on 10", boardOf(10, kGlider, 3, 3), 100, {RunEnding::Shift, 0, 4, 1, 1, 4}},
        {"glider on 60", boardOf(60, kGlider, 20, 30), 1000, {RunEnding::Shift, 0, 4, 1, 1, 4}},
        {"glider across the corner", boardOf(10, kGlider, 8, 9), 100, {RunEnding::Shift, 0, 4, 1, 1, 4}},
        {"glider moving up and left", boardOf(20, {"OOO", "O..", ".O."}, 5, 5), 100,
         {RunEnding::Shift, 0, 4, -1, -1, 4}},
        {"lightweight spaceship", boardOf(30, lwss, 10, 10), 100, {RunEnding::Shift, 0, 4, -2, 0, 4}},
        {"single cell dies at 1", boardOf(5, {"O"}, 2, 2), 100, {RunEnding::DiedOut, 1, 0, 0, 0, 1}},
        {"empty board dies at 0", boardOf(5, {}), 100, {RunEnding::DiedOut, 0, 0, 0, 0, 0}},
        {"empty board, no generation allowed", boardOf(5, {}), 0, {RunEnding::DiedOut, 0, 0, 0, 0, 0}},
        {"only digits: no life at 0", boardOf(5, {"22", "22"}), 100, {RunEnding::DiedOut, 0, 0, 0, 0, 0}},
        {"tromino becomes a block", boardOf(6, {"OO", "O."}, 2, 2), 100, {RunEnding::Still, 1, 1, 0, 0, 2}},
        {"block keeps a 2 beside it", blockWithTwo, 100, {RunEnding::Still, 0, 1, 0, 0, 1}},
        {"a lone 2 is lost, then still", blockWithLoneTwo, 100, {RunEnding::Still, 1, 1, 0, 0, 2}},
        {"bound before the repeat", boardOf(60, kGlider, 20, 30), 3, {RunEnding::NoRepeat, 0, 0, 0, 0, 3}},
        {"bound of 0", boardOf(6, {"OO", "OO"}), 0, {RunEnding::NoRepeat, 0, 0, 0, 0, 0}},
        {"one cell per side", boardOf(1, {"O"}), 10, {RunEnding::DiedOut, 1, 0, 0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids grids = c.board;
        // analyseRun steps the grids it is given, so it gets a copy and c.board stays at
        // generation 0 for the replay below.
        const RunAnalysis got = analyseRun(grids, c.bound);
        expectAnalysis(got, c.expected);
        // The grids hold the board of the generation reached.
        Grids replay = c.board;
        // The replay runs to the generation the analysis reports, not to the expected one, so the
        // board check stays meaningful on its own even when expectAnalysis has already failed.
        for (std::int64_t g = 0; g < got.generations; ++g)
            step(replay);
        EXPECT_EQ(rowsOf(grids), rowsOf(replay));
        EXPECT_EQ(got.liveAtEnd, grids.countLive());
    }
}

// The highest and lowest counts take in the start board as well as the last one, which the tromino
// and the dying pair show from opposite sides.
TEST(RunAnalysis, LiveCounts)
{
    // The glider keeps 5 cells; the tromino has 3 and becomes a block of 4.
    Grids glider = boardOf(10, kGlider);
    const RunAnalysis a = analyseRun(glider, 100);
    EXPECT_EQ(std::tuple(a.liveAtEnd, a.liveHighest, a.liveLowest), std::tuple(5, 5, 5));
    Grids tromino = boardOf(6, {"OO", "O."}, 2, 2);
    const RunAnalysis b = analyseRun(tromino, 100);
    // Generation 0 has 3 cells, generations 1 and 2 have 4: the lowest count comes from the start
    // board alone.
    EXPECT_EQ(std::tuple(b.liveAtEnd, b.liveHighest, b.liveLowest), std::tuple(4, 4, 3));
    Grids dying = boardOf(6, {"OO"}, 2, 2);
    const RunAnalysis c = analyseRun(dying, 100);
    // The pair dies at generation 1, so the highest count, 2, is that of the start and the lowest,
    // 0, that of the empty end.
    EXPECT_EQ(std::tuple(c.liveAtEnd, c.liveHighest, c.liveLowest), std::tuple(0, 2, 0));
}

// The plain search: every earlier board with the same live count and the same sorted row and
// column counts is compared under every shift that maps its first live cell onto a live cell.
struct ReferenceEnding {
    // The defaults are the answer when the bound is reached without a repeat. There is no count of
    // generations here; for a repeat it follows as since + period.
    RunEnding ending = RunEnding::NoRepeat;
    std::int64_t since = 0, period = 0;
    int dx = 0, dy = 0;
};

// Takes the grids by value, so the caller's board is not stepped. Only cells equal to 1 are looked
// at and moves wrap around the edges, so its answer holds for boards without digits on the torus.
// The board of generation `bound` is still compared before the search gives up.
ReferenceEnding referenceAnalysis(Grids grids, std::int64_t bound)
{
    const int n = grids.side();
    using Cells = std::vector<std::pair<int, int>>;  // live cells (y, x), sorted
    // Exactly one entry is added per generation, so history[s] is the board of generation s. No
    // two entries are moved copies of each other, since the search returns at the first such pair.
    std::vector<Cells> history;
    // A move around the torus only rotates the row and column counts, so sorting them gives a key
    // that moved copies share. The key only narrows the search: a glider and its mirror image both
    // have rows 1, 1, 3 and columns 1, 2, 2.
    std::map<std::tuple<std::size_t, std::vector<int>, std::vector<int>>, std::vector<std::int64_t>>
        buckets;
    for (std::int64_t t = 0; t <= bound; ++t) {
        Cells cells;
        std::vector<int> rows(n), columns(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (grids.board(x, y) == 1) {
                    // Row before column matches the scan order, so the list comes out sorted
                    // without a sort and can be compared directly with the sorted moved list.
                    cells.emplace_back(y, x);
                    ++rows[y];
                    ++columns[x];
                }
        // This must come before the comparison and before the board is stored: history[s][0] below
        // needs every stored board to have a live cell.
        if (cells.empty())
            return {RunEnding::DiedOut, t};
        std::sort(rows.begin(), rows.end());
        std::sort(columns.begin(), columns.end());
        auto& bucket = buckets[{cells.size(), rows, columns}];
        for (std::int64_t s : bucket) {
            std::vector<std::pair<int, int>> shifts;  // (dy, dx)
            // A shift that maps the old board onto this one must put its first live cell on some
            // live cell here, so one candidate per live cell covers every possible shift without
            // trying all n * n.
            for (const auto& [y, x] : cells) {
                // Adding n keeps the remainder from going negative: from row 8 to row 1 on side 10
                // is (1 - 8 + 10) % 10 = 3 rows down.
                const int dy = (y - history[s][0].first + n) % n,
                          dx = (x - history[s][0].second + n) % n;
                Cells moved;
                for (const auto& [ey, ex] : history[s])
                    moved.emplace_back((ey + dy) % n, (ex + dx) % n);
                // Cells that wrap lose their order: on side 10, a cell in row 9 moved down by 1
                // lands in row 0, ahead of those that were before it.
                std::sort(moved.begin(), moved.end());
                if (moved == cells)
                    shifts.emplace_back(dy, dx);
            }
            // The same counts in another arrangement; an older board in the bucket may still
            // match.
            if (shifts.empty())
                continue;
            // Orders shifts by the larger of the two distances, then by their sum, then by the
            // signed steps so that a tie has one fixed winner. Pairs hold dy first. On side 20,
            // (1, 1) has a larger distance of 1 and (11, 11), a step of -9 each way, one of 9, so
            // (1, 1) comes first.
            auto steps = [n](const std::pair<int, int>& s) {
                const int y = std::abs(shortStep(s.first, n)), x = std::abs(shortStep(s.second, n));
                return std::tuple(std::max(x, y), x + y, shortStep(s.first, n),
                                  shortStep(s.second, n));
            };
            const auto best =
                *std::min_element(shifts.begin(), shifts.end(),
                                  [&](auto& a, auto& b) { return steps(a) < steps(b); });
            // The pair is (dy, dx) while the result takes dx before dy, hence second before first.
            ReferenceEnding r{RunEnding::Cycle, s, t - s, shortStep(best.second, n),
                              shortStep(best.first, n)};
            // The shift is tested first, so a board that moves every single generation would be a
            // shift of period 1 and not still.
            if (r.dx != 0 || r.dy != 0)
                r.ending = RunEnding::Shift;
            else if (r.period == 1)
                r.ending = RunEnding::Still;
            return r;
        }
        // Stored only after the search, otherwise the board would match itself with a period of 0.
        bucket.push_back(t);
        history.push_back(std::move(cells));
        step(grids);
    }
    return {};
}

// The count of generations is left out because the plain search does not give one.
void expectLikeReference(const RunAnalysis& got, const ReferenceEnding& want)
{
    EXPECT_EQ(int(got.ending), int(want.ending));
    EXPECT_EQ(got.since, want.since);
    EXPECT_EQ(got.period, want.period);
    EXPECT_EQ(got.dx, want.dx);
    EXPECT_EQ(got.dy, want.dy);
}

TEST(RunAnalysis, RPentominoOn60FindsItsConfirmedCycle)
{
    const Grids start = boardOf(60, kRPentomino, 29, 29);
    const ReferenceEnding want = referenceAnalysis(start, 20000);
    // Without a repeat inside the bound both sides could agree on NoRepeat and the test would show
    // nothing about the cycle.
    ASSERT_NE(int(want.ending), int(RunEnding::NoRepeat));
    Grids grids = start;
    const RunAnalysis got = analyseRun(grids, 20000);
    expectLikeReference(got, want);
    EXPECT_EQ(got.generations, want.since + want.period);

    // The report holds on the boards themselves.
    Grids atSince = start;
    // Replays the start to `since` and then one period on, which checks the reported numbers
    // without relying on either search.
    for (std::int64_t g = 0; g < got.since; ++g)
        step(atSince);
    Grids atRepeat = atSince;
    for (std::int64_t g = 0; g < got.period; ++g)
        step(atRepeat);
    // The reported shift is signed while the board is moved by steps from 0 to 59, so -1 becomes
    // (-1 + 60) % 60 = 59.
    EXPECT_TRUE(movedEquals(boardBitsOf(atSince), boardBitsOf(atRepeat), (got.dx + 60) % 60,
                            (got.dy + 60) % 60));
}

TEST(RunAnalysis, RandomBoardsAgreeWithThePlainSearch)
{
    // The fixed seed gives the same 60 boards on every run, so the board number and side in the
    // trace are enough to find a failing one again.
    std::mt19937 random(11);
    for (int i = 0; i < 60; ++i) {
        // Sides run from 4 to 40. Grids is constructed with its highest index, side - 1, not with
        // the side.
        const int side = 4 + int(random() % 37);
        Grids start(static_cast<std::int16_t>(side - 1));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (random() % 100 < 30)
                    start.setBoard(x, y, 1);
        SCOPED_TRACE("board " + std::to_string(i) + " side " + std::to_string(side));
        // Both searches get the same bound, so a board that has not repeated by then must come out
        // as NoRepeat from both.
        const ReferenceEnding want = referenceAnalysis(start, 5000);
        Grids grids = start;
        expectLikeReference(analyseRun(grids, 5000), want);
    }
}

// A quarter turn clockwise of rows drawn as text.
std::vector<std::string> turned(const std::vector<std::string>& rows)
{
    // The result has one row per old column, so the rows must not be empty and none may be longer
    // than the first. A cell in old row y lands in column height - 1 - y: the top row of the 5 by
    // 4 spaceship becomes the right column, 3, of a picture 4 wide and 5 high.
    std::vector<std::string> result(rows.front().size(), std::string(rows.size(), '.'));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            result[x][rows.size() - 1 - y] = rows[y][x];
    return result;
}

TEST(RunAnalysis, SpaceshipsInEveryDirectionAgreeWithThePlainSearch)
{
    const std::vector<std::string> lwss = {".O..O", "O....", "O...O", "OOOO."};
    std::mt19937 random(3);
    for (const auto& ship : {kGlider, lwss}) {
        std::vector<std::string> rows = ship;
        for (int turn = 0; turn < 4; ++turn, rows = turned(rows))
            for (int side : {9, 16, 33}) {
                SCOPED_TRACE(std::to_string(rows.front().size()) + " wide, turn " +
                             std::to_string(turn) + ", side " + std::to_string(side));
                // The ship may be placed across an edge, so the shift also has to be found when
                // its cells wrap.
                const Grids start = boardOf(side, rows, int(random() % side), int(random() % side));
                const ReferenceEnding want = referenceAnalysis(start, 1000);
                // Checks the plain search itself too: agreement alone would also pass if both
                // missed the shift.
                EXPECT_EQ(int(want.ending), int(RunEnding::Shift));
                Grids grids = start;
                expectLikeReference(analyseRun(grids, 1000), want);
            }
    }
}

TEST(RunAnalysis, ThinnedMemoryStillFindsTheExactEnding)
{
    struct Case {
        const char* name;
        Grids board;
    };
    // clang-format off
    const Case cases[] = {
        {"glider on 60", boardOf(60, kGlider, 20, 30)},
        {"R-pentomino on 60", boardOf(60, kRPentomino, 29, 29)},
        {"tromino", boardOf(6, {"OO", "O."}, 2, 2)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids full = c.board;
        const RunAnalysis want = analyseRun(full, 20000);
        // A capacity of 1 forces thinning at once, while 16 lets a short run such as the glider's
        // finish before the memory is full.
        for (std::size_t capacity : {1u, 2u, 3u, 16u}) {
            SCOPED_TRACE(capacity);
            Grids grids = c.board;
            const RunAnalysis got = analyseRun(grids, 20000, capacity);
            EXPECT_EQ(int(got.ending), int(want.ending));
            EXPECT_EQ(got.since, want.since);
            EXPECT_EQ(got.period, want.period);
            EXPECT_EQ(got.dx, want.dx);
            EXPECT_EQ(got.dy, want.dy);
            // Only the stopping point may differ. When the generation that first repeats has been
            // dropped from the memory, the repeat is noticed later, but since, period and shift
            // must still be the exact ones.
            EXPECT_GE(got.generations, want.generations);
        }
    }
}

TEST(RunAnalysis, SymmetricBoardReportsTheShortestShift)
{
    // Two gliders half a board apart: the board also equals itself moved by (10, 10).
    Grids grids = boardOf(20, kGlider, 2, 2);
    // Draws the second glider with its corner at (12, 12), 10 cells from the first each way.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (kGlider[y][x] == 'O')
                grids.setBoard(12 + x, 12 + y, 1);
    // After 4 generations both (1, 1) and (11, 11) map the start onto the board. The second is
    // (-9, -9) the short way round, so (1, 1) has to be reported.
    expectAnalysis(analyseRun(grids, 100), {RunEnding::Shift, 0, 4, 1, 1, 4});
}

TEST(RunAnalysis, OnThePlaneOnlyARepeatInPlaceCounts)
{
    // A glider or a spaceship away from the edges is a moved copy of itself after 4 generations: a
    // shift on the torus, no repeat on the plane, whose edges make the copy go on differently (the
    // spaceship keeps its rows, so their hash alone does not tell it moved). A blinker repeats in
    // place on both.
    const std::vector<std::string> kLwss = {".O..O", "O....", "O...O", "OOOO."};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Topology topology;
        Expected expected;
    };
    // clang-format off
    const Case cases[] = {
        {"glider on the torus", kGlider, Topology::Torus, {RunEnding::Shift, 0, 4, 1, 1, 4}},
        {"glider on the plane", kGlider, Topology::Plane, {RunEnding::NoRepeat, 0, 0, 0, 0, 4}},
        {"spaceship along its rows on the torus", kLwss, Topology::Torus, {RunEnding::Shift, 0, 4, -2, 0, 4}},
        {"spaceship along its rows on the plane", kLwss, Topology::Plane, {RunEnding::NoRepeat, 0, 0, 0, 0, 4}},
        {"blinker on the plane", {"OOO"}, Topology::Plane, {RunEnding::Cycle, 0, 2, 0, 0, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids grids = boardOf(16, c.rows, 6, 6);
        Rule rule;
        rule.topology = c.topology;
        grids.setRule(rule);
        // The bound is exactly one period of the glider and the spaceship, so their moved copy is
        // the last board looked at. On the plane it has to be passed over, leaving NoRepeat at
        // generation 4.
        expectAnalysis(analyseRun(grids, 4), c.expected);
    }
}

TEST(TranslationHash, SameForMovedBoardsAndFindsTheShift)
{
    std::mt19937 random(5);
    for (int side : {1, 2, 7, 64, 65, 100}) {
        SCOPED_TRACE(side);
        Grids board(static_cast<std::int16_t>(side - 1));
        // About a quarter of the cells live and a few 3s among the rest, so the hash and the
        // comparison have to carry digits along with live cells.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                board.setBoard(x, y, random() % 4 == 0 ? 1 : random() % 50 == 0 ? 3 : 0);
        const BoardBits original = boardBitsOf(board);
        const TranslationFrame originalFrame(original);
        for (const auto& [dx, dy] :
             {std::pair{0, 0}, {1, 0}, {0, 1}, {side - 1, 3 % side}, {side / 2, side / 3}}) {
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
            Grids moved(static_cast<std::int16_t>(side - 1));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    moved.setBoard((x + dx) % side, (y + dy) % side, board.board(x, y));
            const BoardBits bits = boardBitsOf(moved);
            const TranslationFrame frame(bits);
            EXPECT_EQ(frame.hash(), originalFrame.hash());
            // Confirms that the pair really is a moved copy before the search for its shift is
            // judged.
            ASSERT_TRUE(movedEquals(original, bits, dx, dy));
            const std::optional<BoardShift> shift =
                movedShift(original, originalFrame, bits, frame);
            ASSERT_TRUE(shift.has_value());
            // A small board can be symmetric, so several shifts may fit; the one found only has to
            // map the original onto the moved board.
            EXPECT_TRUE(movedEquals(original, bits, shift->dx, shift->dy));
            if (side >= 64) {  // boards this large and random have no symmetry: the shift made
                EXPECT_EQ(shift->dx, dx);
                EXPECT_EQ(shift->dy, dy);
            }
        }
    }
}

// The pairs are near misses: a mirror image with the same row counts, two gliders 6 and then 7
// columns apart, and trominoes that differ only in the digit beside them.
TEST(TranslationHash, TellsDifferentBoardsApart)
{
    struct Case {
        const char* name;
        Grids a, b;
    };
    // clang-format off
    const Case cases[] = {
        {"glider and its mirror image", boardOf(10, kGlider), boardOf(10, {".O.", "O..", "OOO"})},
        {"two gliders at different distances", boardOf(20, {".O.....O.", "..O.....O", "OOO...OOO"}),
         boardOf(20, {".O......O.", "..O......O", "OOO....OOO"})},
        {"a 1 and a 2 in the same place", boardOf(5, {"OO", "O."}), boardOf(5, {"OO", "O2"})},
        {"a 2 and a 3 in the same place", boardOf(5, {"OO", "O2"}), boardOf(5, {"OO", "O3"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardBits a = boardBitsOf(c.a), b = boardBitsOf(c.b);
        const TranslationFrame frameA(a), frameB(b);
        EXPECT_NE(frameA.hash(), frameB.hash());
        // The comparison has to refuse the pair as well, not just the hash.
        EXPECT_FALSE(movedShift(a, frameA, b, frameB).has_value());
    }
}

// The board moved by (dx, dy) around the torus.
Grids movedBoard(const Grids& board, int dx, int dy)
{
    const int side = board.side();
    // A second board is filled, since moving cells within one board would overwrite values not yet
    // read. Digits move along with live cells.
    Grids moved(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            moved.setBoard((x + dx) % side, (y + dy) % side, board.board(x, y));
    return moved;
}

TEST(RowHash, SameForEveryMoveOfABoard)
{
    std::mt19937 random(7);
    for (int side : {1, 7, 13, 64, 65}) {
        SCOPED_TRACE(side);
        Grids board(static_cast<std::int16_t>(side - 1));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                board.setBoard(x, y,
                               random() % 3 == 0    ? 1
                               : random() % 20 == 0 ? Cell(2 + random() % 8)
                                                    : 0);
        // The hash of the unmoved board is the one value that all moves below must give. About a
        // third of the cells live and some of the rest hold digits from 2 to 9.
        const std::uint64_t hash = rowHash(boardBitsOf(board));
        // Every shift on the small boards; on the large ones every step along each line and a few
        // diagonal ones.
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx)
                if (side < 20 || dx == 0 || dy == 0 || dx == dy) {
                    // Side 13 tries all 169 moves. Side 64 tries 190 of its 4096: 64 with dx 0, 63
                    // more with dy 0 and 63 more on the diagonal.
                    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
                    const Grids moved = movedBoard(board, dx, dy);
                    ASSERT_EQ(rowHash(boardBitsOf(moved)), hash);
                }
        BandWorkers workers(3);
        // Sharing the work among several workers must not change the hash, or values from the two
        // ways could not be compared.
        EXPECT_EQ(rowHash(boardBitsOf(board), &workers), hash);
    }
}

TEST(RowHash, TellsDifferentBoardsApart)
{
    // clang-format off
    const std::vector<std::vector<std::string>> boards = {
        kGlider,
        {".O.", "O..", "OOO"},                            // its mirror image
        {"O.O", ".OO", ".O."},                            // its next phase
        kRPentomino,
        {"OO", "OO"},                                     // block
        {".OO.", "O..O", ".OO."},                         // beehive
        {"OOO"},                                          // blinker, lying
        {"O", "O", "O"},                                  // and standing
        {"OO", "O2"},                                     // a 2 beside a tromino
        {"OO", "O3"},                                     // a 3 instead
        {".O.", "..O", "OOO", "...", "...", "OO."},       // a glider above a domino
        {".O.", "..O", "OOO", "...", "...", "...", "OO."},  // one row further down
    };
    // clang-format on
    std::map<std::uint64_t, std::size_t> seen;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        const Grids board = boardOf(12, boards[i], 3, 2);
        // emplace leaves an existing entry alone, so on a clash `at` still points to the earlier
        // board and the message can name it.
        const auto [at, fresh] = seen.emplace(rowHash(boardBitsOf(board)), i);
        EXPECT_TRUE(fresh) << "the same hash as board " << at->second;
    }
}

// Unlike rowHash, these hashes depend on where the board lies, which is what tells a repeat in
// place from a moved copy.
TEST(PlacedHashes, SameForEqualBoardsAndTellMovesApart)
{
    const Grids board = boardOf(16, kRPentomino, 5, 6);
    const Grids same = boardOf(16, kRPentomino, 5, 6);
    const BoardBits bits = boardBitsOf(board);
    EXPECT_EQ(placedRowHash(boardBitsOf(same)), placedRowHash(bits));
    EXPECT_EQ(TranslationFrame(boardBitsOf(same)).placedHash(),
              TranslationFrame(bits).placedHash());
    BandWorkers workers(3);
    EXPECT_EQ(placedRowHash(bits, &workers), placedRowHash(bits));
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {3, 2}, {15, 15}}) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        const Grids movedGrids = movedBoard(board, dx, dy);
        const BoardBits moved = boardBitsOf(movedGrids);
        // A move along the rows leaves each row in its place, so a changed placedRowHash is asked
        // for only when dy is not 0. The placed hash of the frame has to change for (1, 0) too.
        if (dy != 0) {
            EXPECT_NE(placedRowHash(moved), placedRowHash(bits));
        }
        EXPECT_NE(TranslationFrame(moved).placedHash(), TranslationFrame(bits).placedHash());
    }
}

TEST(RunAnalysis, BoardsOnlyTheFullHashTellsApartAgreeWithThePlainSearch)
{
    // A spaceship travelling alone in its rows beside a still life: every board of the same phase
    // has the same row hash until the ship comes round to where it started.
    const std::vector<std::string> lwssAndBlock = {".O..O", "O....", "O...O", "OOOO.", ".....",
                                                   ".....", ".....", ".....", "...OO", "...OO"};
    const Grids start = boardOf(30, lwssAndBlock, 10, 5);
    const ReferenceEnding want = referenceAnalysis(start, 1000);
    // The ship moves 2 cells left every 4 generations, so on side 30 it is back after 15 periods,
    // 60 generations. The block stands still, so no shift maps the whole board onto itself before
    // that, and the ending is a cycle.
    ASSERT_EQ(int(want.ending), int(RunEnding::Cycle));
    // The small capacities thin the memory during those 60 generations, so the false matches of
    // the row hash are met with a thinned memory as well.
    for (std::size_t capacity : {StateMemory::kDefaultCapacity, std::size_t{5}, std::size_t{16}}) {
        SCOPED_TRACE(capacity);
        Grids grids = start;
        expectLikeReference(analyseRun(grids, 1000, capacity), want);
    }
}

TEST(StateMemory, RemembersAndThins)
{
    // The capacity counts generations, not different hashes: the two entries for 7 take two of the
    // four places.
    StateMemory memory(4);
    memory.remember(7, 0);
    memory.remember(9, 1);
    memory.remember(7, 2);  // the same hash again: both kept
    memory.remember(5, 3);
    EXPECT_EQ(memory.generationsWith(7), (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(memory.generationsWith(9), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(memory.generationsWith(8).empty());
    EXPECT_EQ(memory.stride(), 1);

    memory.remember(11, 4);  // full: only even generations stay, and 4 joins them
    EXPECT_EQ(memory.stride(), 2);
    // Of generations 0 to 3 the even ones, 0 and 2, remain; with 4 that makes three.
    EXPECT_EQ(memory.size(), 3u);
    EXPECT_EQ(memory.generationsWith(7), (std::vector<std::int64_t>{0, 2}));
    EXPECT_TRUE(memory.generationsWith(9).empty());
    EXPECT_EQ(memory.generationsWith(11), (std::vector<std::int64_t>{4}));
    memory.remember(13, 5);  // odd: not remembered
    EXPECT_TRUE(memory.generationsWith(13).empty());
}

TEST(StateMemory, KeepsEveryGenerationThroughGrowingAndThinning)
{
    // Far more than the first table holds, and past the capacity, with many generations per hash.
    StateMemory memory(3000);
    constexpr std::int64_t kGenerations = 7000;
    for (std::int64_t g = 0; g < kGenerations; ++g)
        memory.remember(std::uint64_t(g % 97), g);
    // The memory fills at 3000 generations and keeps every second one, 1500. It is full again at
    // generation 6000 and keeps every fourth, so the stride ends at 4.
    EXPECT_EQ(memory.stride(), 4);
    for (std::uint64_t hash : {0u, 1u, 96u}) {
        SCOPED_TRACE(hash);
        std::vector<std::int64_t> want;
        // Builds the expected list from the rule alone: the right hash and a multiple of the
        // stride, in ascending order.
        for (std::int64_t g = 0; g < kGenerations; ++g)
            if (std::uint64_t(g % 97) == hash && g % 4 == 0)
                want.push_back(g);
        EXPECT_EQ(memory.generationsWith(hash), want);
    }
    // The multiples of 4 from 0 to 6996 are 1750, which is 7000 / 4.
    EXPECT_EQ(memory.size(), std::size_t(kGenerations / 4));
}

// RunAnalysis is filled with generations straight after the ending, unlike Expected above. In the
// JSON, speed is null except for a shift; period, dx and dy are null when the board died or did
// not repeat; since is null only without a repeat.
TEST(RunAnalysisReport, TextAndJson)
{
    struct Case {
        const char* name;
        RunAnalysis analysis;
        std::string speed, text, json;
    };
    // clang-format off
    const Case cases[] = {
        {"shift", {RunEnding::Shift, 4, 0, 4, 1, 1, 5, 5, 5}, "c/4",
         "世代 0 から 4 世代ごとに (1, 1) ずれて進みます（速さ c/4）。世代 4、生存セル 5（最多 5、最少 5）",
         R"({"ending":"shift","generations":4,"since":0,"period":4,"dx":1,"dy":1,"speed":"c/4","live":5,"liveHighest":5,"liveLowest":5})"},
        {"orthogonal shift", {RunEnding::Shift, 4, 0, 4, -2, 0, 9, 12, 9}, "c/2",
         "世代 0 から 4 世代ごとに (-2, 0) ずれて進みます（速さ c/2）。世代 4、生存セル 9（最多 12、最少 9）",
         R"({"ending":"shift","generations":4,"since":0,"period":4,"dx":-2,"dy":0,"speed":"c/2","live":9,"liveHighest":12,"liveLowest":9})"},
        {"cycle", {RunEnding::Cycle, 1371, 1369, 2, 0, 0, 129, 279, 5}, "0",
         "世代 1369 から周期 2 で繰り返しています。世代 1371、生存セル 129（最多 279、最少 5）",
         R"({"ending":"cycle","generations":1371,"since":1369,"period":2,"dx":0,"dy":0,"speed":null,"live":129,"liveHighest":279,"liveLowest":5})"},
        {"still", {RunEnding::Still, 2, 1, 1, 0, 0, 4, 4, 3}, "0",
         "世代 1 から静止しています。世代 2、生存セル 4（最多 4、最少 3）",
         R"({"ending":"still","generations":2,"since":1,"period":1,"dx":0,"dy":0,"speed":null,"live":4,"liveHighest":4,"liveLowest":3})"},
        {"died out", {RunEnding::DiedOut, 1, 1, 0, 0, 0, 0, 2, 0}, "0",
         "世代 1 で全滅しました。世代 1、生存セル 0（最多 2、最少 0）",
         R"({"ending":"died-out","generations":1,"since":1,"period":null,"dx":null,"dy":null,"speed":null,"live":0,"liveHighest":2,"liveLowest":0})"},
        {"no repeat", {RunEnding::NoRepeat, 3, 0, 0, 0, 0, 5, 5, 5}, "0",
         "世代 3 までに繰り返しはありませんでした。世代 3、生存セル 5（最多 5、最少 5）",
         R"({"ending":"no-repeat","generations":3,"since":null,"period":null,"dx":null,"dy":null,"speed":null,"live":5,"liveHighest":5,"liveLowest":5})"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // speedText is asked only about shifts, the one ending whose text and JSON carry a speed.
        if (c.analysis.ending == RunEnding::Shift) {
            EXPECT_EQ(speedText(c.analysis), c.speed);
        }
        EXPECT_EQ(analysisText(c.analysis), c.text);
        EXPECT_EQ(analysisJson(c.analysis), c.json);
    }
}

TEST(RunAnalysisReport, SpeedsInLowestTerms)
{
    struct Case {
        int dx, dy;
        std::int64_t period;
        const char* speed;
    };
    // The speed is the larger of the two distances over the period, reduced: (2, 1) in 10 is 2/10,
    // so c/5, and (-4, 4) in 8 is 4/8, so c/2. A numerator of 1 is not written, nor is a
    // denominator of 1, as in plain c.
    const Case cases[] = {{1, 1, 4, "c/4"},  {2, 0, 4, "c/2"}, {0, -3, 7, "3c/7"},
                          {2, 1, 10, "c/5"}, {1, 0, 1, "c"},   {-4, 4, 8, "c/2"}};
    for (const Case& c : cases) {
        RunAnalysis a;
        a.ending = RunEnding::Shift;
        a.dx = c.dx;
        a.dy = c.dy;
        a.period = c.period;
        EXPECT_EQ(speedText(a), c.speed) << c.dx << "," << c.dy << "/" << c.period;
    }
}

}  // namespace
}  // namespace zellwerk
