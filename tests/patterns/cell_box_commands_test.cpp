// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on a rectangle of cells: each flip and quarter turn of a small asymmetric shape
// holding digits and a negative cell, on its own and on a board, the turned rectangle at the
// board's edge, clearing inside and outside, and the random fill.

#include <gtest/gtest.h>

#include "board_commands.h"
#include "cell_box_commands.h"
#include "case_names.h"
#include "format_text.h"
#include "formats_boards.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::patternOf;
using test::PrintTo;
using test::rowsOf;

// Three columns, two rows, no symmetry; '2' is a digit cell and '/' the value -1 ('0' - 1).
const std::vector<std::string> kShape = {"O.2", "3O/"};

struct TurnCase {
    const char* name;
    Turn turn;
    std::vector<std::string> turned;
};

// clang-format off
const TurnCase kTurns[] = {
    {"left to right", Turn::flipLeftRight, {"2.O", "/O3"}},
    {"upside down", Turn::flipUpDown, {"3O/", "O.2"}},
    {"clockwise", Turn::clockwise, {"3O", "O.", "/2"}},
    {"anticlockwise", Turn::anticlockwise, {"2/", ".O", "O3"}},
};
// clang-format on

TEST(TurnedPattern, EachTurnOfTheShape)
{
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.name);
        const Pattern turned = turnedPattern(patternOf(kShape), c.turn);
        EXPECT_EQ(rowsOf(turned), c.turned);
        EXPECT_TRUE(turned.cellsInside());
    }
}

