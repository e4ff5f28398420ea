// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving frmCustom offscreen over the stand-in window: its settings, typing, its named controls.

#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <tuple>

#include "app_state.h"
#include "frmcustom.h"
#include "recording_sink.h"
#include "stand_in_window.h"

namespace zellwerk::test {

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
