// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace zellwerk {

namespace {
// Reads numbers leniently from text and brings them into integer ranges without overflow.
// readInt16 chains the steps: the leading number is parsed as a double, reduced by the subtrahend,
// rounded to 64 bits and clamped to 16. Text without a leading number counts as 0.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Stops at the first character that does not fit, so 12px reads as 12 and 1e3 as 1.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    // Capped at DBL_MAX, so a very long run of digits stays finite.
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::fmin(value * 10.0 + (text[i] - '0'), DBL_MAX);
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10.0;
        }
    }
    return negative ? -value : value;
}

std::int64_t roundHalfEven(double value)
{
    // NaN would pass both range tests below, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // std::nearbyint rounds in the current mode, which is round-to-nearest-even by default.
    const double rounded = std::nearbyint(value);
    constexpr double limit = 9223372036854775807.0;  // 2^63 as a double
    // 2^63 is one more than the largest int64, so equality saturates too; -2^63 fits, so the lower
    // test is strict.
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::int16_t saturateToInt16(std::int64_t value)
{
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

std::int32_t saturateToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int16_t readInt16(std::string_view text, double subtrahend)
{
    // Subtracts before rounding: 2.5 less 1 is 1.5 and gives 2, where rounding first would give 1.
    return saturateToInt16(roundHalfEven(leadingNumber(text) - subtrahend));
}

std::string decimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace zellwerk
