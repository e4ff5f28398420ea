// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven persisted settings and Config.ini, and the eighth key StopOnRepeat, written only when on,
// and the ninth, Rule, written only when the rule is not Conway's on the torus. loadSettings overlays the file's values on the
// AppState fields (keys the file lacks leave their field alone) and brings them into range;
// saveSettings merges the fields into the file, keeping every other line. Failures are shown as
// exclamation message boxes through showMessage; a missing file is no failure.

#include <QString>

#include "app_state.h"

namespace zellwerk {

// applicationDirectory() + "/Config.ini"; needs a QCoreApplication.
QString configFilePath();

void loadSettings(AppState& state);
void saveSettings(const AppState& state);

// The same on an explicit file, for tests.
void loadSettings(AppState& state, const QString& path);
void saveSettings(const AppState& state, const QString& path);

}  // namespace zellwerk
