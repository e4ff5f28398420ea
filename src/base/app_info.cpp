// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace zellwerk {

namespace {
// Builds the version texts and decides which directory the program keeps its data in. The texts
// put a major and a minor number into fixed patterns, with the minor padded to two digits, so 5
// becomes 05. The directory is either the executable's own or a per-user one derived from the
// environment, the password database and the application's names; the choice is made once and
// kept.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString homeDirectory()
{
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return QFile::decodeName(home);
    // The entry belongs to the C library and a later lookup may overwrite it, so the path is
    // decoded into its own string at once.
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? QFile::decodeName(user->pw_dir) : QString();
}
}  // namespace

QString appTitle() { return QStringLiteral(ZELLWERK_TITLE); }
int versionMajor() { return ZELLWERK_VERSION_MAJOR; }
int versionMinor() { return ZELLWERK_VERSION_MINOR; }

QString windowCaption(int major, int minor)
{
    return QStringLiteral("ZELLWERK ver%1.%2").arg(major).arg(twoDigits(minor));
}
QString aboutText(int major, int minor)
{
    return QStringLiteral("%1 ver.%2.%3").arg(appTitle()).arg(major).arg(twoDigits(minor));
}
QString patternHeader(int major, int minor)
{
    return QStringLiteral("%1 Ver.%2.%3").arg(appTitle()).arg(major).arg(twoDigits(minor));
}
QString windowCaption() { return windowCaption(versionMajor(), versionMinor()); }
QString aboutText() { return aboutText(versionMajor(), versionMinor()); }
QString patternHeader() { return patternHeader(versionMajor(), versionMinor()); }

QString chooseApplicationDirectory(const QString& exeDir, const QStringList& sharedBinDirs,
                                   const QString& perUserDir)
{
    // Both sides are cleaned because the comparison is of text: /usr/bin/ and /usr/lib/../bin both
    // become /usr/bin. Symbolic links are not resolved.
    const QString exe = QDir::cleanPath(exeDir);
    bool shared = false;
    for (const QString& dir : sharedBinDirs)
        shared = shared || exe == QDir::cleanPath(dir);
    const bool writable = ::access(QFile::encodeName(exe).constData(), W_OK) == 0;
    if (!shared && writable)
        return exe;
    QDir().mkpath(perUserDir);
    return QDir::cleanPath(perUserDir);
}

QString userDataHome()
{
    const QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome))
        return QDir::cleanPath(dataHome);
    return QDir::cleanPath(homeDirectory() + QStringLiteral("/.local/share"));
}

QString perUserDirectory()
{
    QString dir = userDataHome();
    for (const QString& part :
         {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
        if (!part.isEmpty())
            dir += u'/' + part;
    return dir;
}

namespace {
QStringList sharedBinDirs()
{
    return {QStringLiteral(ZELLWERK_INSTALL_BINDIR), QStringLiteral(ZELLWERK_BUILD_BINDIR)};
}
}  // namespace

QString applicationDirectory()
{
    // Evaluated at the first call only, so the organisation and application names must be set
    // before it; later changes have no effect.
    static const QString dir = chooseApplicationDirectory(QCoreApplication::applicationDirPath(),
                                                          sharedBinDirs(), perUserDirectory());
    return dir;
}

bool isPortableCopy()
{
    // The chosen directory is already cleaned, so this side must be too for equal folders to
    // match.
    return applicationDirectory() == QDir::cleanPath(QCoreApplication::applicationDirPath());
}

}  // namespace zellwerk
