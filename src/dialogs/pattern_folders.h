// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the Open and Save dialogs start, and the folders their side bar offers.
//
// A portable copy starts in its own folder every time. The installed program (and the program in
// its build tree) keeps its settings in a hidden per-user folder, which is no place to look for
// patterns: it starts in the folder last used in this session, else the user's documents folder,
// else the home folder, and offers the sample patterns in the side bar.

#include <QString>
#include <QStringList>

namespace zellwerk {

// The first folder of the next Open or Save dialog. Needs a QCoreApplication.
QString patternDialogFolder();
// Notes the folder of a path chosen in Open or Save, for the next dialog in this session.
void rememberPatternFolder(const QString& chosenPath);
// The folders added to the dialog's side bar: the sample patterns, when the program is not a
// portable copy and they are there.
QStringList patternSidebarFolders();

// The rule itself, for tests. documents may be empty or missing.
QString choosePatternDialogFolder(bool portable, const QString& applicationDir,
                                  const QString& lastUsed, const QString& documents,
                                  const QString& home);

}  // namespace zellwerk
