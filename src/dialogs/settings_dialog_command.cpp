// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_dialog_command.h"

#include "frmcustom.h"

namespace zellwerk {

// Runs the settings dialog, blocking in exec until it closes, unless a run is on.
void onMenuCustom(BoardWindow& window)
{
    if (window.state().running)
        return;
    frmCustom dialog(window);
    dialog.exec();
}

}  // namespace zellwerk
