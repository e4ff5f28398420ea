// SPDX-License-Identifier: GPL-3.0-or-later
// BoardImage: every board comes back exactly, in no more bytes than a bitmap of its live cells.
#include <gtest/gtest.h>

#include <random>

#include "board_image.h"
#include "cell_value.h"

namespace zellwerk {
namespace {

using test::CellValue;

// A board and the form its capture should take; cells lists x, y and value.
struct ImageCase {
    const char* name;
    int side;
    std::vector<CellValue> cells;
    double randomDensity = 0;  // cells set to 1 at random, after `cells`
    bool bitmap = false;       // the live cells are kept as a bitmap
};

Grids boardOf(const ImageCase& c)
{
    Grids grids(static_cast<std::int16_t>(c.side - 1));
    test::setCells(grids, c.cells);
    std::mt19937 random(7);
    std::bernoulli_distribution live(c.randomDensity);
    // Without a density the loop is skipped. Otherwise random cells are set to 1 over the listed
    // ones, so a listed value may be replaced; the tests compare with the finished board, not with
    // the list.
    for (int y = 0; y < c.side && c.randomDensity > 0; ++y)
        for (int x = 0; x < c.side; ++x)
            if (live(random))
                grids.setBoard(x, y, 1);
    return grids;
}

class BoardImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BoardImageTest, RestoresEveryCellWithinABitmapsBytes)
{
    const ImageCase& c = GetParam();
    const Grids original = boardOf(c);
    const BoardImage image = captureBoard(original);
    EXPECT_EQ(image.side, c.side);
    EXPECT_EQ(image.onesAsBitmap, c.bitmap);
    // One bit per cell, rounded up to whole bytes: 60 x 60 cells need 450 bytes, a single cell
    // needs 1.
    const std::size_t bitmapBytes = (std::size_t(c.side) * c.side + 7) / 8;
    EXPECT_LE(image.ones.size(), bitmapBytes);

    // Into a board holding other cells, which all go.
    Grids restored(static_cast<std::int16_t>(c.side - 1));
    // Fills a diagonal with ones and fives, so restoring has to clear live cells and other values
    // alike.
    for (int i = 0; i < c.side; ++i)
        restored.setBoard(i, c.side - 1 - i, static_cast<Cell>(i % 3 == 0 ? 1 : 5));
    ASSERT_TRUE(restoreBoard(image, restored));
    EXPECT_EQ(test::everyCell(restored), test::everyCell(original));
    EXPECT_EQ(captureBoard(restored), image) << "the same board gives the same bytes";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardImageTest,
    ::testing::Values(
        ImageCase{"EmptyBoard", 60, {}},
        ImageCase{"OneCellBoardLive", 1, {{0, 0, 1}}, 0, true},
        ImageCase{"CornersOfALargeBoard", 3000, {{0, 0, 1}, {2999, 0, 1}, {0, 2999, 1}, {2999, 2999, 1}}},
        ImageCase{"Glider", 60, {{1, 0, 1}, {2, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}}},
        ImageCase{"HalfAtRandom", 101, {}, 0.5, true},
        ImageCase{"FullBoard", 64, {}, 1.0, true},
        // Digits of a pattern file and the extremes of the cell type, beside live cells.
        ImageCase{"OtherValues",
                  40,
                  {{0, 0, 2}, {39, 39, 9}, {5, 5, -1}, {6, 5, 32767}, {7, 5, -32768}, {8, 5, 1}},
                  0.0},
        ImageCase{"OtherValuesAmongRandomCells", 50, {{3, 4, 7}, {40, 41, -3}}, 0.4, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BoardImage, SparseBoardTakesAFewBytesPerLiveCell)
{
    Grids grids(2999);
    // The last cell is (2871, 2277), still on the board, and no two coincide. The limit is thus
    // 400 bytes where a bitmap would take 1125000.
    for (int i = 0; i < 100; ++i)
        grids.setBoard(i * 29, i * 23, 1);
    const BoardImage image = captureBoard(grids);
    EXPECT_FALSE(image.onesAsBitmap);
    EXPECT_LE(image.bytes(), 100u * 4);
}

// A board of 10 cells a side is offered to one of 11. The refusal must come before any write, so
// the other board still has its own single live cell.
TEST(BoardImage, RefusesABoardOfAnotherSide)
{
    Grids small(9);
    small.setBoard(1, 1, 1);
    const BoardImage image = captureBoard(small);
    Grids other(10);
    other.setBoard(3, 3, 1);
    EXPECT_FALSE(restoreBoard(image, other));
    EXPECT_EQ(other.board(3, 3), 1);
    EXPECT_EQ(other.countLive(), 1);
}

}  // namespace
}  // namespace zellwerk
