#pragma once
// The range rule for settings read from Config.ini: each value is clamped to the nearest one the
// program can use, so start-up and every later layout work whatever the file holds.
//
//   areaSize        2 .. kMaxAreaSize (one cell and the board's margins fit the pixel extent)
//   boardMax        0 .. maxBoardMaxFor(areaSize), after areaSize is clamped
//   areaR, G, B     0 .. 255
//   waitMs          10 .. 5000
//   autoChangeSize  kept as read; only 1 means on

#include <cstdint>

#include "app_state.h"

namespace zellwerk {

// The board surface is (boardMax + 1) * areaSize + kBoardMargins pixels wide and high, computed in
// 16-bit signed arithmetic, so it may not exceed kMaxPixelExtent.
inline constexpr std::int16_t kMaxPixelExtent = 32767;
inline constexpr std::int16_t kBoardMargins = 8;
inline constexpr std::int16_t kMinAreaSize = 2;
inline constexpr std::int16_t kMaxAreaSize = kMaxPixelExtent - kBoardMargins;
inline constexpr std::int16_t kMaxColourPart = 255;
inline constexpr std::int16_t kMinWaitMs = 10;
inline constexpr std::int16_t kMaxWaitMs = 5000;

// The largest boardMax whose board fits kMaxPixelExtent at this cell pitch, at most 32766 (so that
// boardMax + 1 is a 16-bit count); -1 when not even one cell fits (areaSize above kMaxAreaSize).
std::int16_t maxBoardMaxFor(std::int16_t areaSize);

void bringIntoRange(AppState& state);

}  // namespace zellwerk
