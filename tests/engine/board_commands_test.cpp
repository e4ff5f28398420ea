// SPDX-License-Identifier: GPL-3.0-or-later
// Invert and Random: what they store and the count they make in the same pass.
#include <gtest/gtest.h>

#include <cmath>

#include "board_commands.h"

namespace zellwerk {
namespace {

// Checks invert and random fill on whole boards, and the mapping from a raw 64-bit draw to a cell.
// Each count a command returns is held against a hand-worked number or a fresh recount. The random
// fill is also replayed from an equally seeded generator, so the order and number of draws are
// fixed along with the values.
TEST(InvertBoard, EmptyBecomesFullAndTwiceRestores)
{
    Grids grids(59);
    EXPECT_EQ(invertBoard(grids), 3600);
    EXPECT_EQ(grids.countLive(), 3600);
    grids.setBoard(3, 4, 0);
    grids.setBoard(7, 8, 2);
    // Inverting stores 1 minus the value: the 3598 ones become 0, the 0 at (3, 4) becomes 1, and
    // the 2 becomes -1, which is not counted as live.
    EXPECT_EQ(invertBoard(grids), 1);
    EXPECT_EQ(grids.board(3, 4), 1);
    EXPECT_EQ(grids.board(7, 8), -1);
    EXPECT_EQ(grids.board(0, 0), 0);
    EXPECT_EQ(invertBoard(grids), 3598);
    EXPECT_EQ(grids.board(7, 8), 2);
}

TEST(RandomizeBoard, OneDrawPerCellInColumnOrder)
{
    Grids grids(9);
    std::mt19937_64 source(42);
    const std::int32_t count = randomizeBoard(grids, source);

    std::mt19937_64 replay(42);
    std::int32_t expectedCount = 0;
    for (int x = 0; x <= 9; ++x) {
        for (int y = 0; y <= 9; ++y) {
            const Cell expected = static_cast<Cell>(std::floor(uniformUnit(replay()) * 2));
            EXPECT_EQ(grids.board(x, y), expected) << x << ", " << y;
            expectedCount += expected;
        }
    }
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(count, grids.countLive());
    EXPECT_TRUE(source() == replay());  // exactly one draw per cell
}

TEST(RandomizeBoard, RoughlyHalfLiveAndOnlyZeroOrOne)
{
    Grids grids(199);
    // A digit left on the board has to be overwritten by the fill, not kept.
    grids.setBoard(1, 1, 5);
    std::mt19937_64 source(1);
    const std::int32_t count = randomizeBoard(grids, source);
    // Of 40000 cells about 20000 should be live; the margin of 1000 is ten standard deviations.
    EXPECT_GT(count, 19000);
    EXPECT_LT(count, 21000);
    EXPECT_EQ(count, grids.countLive());
    EXPECT_NE(grids.board(1, 1), 5);
}

struct UnitCase {
    const char* name;
    std::uint64_t draw;
    double value;
    Cell cell;
};

class UniformUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UniformUnitTest, DrawToUnitIntervalAndCell)
{
    const UnitCase& c = GetParam();
    // Exact comparison works because each expected value fits a double. The largest draw must stay
    // below 1.0, or doubling and flooring would give a cell of 2.
    EXPECT_EQ(uniformUnit(c.draw), c.value);
    EXPECT_EQ(static_cast<Cell>(std::floor(uniformUnit(c.draw) * 2)), c.cell);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Draws, UniformUnitTest,
    ::testing::Values(UnitCase{"Zero", 0, 0.0, 0},
                      UnitCase{"JustBelowHalf", (std::uint64_t{1} << 63) - 1, 0.5 - 0x1.0p-53, 0},
                      UnitCase{"Half", std::uint64_t{1} << 63, 0.5, 1},
                      UnitCase{"Largest", ~std::uint64_t{0}, 1.0 - 0x1.0p-53, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
