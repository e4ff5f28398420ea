// SPDX-License-Identifier: GPL-3.0-or-later
#include "rule.h"

#include <limits>

namespace zellwerk {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The text without blanks, letters in lower case.
std::string normalised(std::string_view text)
{
    // Blanks go wherever they stand, so "B3 / S23" becomes "b3/s23". Other white space such as a
    // line break stays and makes the rule malformed.
    std::string result;
    for (char c : text)
        if (c != ' ' && c != '\t')
            result += lower(c);
    return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `at` into a set of counts; stops at the first other character.
bool readCounts(const std::string& text, std::size_t& at, std::uint16_t& counts, ParsedRule& parsed)
{
    // Count n sets bit n, so "23" gives 4 + 8 = 12, and order and repeats don't matter. No digits
    // at all is fine too: "b/s23" has no births.
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int count = text[at] - '0';
        if (count > 8) {
            parsed.fault = RuleFault::BadCount;
            parsed.piece = std::string(1, text[at]);
            return false;
        }
        counts = std::uint16_t(counts | (1u << count));
    }
    return true;
}

// The counts' part: b…/s…, s…/b…, b…s…, s…b… or the survivals-first …/….
bool readCountsPart(const std::string& text, ParsedRule& parsed)
{
    std::uint16_t births = 0;
    std::uint16_t survivals = 0;
    std::size_t at = 0;
    // Returns false both for a missing letter and for a bad count; parsed.fault tells the two
    // apart further down.
    const auto readLettered = [&](char letter, std::uint16_t& counts) {
        if (at >= text.size() || text[at] != letter)
            return false;
        ++at;
        return readCounts(text, at, counts, parsed);
    };
    bool read = false;
    if (!text.empty() && (text[0] == 'b' || text[0] == 's')) {
        const char first = text[0];
        const char second = first == 'b' ? 's' : 'b';
        // The references let one path serve both orders, with the digits landing in the right set
        // whichever letter leads.
        std::uint16_t& firstCounts = first == 'b' ? births : survivals;
        std::uint16_t& secondCounts = first == 'b' ? survivals : births;
        // The letter was checked above, so only a bad count can fail here, and its fault is
        // already set.
        if (!readLettered(first, firstCounts))
            return false;
        if (at < text.size() && text[at] == '/')
            ++at;
        read = readLettered(second, secondCounts);
    } else {
        // Survivals come first without letters: "23/3" gives survivals 2 and 3, births 3. The
        // increment steps over the slash before the births are read.
        read = readCounts(text, at, survivals, parsed) && at < text.size() && text[at++] == '/' &&
               readCounts(text, at, births, parsed);
    }
    // Must come before the next test, which would replace BadCount with Malformed.
    if (parsed.fault != RuleFault::None)
        return false;
    // Anything left over counts as malformed, such as the x in "b3/s23x".
    if (!read || at != text.size()) {
        parsed.fault = RuleFault::Malformed;
        return false;
    }
    parsed.rule.births = births;
    parsed.rule.survivals = survivals;
    return true;
}

// A size of the suffix: a number from 1 up; nullopt otherwise.
std::optional<int> readSize(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never exceeds ten times the int limit plus 9 and can't
        // overflow long long, however long the text.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return int(value);
}

// The topology's part after the colon: t<n>[,<n>] or p<n>[,<n>].
bool readTopology(const std::string& suffix, ParsedRule& parsed)
{
    if (suffix.empty() || (suffix[0] != 't' && suffix[0] != 'p')) {
        parsed.fault = RuleFault::BadTopology;
        return false;
    }
    parsed.rule.topology = suffix[0] == 't' ? Topology::Torus : Topology::Plane;
    const std::string_view sizes = std::string_view(suffix).substr(1);
    if (sizes.empty())
        return true;  // the board's own size
    const std::size_t comma = sizes.find(',');
    // Without a comma the whole text is the width and the height follows it. "100," has an empty
    // height and is a BadSize, as is a third number, because the second comma is no digit.
    const std::optional<int> width = readSize(sizes.substr(0, comma));
    const std::optional<int> height =
        comma == std::string_view::npos ? width : readSize(sizes.substr(comma + 1));
    if (!width || !height) {
        parsed.fault = RuleFault::BadSize;
        return false;
    }
    if (*width != *height) {
        parsed.fault = RuleFault::NotSquare;
        return false;
    }
    parsed.side = *width;
    return true;
}

// Appends the counts' digits in ascending order.
void appendCounts(std::string& text, std::uint16_t counts)
{
    for (int n = 0; n <= 8; ++n)
        if ((counts >> n) & 1u)
            text += char('0' + n);
}

}  // namespace

ParsedRule parseRule(std::string_view text)
{
    ParsedRule parsed;
    const std::string rule = normalised(text);
    const std::size_t colon = rule.find(':');
    // Without a colon, substr takes the whole text.
    if (!readCountsPart(rule.substr(0, colon), parsed)) {
        // A bad count has already named its digit as the piece; only a malformed rule shows the
        // caller's whole text.
        if (parsed.fault == RuleFault::Malformed)
            parsed.piece = std::string(text);
        return parsed;
    }
    if (colon != std::string::npos && !readTopology(rule.substr(colon + 1), parsed)) {
        // Searched for again in the caller's text, since dropped blanks shift positions: "B3 /
        // S23:X9" reports ":X9" with its own capitals.
        const std::size_t original = text.find(':');
        parsed.piece = std::string(text.substr(original == std::string_view::npos ? 0 : original));
    }
    return parsed;
}

std::string ruleCounts(const Rule& rule)
{
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + here for an overlapping copy.
    std::string text = "B";
    appendCounts(text, rule.births);
    text += "/S";
    appendCounts(text, rule.survivals);
    return text;
}

// Both sizes are the same side, as readTopology accepts square boards only: "B3/S23:T100,100".
std::string ruleWithTopology(const Rule& rule, int side)
{
    const std::string sideText = std::to_string(side);
    return ruleCounts(rule) + (rule.topology == Topology::Torus ? ":T" : ":P") + sideText + "," +
           sideText;
}

std::string ruleSetting(const Rule& rule)
{
    // A bare ":P" names no size, and parseRule reads it back as a plane with `side` left unset by
    // the suffix.
    return ruleCounts(rule) + (rule.topology == Topology::Plane ? ":P" : "");
}

}  // namespace zellwerk
