// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's geometry in pixels, for every part that lays out, draws, hits or checks a board.
//
// The board surface holds boardMax + 1 cells per side at a pitch of areaSize pixels, inside a
// margin of kBoardMargin pixels on each side: its side is (boardMax + 1) * areaSize + kBoardMargins.
// Sizes and coordinates are 16-bit signed, so that side may not exceed kMaxPixelExtent. The windows'
// designs are given in twips, 15 to a pixel.

#include <algorithm>
#include <cstdint>

namespace zellwerk {

inline constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }

inline constexpr int kBoardMargin = 4;  // pixels between the surface's edge and the first cell
inline constexpr std::int16_t kBoardMargins = 2 * kBoardMargin;
inline constexpr std::int16_t kMaxPixelExtent = 32767;
inline constexpr std::int16_t kMinAreaSize = 2;  // a square of areaSize - 1 pixels and a gap of 1
inline constexpr std::int16_t kMaxAreaSize = kMaxPixelExtent - kBoardMargins;

// The side of the board surface in pixels.
constexpr int boardPixelSide(int boardMax, int areaSize)
{
    return (boardMax + 1) * areaSize + kBoardMargins;
}

// The largest boardMax whose board fits kMaxPixelExtent at this cell pitch, at most 32766 (so that
// boardMax + 1 is a 16-bit count); -1 when not even one cell fits (areaSize above kMaxAreaSize).
constexpr std::int16_t maxBoardMaxFor(std::int16_t areaSize)
{
    constexpr int kLargestBoardMax = 32766;
    if (areaSize <= 0)
        return kLargestBoardMax;
    const int cells = (kMaxPixelExtent - kBoardMargins) / areaSize;
    return static_cast<std::int16_t>(std::min(cells - 1, kLargestBoardMax));
}

// Whether a board of `side` cells per side at a pitch of areaSize pixels can be laid out, and if not
// the first reason that applies, in this order.
enum class BoardFit {
    Fits,
    CellTooSmall,  // areaSize below kMinAreaSize
    NoCells,       // side below 1
    TooLarge,      // side above maxBoardMaxFor(areaSize) + 1
};
constexpr BoardFit boardFit(int side, std::int16_t areaSize)
{
    if (areaSize < kMinAreaSize)
        return BoardFit::CellTooSmall;
    if (side < 1)
        return BoardFit::NoCells;
    if (side > maxBoardMaxFor(areaSize) + 1)
        return BoardFit::TooLarge;
    return BoardFit::Fits;
}

}  // namespace zellwerk
