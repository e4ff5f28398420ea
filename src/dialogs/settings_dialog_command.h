// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Settings menu command of the main window.

#include "board_window.h"

namespace zellwerk {

// Shows the settings dialog modally over the window and returns when it has closed. Does nothing
// during a run, when the settings must not change.
void onMenuCustom(BoardWindow& window);

}  // namespace zellwerk
