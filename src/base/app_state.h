// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AppState: the one program-wide record, alive as long as the program.

#include <cstdint>

#include "grids.h"

namespace zellwerk {

struct AppState {
    // The seven persisted settings with their built-in defaults, defined here only.
    std::int16_t boardMax = 59;  // highest cell index per axis: boardMax + 1 cells per side
    std::int16_t areaSize = 8;   // cell pitch in pixels
    std::int16_t areaR = 0;      // live colour
    std::int16_t areaG = 192;
    std::int16_t areaB = 0;
    std::int16_t waitMs = 500;        // least milliseconds between generations
    std::int16_t autoChangeSize = 0;  // 1: opening a pattern resizes the board
    // Persisted only when on: a run also ends at the first board that repeats an earlier one.
    bool stopOnRepeat = false;
    // Config.ini's Rule line could not be read as a rule: it is written back as it was while the
    // rule stays Conway's on the torus. (The rule itself is the grids'.)
    bool keepRuleLine = false;

    // board and nextBoard, created at start-up with boardMax + 1 cells per side.
    Grids grids{boardMax};
    bool running = false;
    std::int32_t liveCount = 0;
    // The generation counter lblGen shows: 0 at start-up and at Start, one more per generation.
    std::int64_t generation = 0;
};

}  // namespace zellwerk
