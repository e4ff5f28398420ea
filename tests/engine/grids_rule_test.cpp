// SPDX-License-Identifier: GPL-3.0-or-later
// The rule and the grid operations on hand-worked cases, run against both the fast engine and the
// reference, so that the reference the randomized comparison trusts is itself checked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_value.h"
#include "grids.h"
#include "reference_grids.h"

namespace zellwerk {
namespace {

using test::CellValue;

template <class G>
void place(G& grids, const std::vector<CellValue>& cells)
{
    for (const CellValue& c : cells)
        grids.setBoard(c.x, c.y, c.value);
}

template <class G>
std::string boardText(const G& grids, bool next = false)
{
    std::string text;
    for (int y = 0; y < grids.side(); ++y) {
        for (int x = 0; x < grids.side(); ++x)
            text += std::to_string(next ? grids.nextBoard(x, y) : grids.board(x, y)) + " ";
        text += "\n";
    }
    return text;
}

template <class G>
class GridsRule : public ::testing::Test {
};

using Engines = ::testing::Types<Grids, ReferenceGrids>;
TYPED_TEST_SUITE(GridsRule, Engines);

// One generation on a small board, probed at chosen cells.
struct NeighbourCase {
    const char* name;
    int side;
    std::vector<CellValue> board;
    std::vector<CellValue> expectedNext;
};

// clang-format off
const std::vector<NeighbourCase> kNeighbourCases = {
    // The corner (0, 0) of a 5-cell board: its neighbours wrap to column 4 and row 4.
    {"corner: wrapped cells above are neighbours", 5,
     {{0, 4, 1}, {1, 4, 1}, {4, 4, 1}}, {{0, 0, 1}}},
    {"corner: wrapped cells to the left are neighbours", 5,
     {{4, 0, 1}, {4, 1, 1}, {4, 4, 1}}, {{0, 0, 1}}},
    {"corner: cells right and below are neighbours", 5,
     {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{0, 0, 1}}},
    {"corner: mixed wrapped and plain neighbours", 5,
     {{1, 4, 1}, {4, 1, 1}, {1, 1, 1}}, {{0, 0, 1}}},
    {"corner: cells two away are not neighbours", 5,
     {{2, 0, 1}, {0, 2, 1}, {3, 3, 1}, {2, 4, 1}, {4, 2, 1}}, {{0, 0, 0}}},
    {"corner: all eight neighbours live kill the cell", 5,
     {{0, 0, 1}, {0, 4, 1}, {1, 4, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {4, 1, 1}, {4, 0, 1},
      {4, 4, 1}},
     {{0, 0, 0}}},
    {"opposite corner sees (0, 0) and its row and column", 5,
     {{0, 0, 1}, {0, 3, 1}, {3, 0, 1}}, {{4, 4, 1}}},
    // A cell holding another value: kept with two, 1 with three, 0 otherwise.
    {"a 2 with one live neighbour becomes 0", 5, {{0, 0, 2}, {4, 4, 1}}, {{0, 0, 0}}},
    {"a 2 with two live neighbours stays 2", 5, {{0, 0, 2}, {4, 4, 1}, {1, 1, 1}}, {{0, 0, 2}}},
    {"a 2 with three live neighbours becomes 1", 5,
     {{0, 0, 2}, {4, 4, 1}, {1, 1, 1}, {0, 4, 1}}, {{0, 0, 1}}},
    {"a 2 with four live neighbours becomes 0", 5,
     {{0, 0, 2}, {4, 4, 1}, {1, 1, 1}, {0, 4, 1}, {1, 0, 1}}, {{0, 0, 0}}},
    {"a 9 with two live neighbours stays 9", 5, {{2, 2, 9}, {1, 2, 1}, {3, 2, 1}}, {{2, 2, 9}}},
    {"a negative value with two live neighbours is kept", 5,
     {{2, 2, -3}, {2, 1, 1}, {2, 3, 1}}, {{2, 2, -3}}},
    {"the lowest value with two live neighbours is kept", 5,
     {{2, 2, -32768}, {2, 1, 1}, {2, 3, 1}}, {{2, 2, -32768}}},
    {"a 2 is not a live neighbour and completes no birth", 5,
     {{1, 1, 2}, {1, 0, 1}, {0, 1, 1}}, {{0, 0, 0}, {1, 1, 2}}},
    // One cell per side: all eight positions are the cell itself.
    {"one cell: a live cell has eight neighbours and dies", 1, {{0, 0, 1}}, {{0, 0, 0}}},
    {"one cell: a dead cell stays dead", 1, {}, {{0, 0, 0}}},
    {"one cell: a 2 has no live neighbour and becomes 0", 1, {{0, 0, 2}}, {{0, 0, 0}}},
    // Two cells per side: the diagonal partner counts four times, the other two twice each.
    {"two cells: a lone live cell dies and its partners keep their value", 2,
     {{1, 1, 1}, {1, 0, 5}, {0, 1, 7}, {0, 0, 3}},
     {{1, 1, 0}, {1, 0, 5}, {0, 1, 7}, {0, 0, 0}}},
    {"two cells: a lone live cell leaves an empty board", 2, {{1, 1, 1}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
    {"two cells: a domino is still", 2, {{0, 0, 1}, {1, 0, 1}},
     {{0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}}},
    {"two cells: a full board dies", 2, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
    {"two cells: a diagonal pair dies", 2, {{0, 0, 1}, {1, 1, 1}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
};
// clang-format on

TYPED_TEST(GridsRule, NeighboursOnTheTorus)
{
    for (const NeighbourCase& c : kNeighbourCases) {
        SCOPED_TRACE(c.name);
        TypeParam grids(static_cast<std::int16_t>(c.side - 1));
        place(grids, c.board);
        grids.computeNext();
        for (const CellValue& e : c.expectedNext)
            EXPECT_EQ(grids.nextBoard(e.x, e.y), e.value) << "at (" << e.x << ", " << e.y << ")";
    }
}

// Known patterns: the classic rule on 0s and 1s.
TYPED_TEST(GridsRule, BlockIsStill)
{
    TypeParam grids(5);
    place(grids, {{2, 2, 1}, {3, 2, 1}, {2, 3, 1}, {3, 3, 1}});
    const std::string before = boardText(grids);
    grids.computeNext();
    EXPECT_FALSE(grids.hasChanged());
    EXPECT_EQ(boardText(grids, true), before);
    EXPECT_EQ(grids.copyNext(), 4);
    EXPECT_TRUE(grids.hasLife());
}

TYPED_TEST(GridsRule, BlinkerAlternatesAcrossTheEdge)
{
    TypeParam grids(4);
    const std::vector<CellValue> horizontal = {{4, 0, 1}, {0, 0, 1}, {1, 0, 1}};
    const std::vector<CellValue> vertical = {{0, 4, 1}, {0, 0, 1}, {0, 1, 1}};
    place(grids, horizontal);
    for (int generation = 1; generation <= 4; ++generation) {
        SCOPED_TRACE("generation " + std::to_string(generation));
        grids.computeNext();
        EXPECT_TRUE(grids.hasChanged());
        EXPECT_EQ(grids.copyNext(), 3);
        TypeParam expected(4);
        place(expected, generation % 2 == 1 ? vertical : horizontal);
        EXPECT_EQ(boardText(grids), boardText(expected));
    }
}

TYPED_TEST(GridsRule, GliderCrossesTheEdgesUnchanged)
{
    // A glider moves one cell right and one down every four generations; on an 8-cell torus it is
    // back where it started after 32, having crossed both edges.
    const int side = 8;
    const std::vector<CellValue> glider = {{1, 0, 1}, {2, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}};
    auto shifted = [&](int by) {
        TypeParam g(side - 1);
        for (const CellValue& c : glider)
            g.setBoard((c.x + 5 + by) % side, (c.y + 5 + by) % side, 1);
        return boardText(g);
    };
    TypeParam grids(side - 1);
    for (const CellValue& c : glider)
        grids.setBoard((c.x + 5) % side, (c.y + 5) % side, 1);
    for (int generation = 1; generation <= 32; ++generation) {
        grids.computeNext();
        ASSERT_TRUE(grids.hasChanged()) << "generation " << generation;
        ASSERT_EQ(grids.copyNext(), 5) << "generation " << generation;
        if (generation % 4 == 0) {
            ASSERT_EQ(boardText(grids), shifted(generation / 4)) << "generation " << generation;
        }
    }
}

TYPED_TEST(GridsRule, OnlyOtherValuesMeanNoLife)
{
    TypeParam grids(4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            grids.setBoard(x, y, 2);
    EXPECT_FALSE(grids.hasLife());
    EXPECT_EQ(grids.countLive(), 0);
    grids.computeNext();
    EXPECT_EQ(boardText(grids, true), boardText(TypeParam(4)));
    EXPECT_TRUE(grids.hasChanged());
    EXPECT_EQ(grids.copyNext(), 0);
    EXPECT_FALSE(grids.hasLife());
}

TYPED_TEST(GridsRule, CopyNextCountsOnlyOnes)
{
    // The 2 at (0, 0) has two live neighbours and is kept; both live cells are alone and die.
    TypeParam grids(4);
    place(grids, {{0, 0, 2}, {4, 4, 1}, {1, 1, 1}});
    grids.computeNext();
    EXPECT_TRUE(grids.hasChanged());
    EXPECT_EQ(grids.copyNext(), 0);
    EXPECT_FALSE(grids.hasLife());
    EXPECT_EQ(grids.countLive(), 0);
    EXPECT_EQ(grids.board(0, 0), 2);
    EXPECT_FALSE(grids.hasChanged()) << "after the copy both grids are equal";
}

TYPED_TEST(GridsRule, HasChangedSeesAnOtherValueTurningToZero)
{
    // Only the 7 changes: it has no live neighbour and becomes 0; the 1s are a still block.
    TypeParam grids(9);
    place(grids, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {4, 1, 7}});
    grids.computeNext();
    EXPECT_TRUE(grids.hasChanged());
    EXPECT_EQ(grids.nextBoard(4, 1), 0);
}

// Writing over a cell: the new value replaces whatever was there, whatever the kinds.
struct OverwriteCase {
    const char* name;
    Cell first;
    Cell second;
};

// clang-format off
const OverwriteCase kOverwriteCases[] = {
    {"other value by 1", 5, 1}, {"other value by 0", 5, 0},  {"other value by other", 5, -4},
    {"1 by other value", 1, 6}, {"1 by 0", 1, 0},            {"0 by other value", 0, 9},
    {"same other value", 3, 3}, {"lowest by highest", -32768, 32767},
};
// clang-format on

TYPED_TEST(GridsRule, OverwritingACell)
{
    for (const OverwriteCase& c : kOverwriteCases) {
        SCOPED_TRACE(c.name);
        // (2, 2) has exactly two live neighbours, so it keeps the second value through a generation.
        TypeParam grids(5);
        place(grids, {{1, 2, 1}, {3, 2, 1}, {2, 2, c.first}});
        grids.setBoard(2, 2, c.second);
        EXPECT_EQ(grids.board(2, 2), c.second);
        EXPECT_EQ(grids.countLive(), 2 + (c.second == 1 ? 1 : 0));
        grids.computeNext();
        EXPECT_EQ(grids.nextBoard(2, 2), c.second == 1 ? 1 : c.second);
        grids.copyNext();
        EXPECT_EQ(grids.board(2, 2), c.second);
    }
}

TYPED_TEST(GridsRule, ClearBoardLeavesNoValueBehind)
{
    TypeParam grids(5);
    place(grids, {{1, 2, 1}, {3, 2, 1}, {2, 2, 5}, {0, 0, -1}});
    grids.clearBoard();
    EXPECT_EQ(boardText(grids), boardText(TypeParam(5)));
    EXPECT_EQ(grids.countLive(), 0);
    EXPECT_FALSE(grids.hasLife());
    // A cleared 5 must not come back when its cell later has two live neighbours.
    place(grids, {{1, 2, 1}, {3, 2, 1}});
    grids.computeNext();
    EXPECT_EQ(grids.nextBoard(2, 2), 0);
}

TYPED_TEST(GridsRule, CreateEmptiesBothGrids)
{
    TypeParam grids(5);
    place(grids, {{1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {0, 0, 4}});
    grids.computeNext();
    grids.create(7);
    EXPECT_EQ(grids.side(), 8);
    EXPECT_EQ(grids.boardMax(), 7);
    EXPECT_EQ(boardText(grids), boardText(TypeParam(7)));
    EXPECT_EQ(boardText(grids, true), boardText(TypeParam(7)));
}

// Fresh grids before their first generation: nextBoard is all 0 (the fast engine has not made its
// planes yet), so hasChanged says whether the board holds anything, and copyNext empties the board.
struct FreshCase {
    const char* name;
    std::vector<CellValue> board;
    int resizedSide;  // 0: not resized after the writes
    bool changed;
};

// clang-format off
const std::vector<FreshCase> kFreshCases = {
    {"nothing written", {}, 0, false},
    {"live cells", {{1, 2, 1}, {2, 2, 1}, {3, 2, 1}}, 0, true},
    {"only an other value", {{2, 2, 7}}, 0, true},
    {"an other value written over by 0", {{2, 2, 7}, {2, 2, 0}}, 0, false},
    {"a live cell written over by 0", {{1, 1, 1}, {1, 1, 0}}, 0, false},
    {"resized, a live cell kept", {{1, 1, 1}}, 8, true},
    {"resized, an other value kept", {{1, 1, 4}}, 4, true},
    {"resized, every cell cut off", {{4, 4, 1}, {4, 3, 9}}, 4, false},
};
// clang-format on

TYPED_TEST(GridsRule, BeforeTheFirstGenerationNextBoardIsEmpty)
{
    for (const FreshCase& c : kFreshCases) {
        SCOPED_TRACE(c.name);
        TypeParam grids(4);
        place(grids, c.board);
        if (c.resizedSide > 0)
            grids.resizeBoard(static_cast<std::int16_t>(c.resizedSide - 1));
        const TypeParam empty(grids.boardMax());
        EXPECT_EQ(boardText(grids, true), boardText(empty));
        EXPECT_EQ(grids.hasChanged(), c.changed);
        EXPECT_EQ(grids.copyNext(), 0);
        EXPECT_EQ(boardText(grids), boardText(empty));
        EXPECT_FALSE(grids.hasChanged());
        // The grids step on as usual afterwards: a blinker turns (on every side from 4).
        place(grids, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}});
        grids.computeNext();
        EXPECT_TRUE(grids.hasChanged());
        EXPECT_EQ(grids.copyNext(), 3);
        EXPECT_EQ(grids.board(1, 0), 1);
        EXPECT_EQ(grids.board(1, 2), 1);
    }
}

// resizeBoard keeps the overlap anchored at (0, 0): after a series of sides, a cell keeps its first
// value exactly when it lies within every side of the series.
struct ResizeCase {
    const char* name;
    std::vector<int> sides;
};

// clang-format off
const std::vector<ResizeCase> kResizeCases = {
    {"grow 60 to 100", {60, 100}},
    {"shrink 60 to 30", {60, 30}},
    {"shrink 60 to 30 and grow back", {60, 30, 60}},
    {"same size", {60, 60}},
    {"down to one cell and back", {60, 1, 60}},
    {"across word boundaries", {63, 64, 65, 200, 127}},
    {"grow from two cells", {2, 3, 5}},
};
// clang-format on

// A fixed pattern with live cells, 2 to 9 and negatives, dense enough to give births.
Cell patternValue(int x, int y)
{
    const int v = (x * 7 + y * 13 + x * y) % 17;
    if (v < 7)
        return v % 2 == 0 ? Cell{0} : Cell{1};
    if (v < 11)
        return 1;
    return v == 11 ? Cell{-2} : static_cast<Cell>(v - 8);
}

TYPED_TEST(GridsRule, ResizeKeepsTheOverlap)
{
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.name);
        TypeParam grids(static_cast<std::int16_t>(c.sides.front() - 1));
        for (int y = 0; y < c.sides.front(); ++y)
            for (int x = 0; x < c.sides.front(); ++x)
                grids.setBoard(x, y, patternValue(x, y));
        int kept = c.sides.front();
        for (std::size_t i = 1; i < c.sides.size(); ++i) {
            grids.computeNext();  // so that nextBoard holds something the resize must clear
            grids.resizeBoard(static_cast<std::int16_t>(c.sides[i] - 1));
            kept = std::min(kept, c.sides[i]);
        }
        const int side = c.sides.back();
        ASSERT_EQ(grids.side(), side);
        std::int32_t live = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Cell expected = x < kept && y < kept ? patternValue(x, y) : Cell{0};
                ASSERT_EQ(grids.board(x, y), expected) << "at (" << x << ", " << y << ")";
                ASSERT_EQ(grids.nextBoard(x, y), 0) << "at (" << x << ", " << y << ")";
                live += expected == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(grids.countLive(), live);
        EXPECT_EQ(grids.hasLife(), live > 0);
    }
}

}  // namespace
}  // namespace zellwerk
