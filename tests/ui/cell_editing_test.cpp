// SPDX-License-Identifier: GPL-3.0-or-later
// Which cell a pixel belongs to, and what each button does to a cell.
#include <gtest/gtest.h>

#include <limits>

#include "cell_editing.h"

namespace zellwerk {
namespace {

// A pixel of the surface and the cell it must give. The expected cells follow from (pixel - 4) /
// areaSize, cut towards zero, when the result is from 0 to boardMax; an areaSize below 2 gives no
// cell.
struct PixelCase {
    const char* name;
    std::int32_t x, y;
    int areaSize;
    int boardMax;
    std::optional<QPoint> cell;
};

class CellAtPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(CellAtPixelTest, TruncatingDivisionAndBounds)
{
    const PixelCase& c = GetParam();
    // Cutting towards zero gives cell 0 some pixels before its square: at 8 px, -3 gives -7 / 8 =
    // 0, but -4 gives -8 / 8 = -1 and so no cell. At the far end 483 gives 479 / 8 = 59, the last
    // cell, and 484 gives 60, which is past it.
    EXPECT_EQ(cellAtPixel(c.x, c.y, c.areaSize, c.boardMax), c.cell);
}

// Taking the margin of 4 from this value does not fit 32 bits. The case expects no cell, and not
// one found from a wrapped result.
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pixels, CellAtPixelTest,
    ::testing::Values(PixelCase{"Size8Origin", 0, 0, 8, 59, QPoint(0, 0)},
                      PixelCase{"Size8ThreeOutsideLeft", -3, 5, 8, 59, QPoint(0, 0)},
                      PixelCase{"Size8FourOutsideLeft", -4, 5, 8, 59, std::nullopt},
                      PixelCase{"Size8ThreeOutsideTop", 5, -3, 8, 59, QPoint(0, 0)},
                      PixelCase{"Size8LastPixelOfCell0", 11, 11, 8, 59, QPoint(0, 0)},
                      PixelCase{"Size8FirstPixelOfCell1", 12, 4, 8, 59, QPoint(1, 0)},
                      PixelCase{"Size8LastCell", 483, 483, 8, 59, QPoint(59, 59)},
                      PixelCase{"Size8RightMargin", 484, 100, 8, 59, std::nullopt},
                      PixelCase{"Size8BottomMargin", 100, 484, 8, 59, std::nullopt},
                      PixelCase{"Size4ColumnZeroIgnored", 0, 4, 4, 59, std::nullopt},
                      PixelCase{"Size4ColumnOneIsCell0", 1, 4, 4, 59, QPoint(0, 0)},
                      PixelCase{"Size4ColumnThreeIsCell0", 3, 4, 4, 59, QPoint(0, 0)},
                      PixelCase{"Size2MarginPixel3IsCell0", 3, 4, 2, 9, QPoint(0, 0)},
                      PixelCase{"Size2MarginPixel2Ignored", 2, 4, 2, 9, std::nullopt},
                      PixelCase{"Size30MarginPixel0IsCell0", 0, 0, 30, 9, QPoint(0, 0)},
                      PixelCase{"Size30FarLeft", -25, 0, 30, 9, QPoint(0, 0)},
                      PixelCase{"Size30FarLeftTooFar", -26, 0, 30, 9, std::nullopt},
                      PixelCase{"OneCellBoard", 6, 6, 8, 0, QPoint(0, 0)},
                      PixelCase{"HugeNegative", kMinInt, kMinInt, 8, 59, std::nullopt},
                      PixelCase{"HugePositive", kMaxInt, kMaxInt, 8, 59, std::nullopt},
                      PixelCase{"CellSizeOneNotEditable", 5, 5, 1, 59, std::nullopt},
                      PixelCase{"CellSizeZeroNotEditable", 5, 5, 0, 59, std::nullopt},
                      PixelCase{"CellSizeNegativeNotEditable", 5, 5, -8, 59, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ButtonCase {
    const char* name;
    Cell old;
    // A set of bits: 1 is left, 2 right and 4 middle. No bit, several bits or an unknown one give
    // no edit.
    int buttons;
    // Empty when the cell is left alone. That differs from an edit that writes the value already
    // there, as left does on a live cell.
    std::optional<Cell> value;
    int countChange;
};

class EditedValueTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(EditedValueTest, ButtonTable)
{
    const ButtonCase& c = GetParam();
    // Left gives 1 and right gives 0 whatever the cell held. Middle gives 1 - old, so 2 becomes -1
    // and -1 becomes 2.
    EXPECT_EQ(editedValue(c.old, c.buttons), c.value);
    // Without an edit the cell keeps its value, so the change in the count must come out as 0.
    const Cell after = c.value.value_or(c.old);
    // Only the value 1 counts as live: going from 2 to 1 adds one, and going from 2 to 0 takes
    // none away.
    EXPECT_EQ(liveCountChange(c.old, after), c.countChange);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Buttons, EditedValueTest,
    ::testing::Values(
        ButtonCase{"LeftOnDead", 0, 1, Cell{1}, 1}, ButtonCase{"LeftOnLive", 1, 1, Cell{1}, 0},
        ButtonCase{"RightOnLive", 1, 2, Cell{0}, -1}, ButtonCase{"RightOnDead", 0, 2, Cell{0}, 0},
        ButtonCase{"MiddleOnDead", 0, 4, Cell{1}, 1}, ButtonCase{"MiddleOnLive", 1, 4, Cell{0}, -1},
        // Values other than 0 and 1 only count as live when they become 1.
        ButtonCase{"LeftOnTwo", 2, 1, Cell{1}, 1}, ButtonCase{"RightOnTwo", 2, 2, Cell{0}, 0},
        ButtonCase{"MiddleOnTwo", 2, 4, Cell{-1}, 0},
        ButtonCase{"MiddleOnMinusOne", -1, 4, Cell{2}, 0},
        ButtonCase{"NoButton", 1, 0, std::nullopt, 0},
        ButtonCase{"LeftAndRight", 0, 3, std::nullopt, 0},
        ButtonCase{"LeftAndMiddle", 0, 5, std::nullopt, 0},
        ButtonCase{"RightAndMiddle", 1, 6, std::nullopt, 0},
        ButtonCase{"AllThree", 1, 7, std::nullopt, 0},
        ButtonCase{"UnknownBit", 0, 8, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
