// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the board's side for a pattern and putting the pattern onto the board.

#include <gtest/gtest.h>

#include "formats_boards.h"
#include "pattern_placement.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::patternOf;
using test::rowsOf;

// Checks that a pattern gets a board of the right side, lands where asked, and changes nothing
// when it is refused. chooseBoardSide takes a requested side first, then the torus side, then the
// larger of width and height, but at least 3. placePattern takes such a side, fills the Grids it
// is given and returns an error text that is empty on success. Boards are compared as row strings,
// and the last tests follow values other than dead and live through patterns and boards.
TEST(BoardSide, ChosenInOrder)
{
    struct Case {
        const char* name;
        Pattern pattern;
        int requested, torus, side;
    };
    // clang-format off
    const Case cases[] = {
        {"requested side wins over the torus", patternOf({"OOO"}), 50, 60, 50},
        {"torus side without a request", patternOf({"OOO"}), 0, 60, 60},
        {"wider than tall", Pattern(36, 9), 0, 0, 36},
        {"taller than wide", Pattern(4, 13), 0, 0, 13},
        {"at least 3", patternOf({"O"}), 0, 0, 3},
        {"empty pattern", Pattern(), 0, 0, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseBoardSide(c.pattern, c.requested, c.torus), c.side);
    }
}

// Without a corner the margins are halved and rounded down: a domino on side 5 gets (5 - 2) / 2 =
// 1 column on its left and (5 - 1) / 2 = 2 rows above. A given corner is column, then row, and
// cells past an edge come back in on the opposite side.
TEST(Placement, PutsThePatternWhereAsked)
{
    struct Case {
        const char* name;
        Pattern pattern;
        int side;
        std::optional<CellPoint> at;
        std::vector<std::string> board;
    };
    const Pattern domino = patternOf({"OO"});
    // clang-format off
    const Case cases[] = {
        {"centred, even margins", patternOf({"O"}), 3, std::nullopt, {"...", ".O.", "..."}},
        {"centred, margins rounded down", domino, 5, std::nullopt, {".....", ".....", ".OO..", ".....", "....."}},
        {"same size", patternOf({"O.", ".O"}), 2, std::nullopt, {"O.", ".O"}},
        {"top-left corner given", domino, 4, CellPoint{2, 3}, {"....", "....", "....", "..OO"}},
        {"past the right edge wraps", domino, 4, CellPoint{3, 0}, {"O..O", "....", "....", "...."}},
        {"past the bottom edge wraps", patternOf({"O", "O"}), 3, CellPoint{0, 2}, {"O..", "...", "O.."}},
        {"digits kept", patternOf({"2O"}), 3, CellPoint{0, 0}, {"2O.", "...", "..."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with ten cells per side, a size that no case asks for, so the comparison also
        // shows that placing resizes the board.
        Grids grids(9);
        ASSERT_EQ(placePattern(c.pattern, c.side, c.at, grids), "");
        EXPECT_EQ(rowsOf(grids), c.board);
    }
}

// Cells may wrap but the corner may not: on side 4 a corner has to lie in 0 to 3, so 4,0 is
// refused although 3,0 with a domino is fine. A pattern larger than the board is refused rather
// than wrapped over itself.
TEST(Placement, RefusalsLeaveTheBoardAlone)
{
    struct Case {
        const char* name;
        Pattern pattern;
        int side;
        std::optional<CellPoint> at;
        std::vector<std::string> fragments;
    };
    // clang-format off
    const Case cases[] = {
        {"wider than the board", Pattern(36, 9), 20, std::nullopt, {"幅 36", "高さ 9", "一辺 20"}},
        {"taller than the board", Pattern(3, 5), 4, CellPoint{0, 0}, {"幅 3", "高さ 5", "一辺 4"}},
        {"corner right of the board", patternOf({"O"}), 4, CellPoint{4, 0}, {"4,0", "一辺 4"}},
        {"corner below the board", patternOf({"O"}), 4, CellPoint{0, 9}, {"0,9"}},
        {"negative corner", patternOf({"O"}), 4, CellPoint{-1, 0}, {"-1,0"}},
        {"side 0", patternOf({}), 0, std::nullopt, {"一辺 0"}},
        {"side beyond the largest", patternOf({"O"}), 8193, std::nullopt, {"8193", "8192"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids grids = boardOf(5, {"O"});
        const std::string error = placePattern(c.pattern, c.side, c.at, grids);
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(error.find(fragment), std::string::npos) << error << "\nlacks: " << fragment;
        EXPECT_EQ(rowsOf(grids), rowsOf(boardOf(5, {"O"})));
    }
}

TEST(Placement, BoardAsPatternKeepsEveryValue)
{
    Grids grids = boardOf(3, {"O2.", "..9"});
    // Set directly, as a row string has one character per cell and cannot hold -3.
    grids.setBoard(0, 2, -3);
    const Pattern pattern = patternOfBoard(grids);
    ASSERT_EQ(pattern.width, 3);
    ASSERT_EQ(pattern.height, 3);
    EXPECT_EQ(pattern.at(1, 0), 2);
    EXPECT_EQ(pattern.at(2, 1), 9);
    EXPECT_EQ(pattern.at(0, 2), -3);
    EXPECT_EQ(pattern.at(0, 0), 1);
}

// Cells written over each other keep the last value, whether live (kept as bits) or another value
// (kept apart); a board placed as a whole lands as its pattern would.
TEST(Placement, OverwrittenCellsKeepTheLastValue)
{
    Pattern pattern(130, 3);
    // Covers x 60 to 129, up to the last column and across 64 and 128, where groups of 64 bits
    // would meet.
    pattern.setLiveRun(60, 1, 70);
    pattern.set(64, 1, 5);
    pattern.set(65, 1, 0);
    pattern.set(2, 2, 7);
    // The other direction from x 64: here a live cell replaces another value, so the 7 must not
    // survive.
    pattern.set(2, 2, 1);
    pattern.set(129, 0, -2);
    EXPECT_TRUE(pattern.cellsInside());
    EXPECT_FALSE(pattern.onlyDeadAndLive());
    for (int x = 0; x < 130; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pattern.at(x, 1), x == 64 ? 5 : x == 65 || x < 60 ? 0 : 1);
        EXPECT_EQ(pattern.at(x, 2), x == 2 ? 1 : 0);
        EXPECT_EQ(pattern.at(x, 0), x == 129 ? -2 : 0);
    }
    // Columns now end at 128, which leaves the cells written at x 129 outside.
    pattern.width = 129;
    EXPECT_FALSE(pattern.cellsInside());

    const Grids board = boardOf(5, {"O2...", "..9.O", ".O..."});
    // No corner centres the 5 x 5 board on side 7 with margins of 1. Corner 4,3 makes it wrap both
    // ways: columns 4 to 8 end at column 1, rows 3 to 7 at row 0.
    for (const std::optional<CellPoint>& at :
         {std::optional<CellPoint>(), std::optional<CellPoint>(CellPoint{4, 3})}) {
        Grids fromBoard, fromPattern;
        ASSERT_EQ(placeBoard(board, 7, at, fromBoard), "");
        ASSERT_EQ(placePattern(patternOfBoard(board), 7, at, fromPattern), "");
        EXPECT_EQ(rowsOf(fromBoard), rowsOf(fromPattern));
    }
}

}  // namespace
}  // namespace zellwerk
