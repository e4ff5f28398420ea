/*
 * Pins the name and version texts and the rule that chooses between the program's own directory
 * and a per-user one. The rule takes the executable's directory, a list of directories that do not
 * count as portable, and the per-user directory to fall back on. The directory tests pass in paths
 * inside a QTemporaryDir, so the outcome does not depend on where the test program itself lies.
 */
#include "app_info.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zellwerk {
namespace {

TEST(AppInfoTest, TextsOfThisVersion)
{
    EXPECT_EQ(appTitle(), QStringLiteral("Zellwerk"));
    EXPECT_EQ(windowCaption(), QStringLiteral("ZELLWERK ver0.26"));
    EXPECT_EQ(aboutText(), QStringLiteral("Zellwerk ver.0.26"));
    EXPECT_EQ(patternHeader(), QStringLiteral("Zellwerk Ver.0.26"));
}

// The minor number is padded to two digits but never cut: (1, 5) gives 1.05 and (2, 123) gives
// 2.123.
TEST(AppInfoTest, MinorVersionHasAtLeastTwoDigits)
{
    EXPECT_EQ(windowCaption(1, 5), QStringLiteral("ZELLWERK ver1.05"));
    EXPECT_EQ(aboutText(1, 5), QStringLiteral("Zellwerk ver.1.05"));
    EXPECT_EQ(patternHeader(1, 5), QStringLiteral("Zellwerk Ver.1.05"));
    EXPECT_EQ(windowCaption(2, 123), QStringLiteral("ZELLWERK ver2.123"));
}

TEST(AppInfoTest, PortableCopyUsesItsOwnDirectory)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    EXPECT_EQ(chooseApplicationDirectory(exeDir.path(), {QStringLiteral("/usr/bin")},
                                         exeDir.path() + QStringLiteral("/unused")),
              QDir::cleanPath(exeDir.path()));
    // The per-user directory must not be created when it is not the one chosen.
    EXPECT_FALSE(QDir(exeDir.path() + QStringLiteral("/unused")).exists());
}

TEST(AppInfoTest, InstalledCopyUsesPerUserDirectoryAndCreatesIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installedBin = root.path() + QStringLiteral("/usr/bin");
    // The directory has to exist, or the fallback for unwritable directories could give the same
    // answer as the list.
    ASSERT_TRUE(QDir().mkpath(installedBin));
    const QString perUser = root.path() + QStringLiteral("/home/.local/share/Zellwerk");
    // The added slash shows that paths are compared in a normal form: ".../usr/bin/" still matches
    // the listed ".../usr/bin".
    EXPECT_EQ(chooseApplicationDirectory(installedBin + QStringLiteral("/"), {installedBin}, perUser),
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
    EXPECT_EQ(chooseApplicationDirectory(buildBin, {QStringLiteral("/usr/bin"), buildBin}, perUser),
              perUser);
    // A copy of it anywhere else is portable.
    const QString elsewhere = root.path() + QStringLiteral("/games");
    // Created so that it is writable; otherwise the answer would be perUser for another reason.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    EXPECT_EQ(chooseApplicationDirectory(elsewhere, {QStringLiteral("/usr/bin"), buildBin}, perUser),
              elsewhere);
}

TEST(AppInfoTest, UnwritableDirectoryUsesPerUserDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A path under a regular file can never be written, even by root.
    QFile blocker(root.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString perUser = root.path() + QStringLiteral("/user");
    EXPECT_EQ(chooseApplicationDirectory(blocker.fileName() + QStringLiteral("/bin"),
                                         {QStringLiteral("/usr/bin")}, perUser),
              perUser);
}

}  // namespace
}  // namespace zellwerk
