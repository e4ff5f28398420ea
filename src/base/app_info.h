// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's metadata and the texts built from it.

#include <QString>
#include <QStringList>

namespace zellwerk {

QString appTitle();  // "Zellwerk"
int versionMajor();  // 0
int versionMinor();  // 26

QString windowCaption();  // "ZELLWERK ver0.26"
QString aboutText();      // "Zellwerk ver.0.26"
QString patternHeader();  // "Zellwerk Ver.0.26"
// The same texts for any version, for tests of the formatting.
QString windowCaption(int major, int minor);
QString aboutText(int major, int minor);
QString patternHeader(int major, int minor);

// The application directory: the executable's directory when it is a portable copy (see
// isPortableCopy); otherwise the per-user data directory, created when first needed. Holds
// Config.ini and, for a portable copy, is the first folder of the file dialogs. Needs a
// QCoreApplication.
QString applicationDirectory();
// A portable copy: an executable in a writable folder that is neither the installed bin directory
// nor the folder the build tree puts the program in (which `make clean` deletes, so the program
// there keeps its settings in the per-user directory too).
bool isPortableCopy();
// The per-user data folder, as the XDG Base Directory rules have it: $XDG_DATA_HOME when it
// is an absolute path (a relative one is ignored), else the home folder + "/.local/share". The
// home folder is $HOME, or this user's entry in the password database when HOME is unset or empty.
QString userDataHome();
// The per-user directory: userDataHome() + "/" + the organisation (when set) + "/" + the
// application name, as Qt's AppDataLocation. Needs a QCoreApplication.
QString perUserDirectory();
// The rule itself, for tests: which directory applicationDirectory() picks for an executable in
// exeDir, given the folders whose programs are not portable and the per-user directory.
QString chooseApplicationDirectory(const QString& exeDir, const QStringList& sharedBinDirs,
                                   const QString& perUserDir);

}  // namespace zellwerk
