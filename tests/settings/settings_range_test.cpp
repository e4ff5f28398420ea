// SPDX-License-Identifier: GPL-3.0-or-later
// The range rule for values read from Config.ini.

#include <gtest/gtest.h>

#include <tuple>

#include "case_names.h"
#include "settings_range.h"

namespace zellwerk {
namespace {

using test::PrintTo;

// These tests check how settings are forced into usable limits, and the formula for the largest
// board at a given cell pitch. A case lists its values as Fields, stateWith turns them into an
// AppState, bringIntoRange changes that in place, and fieldsOf turns it back for comparison. The
// order here puts waitMs before autoChangeSize, unlike the order in the file, and the case tables
// depend on it.
struct Fields {
    int boardMax, areaSize, areaR, areaG, areaB, waitMs, autoChangeSize;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(const AppState& s)
{
    return {s.boardMax, s.areaSize, s.areaR, s.areaG, s.areaB, s.waitMs, s.autoChangeSize};
}

// The casts narrow to 16 bits, so a case has to stay within -32768 to 32767; a larger number would
// wrap before the range rule saw it.
AppState stateWith(const Fields& f)
{
    AppState s;
    s.boardMax = std::int16_t(f.boardMax);
    s.areaSize = std::int16_t(f.areaSize);
    s.areaR = std::int16_t(f.areaR);
    s.areaG = std::int16_t(f.areaG);
    s.areaB = std::int16_t(f.areaB);
    s.waitMs = std::int16_t(f.waitMs);
    s.autoChangeSize = std::int16_t(f.autoChangeSize);
    return s;
}

// Lets GoogleTest name the fields when a comparison fails.
void PrintTo(const Fields& f, std::ostream* out)
{
    *out << "{boardMax " << f.boardMax << ", areaSize " << f.areaSize << ", rgb " << f.areaR << "/"
         << f.areaG << "/" << f.areaB << ", wait " << f.waitMs << ", auto " << f.autoChangeSize
         << "}";
}

struct RangeCase {
    const char* name;
    Fields before;
    Fields after;
};

class BringIntoRange : public ::testing::TestWithParam<RangeCase> {};

// Pitch and board limit each other: a pitch of 32767 is lowered to 32759, which leaves room for
// one cell, so boardMax 59 drops to 0. autoChangeSize has no range, and -7 passes through.
TEST_P(BringIntoRange, ClampsEachValueToNearestUsable)
{
    AppState state = stateWith(GetParam().before);
    bringIntoRange(state);
    EXPECT_EQ(fieldsOf(state), GetParam().after);
    // boardMax is the last index, so the board has one cell more. The sum is computed in int and
    // cannot wrap at 16 bits. At pitch 8 the limit 4093 gives 4094 * 8 = 32752 before the margins.
    const int extent = (state.boardMax + 1) * state.areaSize + kBoardMargins;
    EXPECT_LE(extent, kMaxPixelExtent);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BringIntoRange,
    ::testing::Values(
        RangeCase{"DefaultsUnchanged", {59, 8, 0, 192, 0, 500, 0}, {59, 8, 0, 192, 0, 500, 0}},
        RangeCase{"DialogLimitsUnchanged", {199, 30, 255, 255, 255, 5000, 1}, {199, 30, 255, 255, 255, 5000, 1}},
        RangeCase{"LowerLimitsUnchanged", {0, 2, 0, 0, 0, 10, 0}, {0, 2, 0, 0, 0, 10, 0}},
        RangeCase{"NoCellGivesOneCell", {-1, 8, 0, 192, 0, 500, 0}, {0, 8, 0, 192, 0, 500, 0}},
        RangeCase{"NegativeSize", {-32768, 8, 0, 192, 0, 500, 0}, {0, 8, 0, 192, 0, 500, 0}},
        RangeCase{"BoardWiderThanExtent", {32767, 8, 0, 192, 0, 500, 0}, {4093, 8, 0, 192, 0, 500, 0}},
        RangeCase{"LargestBoardAtPitchThirty", {1091, 30, 0, 192, 0, 500, 0}, {1090, 30, 0, 192, 0, 500, 0}},
        RangeCase{"AreaSizeOne", {59, 1, 0, 192, 0, 500, 0}, {59, 2, 0, 192, 0, 500, 0}},
        RangeCase{"AreaSizeZero", {59, 0, 0, 192, 0, 500, 0}, {59, 2, 0, 192, 0, 500, 0}},
        RangeCase{"AreaSizeNegative", {59, -300, 0, 192, 0, 500, 0}, {59, 2, 0, 192, 0, 500, 0}},
        RangeCase{"AreaSizeOneCellWide", {59, 32759, 0, 192, 0, 500, 0}, {0, 32759, 0, 192, 0, 500, 0}},
        RangeCase{"AreaSizeBeyondExtent", {59, 32767, 0, 192, 0, 500, 0}, {0, 32759, 0, 192, 0, 500, 0}},
        RangeCase{"SmallPitchLargestBoard", {32767, 2, 0, 192, 0, 500, 0}, {16378, 2, 0, 192, 0, 500, 0}},
        RangeCase{"ColourPartsBelowZero", {59, 8, -1, -32768, -255, 500, 0}, {59, 8, 0, 0, 0, 500, 0}},
        RangeCase{"ColourPartsAbove255", {59, 8, 256, 32767, 1000, 500, 0}, {59, 8, 255, 255, 255, 500, 0}},
        RangeCase{"WaitTooShort", {59, 8, 0, 192, 0, 9, 0}, {59, 8, 0, 192, 0, 10, 0}},
        RangeCase{"WaitNegative", {59, 8, 0, 192, 0, -32768, 0}, {59, 8, 0, 192, 0, 10, 0}},
        RangeCase{"WaitTooLong", {59, 8, 0, 192, 0, 5001, 0}, {59, 8, 0, 192, 0, 5000, 0}},
        RangeCase{"AutoChangeSizeKeptAsRead", {59, 8, 0, 192, 0, 500, -7}, {59, 8, 0, 192, 0, 500, -7}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MaxBoardMaxFor, LargestBoardThatFitsTheExtent)
{
    // A pitch of 32759 just fits one cell; from 32760 on the answer is -1, no cell at all. Pitch 1
    // is taken as it is, because the minimum of 2 belongs to bringIntoRange. Zero and negative
    // pitches give 32766 and no division by zero.
    const struct {
        int areaSize;
        int expected;
    } cases[] = {
        {2, 16378},  {8, 4093},  {30, 1090}, {32759, 0},  {32760, -1},
        {32767, -1}, {1, 32758}, {0, 32766}, {-5, 32766},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areaSize);
        const int largest = maxBoardMaxFor(std::int16_t(c.areaSize));
        EXPECT_EQ(largest, c.expected);
        // The bounds below mean something only for a positive pitch and a board of at least one
        // cell.
        if (c.areaSize > 0 && largest >= 0) {
            EXPECT_LE((largest + 1) * c.areaSize + kBoardMargins, kMaxPixelExtent);
            // One cell more must not fit, which proves the result is the largest and not merely
            // small enough: at pitch 8, 4095 * 8 = 32760 is one pixel over the 32759 left beside
            // the margins.
            EXPECT_GT((largest + 2) * c.areaSize + kBoardMargins, kMaxPixelExtent);
        }
    }
}

}  // namespace
}  // namespace zellwerk
