// SPDX-License-Identifier: GPL-3.0-or-later
// Rules other than Conway's and the bounded plane on hand-worked cells and on patterns whose
// behaviour is known: HighLife's replicator, Day & Night's symmetry, Seeds' growth, a glider at the
// plane's edge. Run against both the fast engine and the reference, so that the reference the
// randomized comparison trusts is itself checked.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cell_value.h"
#include "grids.h"
#include "reference_grids.h"
#include "rule.h"

namespace zellwerk {
namespace {

using test::CellValue;

Rule ruleOf(const char* text)
{
    const ParsedRule parsed = parseRule(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.rule;
}

template <class G>
void place(G& grids, const std::vector<CellValue>& cells)
{
    for (const CellValue& c : cells)
        grids.setBoard(c.x, c.y, c.value);
}

// The cells holding 1, as (x, y).
template <class G>
std::set<std::pair<int, int>> liveCells(const G& grids)
{
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            if (grids.board(x, y) == 1)
                cells.insert({x, y});
    return cells;
}

// The live cells of rows of 'o' and '.', placed with their top-left corner at (left, top).
std::set<std::pair<int, int>> shape(const std::vector<std::string>& rows, int left, int top)
{
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == 'o')
                cells.insert({left + x, top + y});
    return cells;
}

template <class G>
void placeShape(G& grids, const std::set<std::pair<int, int>>& cells)
{
    for (const auto& [x, y] : cells)
        grids.setBoard(x, y, 1);
}

template <class G>
void run(G& grids, int generations)
{
    for (int g = 0; g < generations; ++g) {
        grids.computeNext();
        grids.copyNext();
    }
}

template <class G>
class RuleStep : public ::testing::Test {
};

using Engines = ::testing::Types<Grids, ReferenceGrids>;
TYPED_TEST_SUITE(RuleStep, Engines);

// One generation on a 5-cell board by a rule, probed at chosen cells.
struct RuleCase {
    const char* name;
    const char* rule;
    std::vector<CellValue> board;
    std::vector<CellValue> expectedNext;
};

// The eight neighbours of (2, 2), the first `count` of them live.
std::vector<CellValue> around(int count, std::vector<CellValue> cells = {})
{
    const int positions[8][2] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
    for (int i = 0; i < count; ++i)
        cells.push_back({positions[i][0], positions[i][1], 1});
    return cells;
}

// clang-format off
const std::vector<RuleCase> kRuleCases = {
    {"HighLife: a dead cell with six live neighbours is born", "B36/S23", around(6), {{2, 2, 1}}},
    {"HighLife: a live cell with six live neighbours dies", "B36/S23",
     around(6, {{2, 2, 1}}), {{2, 2, 0}}},
    {"HighLife: a 2 with six live neighbours becomes 1", "B36/S23",
     around(6, {{2, 2, 2}}), {{2, 2, 1}}},
    {"Life without Death: a lone live cell survives", "B3/S012345678", {{2, 2, 1}}, {{2, 2, 1}}},
    {"Life without Death: a lone 7 keeps its value", "B3/S012345678", {{2, 2, 7}}, {{2, 2, 7}}},
    {"Seeds: a dead cell with two live neighbours is born", "B2/S", around(2), {{2, 2, 1}}},
    {"Seeds: a live cell with two live neighbours dies", "B2/S",
     around(2, {{2, 2, 1}}), {{2, 2, 0}}},
    {"Seeds: a 3 with two live neighbours becomes 1", "B2/S", around(2, {{2, 2, 3}}), {{2, 2, 1}}},
    {"Seeds: a 4 with three live neighbours becomes 0", "B2/S",
     around(3, {{2, 2, 4}}), {{2, 2, 0}}},
    {"Day & Night: a 6 with four live neighbours keeps its value", "B3678/S34678",
     around(4, {{2, 2, 6}}), {{2, 2, 6}}},
    {"Day & Night: a live cell with eight live neighbours survives", "B3678/S34678",
     around(8, {{2, 2, 1}}), {{2, 2, 1}}},
    {"Day & Night: a -5 with eight live neighbours becomes 1", "B3678/S34678",
     around(8, {{2, 2, -5}}), {{2, 2, 1}}},
    {"Diamoeba: a live cell with five live neighbours survives", "B35678/S5678",
     around(5, {{2, 2, 1}}), {{2, 2, 1}}},
    {"Diamoeba: a live cell with four live neighbours dies", "B35678/S5678",
     around(4, {{2, 2, 1}}), {{2, 2, 0}}},
    {"B0: every cell of an empty board is born", "B0/S8", {},
     {{0, 0, 1}, {2, 2, 1}, {4, 4, 1}, {4, 0, 1}}},
    {"B0: a live cell with eight live neighbours survives", "B0/S8",
     around(8, {{2, 2, 1}}), {{2, 2, 1}}},
    {"B0: a live cell with seven live neighbours dies", "B0/S8",
     around(7, {{2, 2, 1}}), {{2, 2, 0}}},
    {"B0/S0: a lone 9 is born rather than kept", "B0/S0", {{2, 2, 9}}, {{2, 2, 1}}},
    {"B1/S1: a 5 with one live neighbour becomes 1", "B1/S1", around(1, {{2, 2, 5}}),
     {{2, 2, 1}}},
    // The plane: no neighbour past the edges, and a birth at 0 stops at them.
    {"plane: wrapped cells above and to the left are no neighbours", "B3/S23:P",
     {{0, 4, 1}, {1, 4, 1}, {4, 4, 1}}, {{0, 0, 0}}},
    {"plane: a corner with three live neighbours on the board is born", "B3/S23:P",
     {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{0, 0, 1}}},
    {"plane: a 2 at the edge with wrapped neighbours only becomes 0", "B3/S23:P",
     {{0, 2, 2}, {4, 1, 1}, {4, 3, 1}}, {{0, 2, 0}}},
    {"plane: a blinker across the right edge dies", "B3/S23:P",
     {{4, 2, 1}, {0, 2, 1}, {1, 2, 1}}, {{0, 2, 0}, {4, 2, 0}, {0, 1, 0}, {0, 3, 0}}},
    {"plane: B0 gives every cell of an empty board life, corners included", "B0/S:P", {},
     {{0, 0, 1}, {4, 0, 1}, {0, 4, 1}, {4, 4, 1}, {2, 2, 1}}},
    {"torus under another rule: wrapped cells are neighbours", "B36/S23",
     {{0, 4, 1}, {1, 4, 1}, {4, 4, 1}, {4, 0, 1}, {4, 1, 1}, {1, 1, 1}}, {{0, 0, 1}}},
};
// clang-format on

TYPED_TEST(RuleStep, CellsByTheRule)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        TypeParam grids(4);
        grids.setRule(ruleOf(c.rule));
        place(grids, c.board);
        grids.computeNext();
        for (const CellValue& e : c.expectedNext)
            EXPECT_EQ(grids.nextBoard(e.x, e.y), e.value) << "at (" << e.x << ", " << e.y << ")";
    }
}

