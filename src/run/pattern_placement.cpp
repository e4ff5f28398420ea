/*
 * Moves cells between a Pattern and the square, wrapping board in Grids, and gathers a writer's
 * pieces into one byte string. chooseBoardSide settles the side without checking its upper limit.
 * placePattern then checks side, size and position before it creates the board, so a refusal
 * leaves grids untouched.
 */
#include "pattern_placement.h"

#include <algorithm>

namespace zellwerk {

namespace {

std::string number(long long value) { return std::to_string(value); }

}  // namespace

PatternBytes gatheredBytes(const std::string& refusal, const std::function<void(const PutBytes&)>& write)
{
    PatternBytes result;
    result.error = refusal;
    // The refusal becomes the error, and the writer runs only while the result still counts as ok.
    // Pieces are copied, so the writer may reuse its buffer.
    if (result.ok())
        write([&](std::string_view piece) { result.bytes.append(piece); });
    return result;
}

Pattern patternOfBoard(const Grids& grids)
{
    Pattern pattern(grids.side(), grids.side());
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            pattern.set(x, y, grids.board(x, y));
    return pattern;
}

int chooseBoardSide(const Pattern& pattern, int requestedSide, int torusSide)
{
    if (requestedSide > 0)
        return requestedSide;
    if (torusSide > 0)
        return torusSide;
    // A 2 by 1 pattern gets side 3, a 36 by 9 one side 36.
    return std::max({pattern.width, pattern.height, 3});
}

std::string placePattern(const Pattern& pattern, int side, std::optional<CellPoint> at, Grids& grids)
{
    if (side < 1 || side > kMaxPatternSide)
        return "盤面の一辺 " + number(side) + " は使えません（1 から " + number(kMaxPatternSide) +
               " まで）。";
    if (pattern.width > side || pattern.height > side)
        return "パターン（幅 " + number(pattern.width) + "、高さ " + number(pattern.height) +
               "）が盤面（一辺 " + number(side) + "）より大きいため置けません。";
    if (at && (at->x < 0 || at->y < 0 || at->x >= side || at->y >= side))
        return "位置 " + number(at->x) + "," + number(at->y) + " は盤面（一辺 " + number(side) +
               "、0 から " + number(side - 1) + " まで）の外です。";

    // Centring rounds down: width 3 on side 10 starts at column 3.
    const CellPoint origin =
        at ? *at : CellPoint{(side - pattern.width) / 2, (side - pattern.height) / 2};
    grids.create(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) {
            const Cell value = pattern.at(x, y);
            // Placed at x = 9 on side 10, a width of 3 covers columns 9, 0 and 1. Zero cells are
            // skipped, which relies on the board being empty after create.
            if (value != 0)
                grids.setBoard((origin.x + x) % side, (origin.y + y) % side, value);
        }
    return {};
}

}  // namespace zellwerk
