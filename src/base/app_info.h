#pragma once
// The application's metadata and the texts built from it.

#include <QString>

namespace zellwerk {

QString appTitle();            // "Zellwerk"
int versionMajor();            // 0
int versionMinor();            // 26

QString windowCaption();       // "ZELLWERK ver0.26"
QString aboutText();           // "Zellwerk ver.0.26"
QString patternHeader();       // "Zellwerk Ver.0.26"
// The same texts for any version, for tests of the formatting.
QString windowCaption(int major, int minor);
QString aboutText(int major, int minor);
QString patternHeader(int major, int minor);

// The application directory: the executable's directory when it is writable and not the installed
// bin directory (a portable copy); otherwise the per-user data directory, created when first needed.
// Holds Config.ini and is the first folder of the file dialogs. Needs a QCoreApplication.
QString applicationDirectory();
// The rule itself, for tests: which directory applicationDirectory() picks for an executable in
// exeDir, given the installed bin directory and the per-user directory.
QString chooseApplicationDirectory(const QString& exeDir, const QString& installedBinDir,
                                   const QString& perUserDir);

}  // namespace zellwerk
