#pragma once
// A stand-in for the main window and a recording message sink, for driving frmCustom offscreen.

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "app_state.h"
#include "board_window.h"
#include "frmcustom.h"
#include "messages.h"
#include "recording_sink.h"

namespace zellwerk::test {

// What the dialog needs of the main window: init resizes the grids and takes the live colour as the
// real window does; the calls are counted.
class FakeBoardWindow : public BoardWindow {
public:
    FakeBoardWindow();

    AppState& state() override { return m_state; }
    void init() override;
    void displayAll() override { ++m_displayAllCalls; }
    void showLiveCount(std::int32_t count) override { m_shownCounts.push_back(count); }
    QWidget* dialogOwner() override { return &m_owner; }

    // Sets the size as start-up would: both grids created afresh at boardMax.
    void setBoardMax(std::int16_t boardMax);

    AppState m_state;
    QWidget m_owner;
    int m_initCalls = 0;
    int m_displayAllCalls = 0;
    std::vector<std::int32_t> m_shownCounts;
    QColor m_liveSwatch;
};

// The six settings the dialog may write, and the wait it never touches.
inline auto settingsOf(const AppState& s)
{
    return std::make_tuple(s.boardMax, s.areaSize, s.areaR, s.areaG, s.areaB, s.autoChangeSize,
                           s.waitMs);
}

// Types into the field as a person would: plain keys for ASCII, a committed input method text
// (as a Japanese input method sends it) for anything else.
void typeText(QLineEdit* edit, const QString& text);

// A named control of the dialog; fails the test when it is missing.
template <typename T>
T* control(frmCustom& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace zellwerk::test
