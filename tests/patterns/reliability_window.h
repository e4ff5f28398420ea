#pragma once
// A main window for driving the Open and Save commands without widgets: it keeps the state and
// counts what the commands ask of it. Nothing owns dialogs, as the path comes from the test.

#include <cstdint>

#include "app_state.h"
#include "board_window.h"

namespace zellwerk::reliability {

class CommandWindow : public BoardWindow {
public:
    explicit CommandWindow(std::int16_t autoChangeSize)
    {
        m_state.autoChangeSize = autoChangeSize;
        m_state.grids.create(m_state.boardMax);
    }

    AppState& state() override { return m_state; }
    // As the main window does for the grids: both take boardMax + 1 cells per side.
    void init() override
    {
        ++inits;
        m_state.grids.resizeBoard(m_state.boardMax);
    }
    void displayAll() override { ++displays; }
    void showLiveCount(std::int32_t count) override
    {
        ++shownCounts;
        lastShownCount = count;
    }
    QWidget* dialogOwner() override { return nullptr; }

    int inits = 0;
    int displays = 0;
    int shownCounts = 0;
    std::int32_t lastShownCount = -1;

private:
    AppState m_state;
};

}  // namespace zellwerk::reliability