// HighLife's replicator: after 12 generations two copies of it stand on its diagonal, two cells
// up and left and two down and right, and nothing else.
TYPED_TEST(RuleStep, HighLifeReplicatorCopiesItself)
{
    const std::vector<std::string> replicator = {"..ooo", ".o..o", "o...o", "o..o.", "ooo.."};
    TypeParam grids(63);
    grids.setRule(ruleOf("B36/S23"));
    placeShape(grids, shape(replicator, 30, 30));
    run(grids, 12);
    std::set<std::pair<int, int>> copies = shape(replicator, 28, 28);
    copies.merge(shape(replicator, 32, 32));
    EXPECT_EQ(liveCells(grids), copies);
}

// Day & Night treats live and dead alike: inverting the board and stepping it gives the inverse
// of the stepped board, generation after generation.
TYPED_TEST(RuleStep, DayAndNightIsSymmetricUnderInversion)
{
    const int side = 40;
    TypeParam board(static_cast<std::int16_t>(side - 1));
    TypeParam inverse(static_cast<std::int16_t>(side - 1));
    board.setRule(ruleOf("B3678/S34678"));
    inverse.setRule(board.rule());
    std::mt19937 rng(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Cell cell = rng() % 2 == 0 ? Cell{1} : Cell{0};
            board.setBoard(x, y, cell);
            inverse.setBoard(x, y, Cell(1 - cell));
        }
    for (int g = 1; g <= 20; ++g) {
        board.computeNext();
        inverse.computeNext();
        board.copyNext();
        inverse.copyNext();
        ASSERT_EQ(board.countLive() + inverse.countLive(), side * side) << "generation " << g;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(inverse.board(x, y), 1 - board.board(x, y))
                    << "(" << x << ", " << y << ") at generation " << g;
    }
}

// Seeds: three cells in an L keep growing, every ten generations, far beyond themselves.
TYPED_TEST(RuleStep, SeedsPatternExplodes)
{
    TypeParam grids(199);
    grids.setRule(ruleOf("B2/S:P"));
    placeShape(grids, shape({"oo", "o."}, 100, 100));
    std::int32_t before = grids.countLive();
    for (int tens = 1; tens <= 3; ++tens) {
        run(grids, 10);
        EXPECT_GT(grids.countLive(), before) << "generation " << 10 * tens;
        before = grids.countLive();
    }
    EXPECT_GT(before, 300);
}

// A glider running down and right: on the torus it comes back to its start after 4 generations a
// cell; on the plane it runs into the corner and ends there as a block that no longer changes.
TYPED_TEST(RuleStep, GliderWrapsOnTheTorusAndStopsAtThePlanesEdge)
{
    const std::set<std::pair<int, int>> glider = shape({".o.", "..o", "ooo"}, 4, 4);
    const int side = 12;
    TypeParam torus(static_cast<std::int16_t>(side - 1));
    TypeParam plane(static_cast<std::int16_t>(side - 1));
    plane.setRule(ruleOf("B3/S23:P"));
    placeShape(torus, glider);
    placeShape(plane, glider);
    run(torus, 4 * side);
    run(plane, 4 * side);
    EXPECT_EQ(liveCells(torus), glider);
    EXPECT_EQ(liveCells(plane), shape({"oo", "oo"}, 10, 10));
    plane.computeNext();
    EXPECT_FALSE(plane.hasChanged());
}

}  // namespace
}  // namespace zellwerk
