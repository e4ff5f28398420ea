// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_range.h"

#include <algorithm>

namespace zellwerk {

void bringIntoRange(AppState& state)
{
    // This must come before boardMax, whose upper limit is computed from this field; in the other
    // order the limit would belong to a cell size that is then changed.
    state.areaSize = std::clamp(state.areaSize, kMinAreaSize, kMaxAreaSize);
    state.boardMax = std::clamp(state.boardMax, std::int16_t(0), maxBoardMaxFor(state.areaSize));
    for (std::int16_t* part : {&state.areaR, &state.areaG, &state.areaB})
        *part = std::clamp(*part, std::int16_t(0), kMaxColourPart);
    state.waitMs = std::clamp(state.waitMs, kMinWaitMs, kMaxWaitMs);
}

}  // namespace zellwerk
