// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "board_geometry.h"

namespace zellwerk {

inline constexpr std::int16_t kMaxColourPart = 255;
inline constexpr std::int16_t kMinWaitMs = 10;
inline constexpr std::int16_t kMaxWaitMs = 5000;

void bringIntoRange(AppState& state);

}  // namespace zellwerk
