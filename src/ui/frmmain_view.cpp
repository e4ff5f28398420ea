// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: 拡大 and 縮小 of the 表示 menu step the cell size as the settings dialog would.
#include <algorithm>
#include <optional>
#include <string>

#include "board_size_check.h"
#include "frmmain.h"
#include "messages.h"

namespace zellwerk {

namespace {

// The cell sizes of the settings dialog's list.
constexpr int kListedCellSizeMin = 2;
constexpr int kListedCellSizeMax = 30;

// The neighbour of `areaSize` one step up or down the dialog's list, which also shows a size from
// Config.ini beyond it in its sorted place; none past the list's ends.
std::optional<int> steppedCellSize(int areaSize, int step)
{
    if (step > 0 && areaSize < kListedCellSizeMax)
        return std::max(areaSize + 1, kListedCellSizeMin);
    if (step < 0 && areaSize > kListedCellSizeMin)
        return std::min(areaSize - 1, kListedCellSizeMax);
    return std::nullopt;
}

}  // namespace

// As OK in the settings dialog with only the cell size changed: refused with its message where
// the board would not fit, else the window is rebuilt and the live cells counted.
void frmMain::zoomBy(int step)
{
    if (m_state.running)
        return;
    const std::optional<int> areaSize = steppedCellSize(m_state.areaSize, step);
    if (!areaSize)
        return;
    const QString problem = boardSizeProblem(std::to_string(m_state.boardMax + 1),
                                             static_cast<std::int16_t>(*areaSize));
    if (!problem.isEmpty()) {
        showMessage(problem, MessageIcon::Exclamation);
        return;
    }
    m_state.areaSize = static_cast<std::int16_t>(*areaSize);
    init();
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
}

}  // namespace zellwerk
