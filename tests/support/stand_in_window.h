// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window for driving the commands and dialogs without the real one: it keeps the state and
// records what they ask of it. Dialogs are owned by the widget given, or by nothing.

#include <QColor>

#include <cstdint>
#include <vector>

#include "app_state.h"
#include "board_window.h"

namespace zellwerk::test {

class StandInWindow : public BoardWindow {
public:
    explicit StandInWindow(std::int16_t boardMax = AppState{}.boardMax,
                           QWidget* dialogOwner = nullptr);
    explicit StandInWindow(QWidget* dialogOwner) : StandInWindow(AppState{}.boardMax, dialogOwner)
    {
    }

    AppState& state() override { return m_state; }
    // As the main window does: both grids take boardMax + 1 cells per side, the live colour is
    // taken from the state. The redraw that follows is not counted in displays.
    void init() override;
    void displayAll() override { ++displays; }
    void showLiveCount(std::int32_t count) override { shownCounts.push_back(count); }
    QWidget* dialogOwner() override { return m_dialogOwner; }

    // Sets the size as start-up would: both grids created afresh at boardMax.
    void setBoardMax(std::int16_t boardMax);

    int inits = 0;
    int displays = 0;
    std::vector<std::int32_t> shownCounts;
    QColor liveColour;

private:
    AppState m_state;
    QWidget* m_dialogOwner;
};

}  // namespace zellwerk::test
