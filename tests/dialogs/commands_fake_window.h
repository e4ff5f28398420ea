#pragma once
// Test doubles for the commands: a window that records what the commands ask of it, a message sink
// that records instead of showing boxes, and the board as a list of its non-zero cells.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <ostream>
#include <vector>

#include "board_window.h"
#include "messages.h"
#include "recording_sink.h"

namespace zellwerk::test {

class FakeWindow : public BoardWindow {
public:
    explicit FakeWindow(std::int16_t boardMax = 59)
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
    QWidget* dialogOwner() override { return &owner; }

    QWidget owner;
    int inits = 0;
    int displays = 0;
    std::vector<std::int32_t> shownCounts;

private:
    AppState m_state;
};

struct CellValue {
    int x;
    int y;
    Cell value;
    bool operator==(const CellValue&) const = default;
};

inline void PrintTo(const CellValue& c, std::ostream* out)
{
    *out << "(" << c.x << "," << c.y << ")=" << c.value;
}

inline std::vector<CellValue> nonZeroCells(const Grids& grids)
{
    std::vector<CellValue> cells;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            if (grids.board(x, y) != 0)
                cells.push_back({x, y, grids.board(x, y)});
    return cells;
}

inline void setCells(Grids& grids, const std::vector<CellValue>& cells)
{
    for (const CellValue& c : cells)
        grids.setBoard(c.x, c.y, c.value);
}

}  // namespace zellwerk::test