// The shape at (2, 3) on an 8-cell board, a digit 7 at (2, 5) inside the turned rectangle only and
// two cells outside both: the box and the turned box are cleared, the turned cells written, the
// rest kept.
TEST(TurnBoxCells, TurnsTheBoxAboutItsCentreOnTheBoard)
{
    struct Case {
        const char* name;
        Turn turn;
        CellBox turnedBox;
        std::vector<std::string> board;
    };
    // clang-format off
    const Case cases[] = {
        {"left to right", Turn::flipLeftRight, {2, 3, 3, 2},
         {"O.......", "........", "........", "..2.O...", "../O3...", "..7.5...", "........", "........"}},
        {"upside down", Turn::flipUpDown, {2, 3, 3, 2},
         {"O.......", "........", "........", "..3O/...", "..O.2...", "..7.5...", "........", "........"}},
        {"clockwise", Turn::clockwise, {2, 3, 2, 3},
         {"O.......", "........", "........", "..3O....", "..O.....", "../25...", "........", "........"}},
        {"anticlockwise", Turn::anticlockwise, {2, 3, 2, 3},
         {"O.......", "........", "........", "..2/....", "...O....", "..O35...", "........", "........"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids grids = boardOf(8, kShape, 2, 3);
        grids.setBoard(0, 0, 1);
        grids.setBoard(2, 5, 7);
        grids.setBoard(4, 5, 5);
        EXPECT_EQ(turnBoxCells(grids, CellBox{2, 3, 3, 2}, c.turn), c.turnedBox);
        EXPECT_EQ(rowsOf(grids), c.board);
        EXPECT_EQ(grids.countLive(), 3);
    }
}

// A column of four at the left edge (a live cell over the digits 2, 3, 4) turns into a row reaching
// one cell past it: that cell is lost and the turned box is what stays on the board.
TEST(TurnBoxCells, ClipsAtTheBoardsEdge)
{
    struct Case {
        const char* name;
        Turn turn;
        CellBox turnedBox;
        std::vector<std::string> board;
    };
    // clang-format off
    const Case cases[] = {
        {"clockwise", Turn::clockwise, {0, 1, 3, 1}, {"......", "32O...", "......", "......", "......", "......"}},
        {"anticlockwise", Turn::anticlockwise, {0, 1, 3, 1}, {"......", "234...", "......", "......", "......", "......"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids grids = boardOf(6, {"O", "2", "3", "4"});
        EXPECT_EQ(turnBoxCells(grids, CellBox{0, 0, 1, 4}, c.turn), c.turnedBox);
        EXPECT_EQ(rowsOf(grids), c.board);
    }
}

// Turning a box and turning it back finds the same box, whatever the parity of its sides.
TEST(TurnedBox, TurningBackGivesTheBoxAgain)
{
    const CellBox boxes[] = {{2, 3, 3, 2}, {0, 0, 1, 4}, {5, 5, 4, 4}, {1, 2, 6, 1}};
    for (const CellBox& box : boxes) {
        SCOPED_TRACE(testing::Message()
                     << box.x << "," << box.y << " " << box.width << "x" << box.height);
        EXPECT_EQ(turnedBox(turnedBox(box, Turn::clockwise), Turn::anticlockwise), box);
        EXPECT_EQ(turnedBox(turnedBox(box, Turn::anticlockwise), Turn::clockwise), box);
        const CellBox half = turnedBox(turnedBox(box, Turn::clockwise), Turn::clockwise);
        EXPECT_EQ(half, box) << "half a turn keeps the box";
    }
}

TEST(ClippedToBoard, KeepsThePartOnTheBoard)
{
    struct Case {
        const char* name;
        CellBox box, clipped;
    };
    // clang-format off
    const Case cases[] = {
        {"inside", {1, 1, 3, 3}, {1, 1, 3, 3}},
        {"past the left and top", {-2, -1, 4, 3}, {0, 0, 2, 2}},
        {"past the right and bottom", {4, 5, 4, 4}, {4, 5, 2, 1}},
        {"wholly off the board", {6, 0, 2, 2}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clippedToBoard(c.box, 6), c.clipped);
    }
}

TEST(ClearBox, InsideOrOutsideTheBox)
{
    const std::vector<std::string> rows = {"O2..", ".OO/", "3..O", "O..O"};
    Grids inside = boardOf(4, rows);
    clearBox(inside, CellBox{1, 1, 2, 2});
    EXPECT_EQ(rowsOf(inside), (std::vector<std::string>{"O2..", ".../", "3..O", "O..O"}));
    EXPECT_EQ(inside.countLive(), 4);

    Grids outside = boardOf(4, rows);
    clearOutsideBox(outside, CellBox{1, 0, 3, 2});
    EXPECT_EQ(rowsOf(outside), (std::vector<std::string>{".2..", ".OO/", "....", "...."}));
    EXPECT_EQ(outside.countLive(), 2);
}

// Filling a box draws as Random draws for the board: over the whole board the same cells, over a
// part only that part changes, its digits included.
TEST(RandomizeBox, DrawsAsRandomDoes)
{
    Grids whole = boardOf(9, {"2"});
    Grids board = boardOf(9, {"2"});
    std::mt19937_64 forBox(7), forBoard(7);
    randomizeBox(whole, CellBox{0, 0, 9, 9}, forBox);
    EXPECT_EQ(randomizeBoard(board, forBoard), whole.countLive());
    EXPECT_EQ(rowsOf(whole), rowsOf(board));

    Grids part = boardOf(9, {"5........", ".2"});
    std::mt19937_64 source(7);
    randomizeBox(part, CellBox{1, 1, 3, 2}, source);
    EXPECT_EQ(part.board(0, 0), 5);
    EXPECT_NE(part.board(1, 1), 2);
    int live = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const Cell value = part.board(x, y);
            const bool inBox = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            const bool kept = x == 0 && y == 0;
            EXPECT_TRUE(inBox ? value == 0 || value == 1 : value == (kept ? 5 : 0))
                << x << "," << y;
            live += value == 1;
        }
    EXPECT_GT(live, 0);
    EXPECT_EQ(part.countLive(), live);
}

// A format of dead and live cells alone refuses only the box's digits.
TEST(OnlyDeadAndLive, LooksInsideTheBox)
{
    const Grids grids = boardOf(5, {"O....", "...2."});
    EXPECT_EQ(onlyDeadAndLive(grids, CellBox{0, 0, 3, 5}, "RLE"), "");
    EXPECT_EQ(onlyDeadAndLive(grids, CellBox{2, 1, 2, 1}, "RLE"),
              "RLE に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (3, 1) は 2 です。");
}

}  // namespace
}  // namespace zellwerk
