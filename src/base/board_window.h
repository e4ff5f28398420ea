// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands outside the main window (Open, Save, the settings dialog) need of it.

#include <cstdint>

#include "app_state.h"

class QWidget;

namespace zellwerk {

class BoardWindow {
public:
    virtual ~BoardWindow() = default;
    virtual AppState& state() = 0;
    // Fit grids, board surface and window to boardMax and areaSize, set the live colour, redraw.
    virtual void init() = 0;
    virtual void displayAll() = 0;
    // Show a count in lblCount as plain decimal text.
    virtual void showLiveCount(std::int32_t count) = 0;
    // The window that owns modal dialogs.
    virtual QWidget* dialogOwner() = 0;
};

}  // namespace zellwerk
