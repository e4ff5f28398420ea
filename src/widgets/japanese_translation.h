// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own Japanese translation and locale, so that standard dialogs and buttons speak Japanese.

class QCoreApplication;

namespace zellwerk {

// Loads qtbase_ja from Qt's translations folder and installs it in the application (which owns
// it from then on). Returns false when the file is missing; the dialogs then stay in English.
bool installJapaneseTranslation(QCoreApplication& application);

// Makes Japanese (Japan) the default locale, whatever the system's, so that the dialogs' dates,
// sizes and file types are shown in the Japanese form.
void useJapaneseLocale();

}  // namespace zellwerk
