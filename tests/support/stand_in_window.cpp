// SPDX-License-Identifier: GPL-3.0-or-later
#include "stand_in_window.h"

namespace zellwerk::test {

// Builds the grids at construction. init() later resizes them to the state's current boardMax and
// counts the call, while setBoardMax creates them anew without counting.
StandInWindow::StandInWindow(std::int16_t boardMax, QWidget* dialogOwner)
    : m_dialogOwner(dialogOwner)
{
    setBoardMax(boardMax);
}

void StandInWindow::init()
{
    ++inits;
    m_state.grids.resizeBoard(m_state.boardMax);
    liveColour = QColor(m_state.areaR, m_state.areaG, m_state.areaB);
}

void StandInWindow::setBoardMax(std::int16_t boardMax)
{
    m_state.boardMax = boardMax;
    m_state.grids.create(boardMax);
}

}  // namespace zellwerk::test
