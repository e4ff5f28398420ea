// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_info.h"
#include "case_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace zellwerk {
namespace {

using test::PrintTo;

TEST(AppInfoTest, TextsOfThisVersion)
{
    // Each text has its own spelling: the caption is in capitals with `ver0.26`, the about text
    // has `ver.0.26` and the pattern header `Ver.0.26`. They are compared as full literals, so a
    // change of version has to be made here too.
    EXPECT_EQ(appTitle(), QStringLiteral("Zellwerk"));
    EXPECT_EQ(windowCaption(), QStringLiteral("ZELLWERK ver0.26"));
    EXPECT_EQ(aboutText(), QStringLiteral("Zellwerk ver.0.26"));
    EXPECT_EQ(patternHeader(), QStringLiteral("Zellwerk Ver.0.26"));
}

TEST(AppInfoTest, MinorVersionHasAtLeastTwoDigits)
{
    // Two digits are a minimum width, not a fixed one: minor 5 becomes `05`, while 123 below keeps
    // all three digits.
    EXPECT_EQ(windowCaption(1, 5), QStringLiteral("ZELLWERK ver1.05"));
    EXPECT_EQ(aboutText(1, 5), QStringLiteral("Zellwerk ver.1.05"));
    EXPECT_EQ(patternHeader(1, 5), QStringLiteral("Zellwerk Ver.1.05"));
    EXPECT_EQ(windowCaption(2, 123), QStringLiteral("ZELLWERK ver2.123"));
}

TEST(AppInfoTest, PortableCopyUsesItsOwnDirectory)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    // The temporary directory is writable and not in the list of installed directories, which
    // together make the copy portable.
    EXPECT_EQ(chooseApplicationDirectory(exeDir.path(), {QStringLiteral("/usr/bin")},
                                         exeDir.path() + QStringLiteral("/unused")),
              QDir::cleanPath(exeDir.path()));
    // The per-user directory may be created only when it is chosen; a portable copy leaves no
    // trace of it.
    EXPECT_FALSE(QDir(exeDir.path() + QStringLiteral("/unused")).exists());
}

TEST(AppInfoTest, InstalledCopyUsesPerUserDirectoryAndCreatesIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installedBin = root.path() + QStringLiteral("/usr/bin");
    ASSERT_TRUE(QDir().mkpath(installedBin));
    // None of the levels below the root exist yet, so the call has to create the parents as well.
    const QString perUser = root.path() + QStringLiteral("/home/.local/share/Zellwerk");
    // The program's directory is passed with a trailing slash and listed without one, so the match
    // must not depend on that spelling.
    EXPECT_EQ(
        chooseApplicationDirectory(installedBin + QStringLiteral("/"), {installedBin}, perUser),
        perUser);
    EXPECT_TRUE(QDir(perUser).exists());
}

// The program in the build tree keeps its settings where a clean build does not reach.
TEST(AppInfoTest, BuildTreeCopyUsesPerUserDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString buildBin = root.path() + QStringLiteral("/build/src/app");
    ASSERT_TRUE(QDir().mkpath(buildBin));
    const QString perUser = root.path() + QStringLiteral("/user");
    // The build directory is writable, so only its place in the list, here the second entry, sends
    // the settings to the per-user directory.
    EXPECT_EQ(chooseApplicationDirectory(buildBin, {QStringLiteral("/usr/bin"), buildBin}, perUser),
              perUser);
    // A copy of it anywhere else is portable.
    const QString elsewhere = root.path() + QStringLiteral("/games");
    // The directory has to exist to be writable; otherwise this would test the fallback for
    // unwritable places instead.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    EXPECT_EQ(
        chooseApplicationDirectory(elsewhere, {QStringLiteral("/usr/bin"), buildBin}, perUser),
        elsewhere);
}

TEST(AppInfoTest, UnwritableDirectoryUsesPerUserDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A path under a regular file can never be written, even by root.
    QFile blocker(root.path() + QStringLiteral("/file"));
    // Opening for writing creates the file, which then blocks any directory from being made
    // beneath its path.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString perUser = root.path() + QStringLiteral("/user");
    EXPECT_EQ(chooseApplicationDirectory(blocker.fileName() + QStringLiteral("/bin"),
                                         {QStringLiteral("/usr/bin")}, perUser),
              perUser);
}

// An environment variable set (or unset, for nullptr) while it lives, then put back.
class ScopedVariable {
public:
    // The initialisers save the old state before the body changes the variable; setting it first
    // would save the new value as the old one.
    ScopedVariable(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so m_had
        // decides whether to restore or to unset.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Asks the password database directly and ignores HOME, so it gives the expected value even while
// a test has HOME unset. A user without an entry yields a null string.
QString passwordDatabaseHome()
{
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr ? QFile::decodeName(user->pw_dir) : QString();
}

struct DataHomeCase {
    const char* name;
    const char* home;         // nullptr: unset
    const char* xdgDataHome;  // nullptr: unset
    QString expected;         // "~" stands for the password database's home
};

// Each environment is a test of its own, so its variables are put back before the next one starts.
class UserDataHomeTest : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserDataHomeTest, FollowsTheXdgRulesAndThePasswordDatabase)
{
    const DataHomeCase& c = GetParam();
    // Both variables are set in every case, because a value inherited from the caller's
    // environment would change the result. The guards are named objects so that they last until
    // after userDataHome() has run.
    const ScopedVariable home("HOME", c.home);
    const ScopedVariable dataHome("XDG_DATA_HOME", c.xdgDataHome);
    QString expected = c.expected;
    // The home is looked up when the test runs, not when the table is built; rows without `~` pass
    // through unchanged.
    expected.replace(u'~', passwordDatabaseHome());
    EXPECT_EQ(userDataHome(), QDir::cleanPath(expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataHomeTest,
    ::testing::Values(DataHomeCase{"home_set", "/home/u", nullptr, QStringLiteral("/home/u/.local/share")},
                      DataHomeCase{"home_unset", nullptr, nullptr, QStringLiteral("~/.local/share")},
                      DataHomeCase{"home_empty", "", nullptr, QStringLiteral("~/.local/share")},
                      DataHomeCase{"absolute_data_home", "/home/u", "/data/", QStringLiteral("/data")},
                      DataHomeCase{"relative_data_home_ignored", "/home/u", "data", QStringLiteral("/home/u/.local/share")},
                      DataHomeCase{"empty_data_home_ignored", "/home/u", "", QStringLiteral("/home/u/.local/share")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
