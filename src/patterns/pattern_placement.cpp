// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_placement.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

namespace {

// Keeps a pattern's cells and copies patterns and boards onto a fresh board. State 1 is one bit
// per cell in rows of 64-bit words; the other non-zero states sit in a map keyed by row, then
// column, and the setters keep a cell out of both at once. chooseBoardSide() and sideWithRoom()
// work out a side without checking that it is usable; placePattern() and placeBoard() leave that
// to placeCells(), which they share.
std::string number(long long value) { return std::to_string(value); }

}  // namespace

PatternBytes gatheredBytes(const std::string& refusal,
                           const std::function<void(const PutBytes&)>& write)
{
    PatternBytes result;
    result.error = refusal;
    if (result.ok())
        write([&](std::string_view piece) { result.bytes.append(piece); });
    return result;
}

Cell Pattern::at(int x, int y) const
{
    // Column 70 is bit 6 of word 1. A negative coordinate becomes a huge index here and fails the
    // size tests below.
    const std::size_t word = std::size_t(x) / 64;
    if (std::size_t(y) < cells.size() && word < cells[std::size_t(y)].size() &&
        ((cells[std::size_t(y)][word] >> (x % 64)) & 1u))
        return 1;
    if (m_others.empty())
        return 0;
    const auto other = m_others.find({y, x});
    return other == m_others.end() ? Cell(0) : other->second;
}

void Pattern::set(int x, int y, Cell value)
{
    if (value == 1) {
        setLiveRun(x, y, 1);
        return;
    }
    // at() looks at the bits first, so a bit left set would hide the new state. Nothing is
    // resized, because a word that is not stored already reads as dead.
    if (std::size_t(y) < cells.size() && std::size_t(x) / 64 < cells[std::size_t(y)].size())
        cells[std::size_t(y)][std::size_t(x) / 64] &= ~(std::uint64_t{1} << (x % 64));
    if (value == 0)
        m_others.erase({y, x});
    else
        m_others[{y, x}] = value;
}

void Pattern::setLiveRun(int x, int y, int count)
{
    if (count <= 0)
        return;
    if (std::size_t(y) >= cells.size())
        cells.resize(std::size_t(y) + 1);
    std::vector<std::uint64_t>& row = cells[std::size_t(y)];
    const int end = x + count;
    // A run of 10 from column 60 ends at 70, and (70 + 63) / 64 gives 2 words. Width and height
    // are left to the caller.
    if (row.size() < std::size_t(end + 63) / 64)
        row.resize(std::size_t(end + 63) / 64, 0);
    for (int column = x; column < end; ++column)
        row[std::size_t(column) / 64] |= std::uint64_t{1} << (column % 64);
    if (!m_others.empty())
        for (int column = x; column < end; ++column)
            m_others.erase({y, column});
}

bool Pattern::empty() const
{
    return m_others.empty() &&
           std::all_of(cells.begin(), cells.end(), [](const std::vector<std::uint64_t>& row) {
               return std::all_of(row.begin(), row.end(),
                                  [](std::uint64_t word) { return word == 0; });
           });
}

bool Pattern::cellsInside() const
{
    // Only the highest set bit of a word matters for the width: with just bit 6 set in word 1, 64
    // + 63 - 57 gives column 70. Zero words are skipped, so spare storage past the edges does not
    // count.
    for (std::size_t y = 0; y < cells.size(); ++y)
        for (std::size_t word = 0; word < cells[y].size(); ++word)
            if (cells[y][word] != 0 &&
                (int(y) >= height ||
                 int(word * 64) + 63 - std::countl_zero(cells[y][word]) >= width))
                return false;
    return std::all_of(m_others.begin(), m_others.end(), [&](const auto& other) {
        return other.first.first < height && other.first.second < width;
    });
}

Pattern patternOfBoard(const Grids& grids)
{
    Pattern pattern(grids.side(), grids.side());
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            pattern.set(x, y, grids.board(x, y));
    return pattern;
}

CellBox liveCellBox(const Grids& grids)
{
    int left = grids.side(), top = grids.side(), right = -1, bottom = -1;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            if (grids.board(x, y) == 1) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right stays -1 only when no cell is in state 1. The edges are inclusive, so columns 3 to 5
    // make a width of 3.
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

int chooseBoardSide(const Pattern& pattern, int requestedSide, int torusSide)
{
    if (requestedSide > 0)
        return requestedSide;
    if (torusSide > 0)
        return torusSide;
    return std::max({pattern.width, pattern.height, 3});
}

int sideWithRoom(const Pattern& pattern, int side, int maxSide)
{
    const int larger = std::max(pattern.width, pattern.height);
    // For a 30 x 20 pattern and side 50, maxSide 100 gives 60 and maxSide 40 gives 40.
    return std::max(larger, std::min(std::max(side, 2 * larger), maxSide));
}

namespace {

// Places a width x height rectangle whose cells `cellAt` gives, as placePattern does.
template <typename CellAt>
std::string placeCells(int width, int height, const CellAt& cellAt, int side,
                       std::optional<CellPoint> at, Grids& grids)
{
    if (side < 1 || side > kMaxPatternSide)
        return unusableSideMessage(side);
    if (width > side || height > side)
        return patternTooLargeMessage(width, height, side);
    if (at && (at->x < 0 || at->y < 0 || at->x >= side || at->y >= side))
        return "位置 " + number(at->x) + "," + number(at->y) + " は盤面（一辺 " + number(side) +
               "、0 から " + number(side - 1) + " まで）の外です。";

    const CellPoint origin = at ? *at : CellPoint{(side - width) / 2, (side - height) / 2};
    // create() takes side - 1, and it must follow the checks above, since a refusal has to leave
    // the old board in place.
    grids.create(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Cell value = cellAt(x, y);
            // The new board is dead, so only other states are written. On side 10, three columns
            // from 8 land on 8, 9 and 0; no two cells meet, as the pattern is never wider or
            // taller than the board.
            if (value != 0)
                grids.setBoard((origin.x + x) % side, (origin.y + y) % side, value);
        }
    return {};
}

}  // namespace

std::string patternTooLargeMessage(int width, int height, int side)
{
    return "パターン（幅 " + number(width) + "、高さ " + number(height) + "）が盤面（一辺 " +
           number(side) + "）より大きいため置けません。";
}

std::string unusableSideMessage(int side)
{
    return "盤面の一辺 " + number(side) + " は使えません（1 から " + number(kMaxPatternSide) +
           " まで）。";
}

std::string placePattern(const Pattern& pattern, int side, std::optional<CellPoint> at,
                         Grids& grids)
{
    return placeCells(
        pattern.width, pattern.height, [&](int x, int y) { return pattern.at(x, y); }, side, at,
        grids);
}

std::string placeBoard(const Grids& board, int side, std::optional<CellPoint> at, Grids& grids)
{
    // The cells are read after `grids` has been created anew, so `board` must be a different
    // object.
    return placeCells(
        board.side(), board.side(), [&](int x, int y) { return board.board(x, y); }, side, at,
        grids);
}

}  // namespace zellwerk
