// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zellwerk {
namespace {

// The subtrahend is taken off after reading and before rounding, and the order shows: `40.5` less
// 1 is 39.5, which rounds to 40, while rounding first would give 40 and then 39.
struct ReadCase {
    const char* name;
    std::string text;
    double subtrahend;
    std::int16_t expected;
};

// The name of each row becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
class ReadInt16Test : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadInt16Test, ReadsLeadingNumberRoundedHalfEven)
{
    const ReadCase& c = GetParam();
    // The quotes make empty texts and leading blanks visible in a failure.
    EXPECT_EQ(readInt16(c.text, c.subtrahend), c.expected) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Conventions, ReadInt16Test,
    testing::Values(
        ReadCase{"plain", "60", 0, 60},
        ReadCase{"empty", "", 0, 0},
        ReadCase{"noDigits", "abc", 0, 0},
        ReadCase{"leadingBlanks", " \t 42", 0, 42},
        ReadCase{"trailingText", "12abc", 0, 12},
        ReadCase{"innerBlankEnds", "1 2", 0, 1},
        ReadCase{"exponentNotRead", "1e9", 0, 1},
        ReadCase{"plusSign", "+7", 0, 7},
        ReadCase{"minusSign", "-7", 0, -7},
        ReadCase{"signAlone", "-", 0, 0},
        ReadCase{"halfToEvenUp", "40.5", 1, 40},     // 39.5 -> 40
        ReadCase{"halfToEvenDown", "41.5", 1, 40},   // 40.5 -> 40
        ReadCase{"halfToEvenZero", "0.5", 0, 0},
        ReadCase{"halfToEvenTwo", "2.5", 0, 2},
        ReadCase{"halfNegative", "-2.5", 0, -2},
        ReadCase{"aboveHalf", "2.51", 0, 3},
        ReadCase{"fractionOnly", ".75", 0, 1},
        ReadCase{"pointNoDigits", "5.", 0, 5},
        ReadCase{"subtractsBeforeRounding", "60", 1, 59},
        ReadCase{"largestInt16", "32767", 0, 32767},
        ReadCase{"saturatesHigh", "32768", 0, 32767},
        ReadCase{"saturatesHuge", "99999999999999999999999999", 0, 32767},
        ReadCase{"saturatesLow", "-40000", 0, -32768},
        ReadCase{"smallestInt16", "-32768", 0, -32768},
        ReadCase{"hundredsOfDigits", std::string(400, '9'), 0, 32767},
        ReadCase{"blankBetweenSignAndDigits", "- 5", 0, 0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(RoundHalfEvenTest, SaturatesAtInt64LimitsAndMapsNaNToZero)
{
    // Converting a double outside the range of int64 is undefined in C++, so the limits have to be
    // applied before the conversion.
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    // NaN compares false with both limits, so range checks alone would let it through to the
    // conversion.
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DecimalTextTest, WritesPlainDecimal)
{
    EXPECT_EQ(decimalText(0), "0");
    EXPECT_EQ(decimalText(32768), "32768");
    EXPECT_EQ(decimalText(-5), "-5");
    // The smallest value has no positive counterpart in int64, so writing a minus sign and then
    // the negated number would overflow.
    EXPECT_EQ(decimalText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
}  // namespace zellwerk
