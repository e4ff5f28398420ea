// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's number conventions, in one place.
//
// Reading: the leading decimal number of a text. Leading blanks (space, tab) are skipped; then an
// optional sign, digits, and an optional fraction ("." and digits). Anything else ends the number,
// so "1e9" reads as 1 and "1 2" as 1. A text without digits reads as 0. Numbers too large for a
// double saturate at the largest finite double.
// Rounding: to the nearest integer, halves to even, saturating at the limits of the target type.
// Writing: plain decimal, no leading blank, a minus sign for negatives.

#include <cstdint>
#include <string>
#include <string_view>

namespace zellwerk {

double leadingNumber(std::string_view text);
std::int64_t roundHalfEven(double value);  // saturates at the int64 limits; NaN gives 0
std::int16_t saturateToInt16(std::int64_t value);
std::int32_t saturateToInt32(std::int64_t value);

// leadingNumber(text) - subtrahend, rounded halves to even, saturated to 16 bits.
std::int16_t readInt16(std::string_view text, double subtrahend = 0.0);

std::string decimalText(std::int64_t value);

}  // namespace zellwerk
