#pragma once
// A main window for driving the commands without the real one: it keeps the state and records
// what the commands ask of it. Nothing owns dialogs (a test that shows them gives an owner).

#include <cstdint>
#include <vector>

#include "app_state.h"
#include "board_window.h"

namespace zellwerk::test {

class CommandWindow : public BoardWindow {
public:
    explicit CommandWindow(std::int16_t boardMax = 59)
    {
        m_state.boardMax = boardMax;
        m_state.grids.create(boardMax);
    }

    AppState& state() override { return m_state; }
    // As the main window does for the grids: both take boardMax + 1 cells per side.
    void init() override
    {
        ++inits;
        m_state.grids.resizeBoard(m_state.boardMax);
    }
    void displayAll() override { ++displays; }
    void showLiveCount(std::int32_t count) override { shownCounts.push_back(count); }
    QWidget* dialogOwner() override { return nullptr; }

    int inits = 0;
    int displays = 0;
    std::vector<std::int32_t> shownCounts;

private:
    AppState m_state;
};

}  // namespace zellwerk::test
