// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the settings where the save fails the ways it fails for real users: Config.ini keeps every
// byte, nothing is left beside it, and the user is told with the update error. A symbolic link is
// written through and stays a link. A save killed at any moment leaves either the whole old or the
// whole new file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <chrono>

#include <unistd.h>

#include "app_state.h"
#include "case_names.h"
#include "recording_sink.h"
#include "reliability_support.h"
#include "settings.h"

namespace zellwerk {
namespace {

using test::PrintTo;
using test::readFile;
using test::runInChild;
using test::TempFolder;
using test::WriteFault;
using test::writeFile;

const QString kName = QStringLiteral("Config.ini");
const QString kUpdateError = QStringLiteral("Config.ini 更新時にエラーが発生しました");

// A Config.ini as a user keeps it: a Shift_JIS comment, a section, a foreign key, four settings.
const QByteArray kOldFile = QByteArray("# \x90\xdd\x92\xe8\r\n[Main]\r\nSize=40\r\nAreaSize=10\r\n"
                                       "Theme=dark\r\nWait=100\r\nAutoChangeSize=1");

// kOldFile saved with changedSettings().
const QByteArray kSavedFile =
    QByteArray("# \x90\xdd\x92\xe8\r\n[Main]\r\nSize=100\r\nAreaSize=5\r\nTheme=dark\r\n"
               "Wait=250\r\nAutoChangeSize=0\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0");

AppState changedSettings()
{
    AppState state;
    state.boardMax = 99;
    state.areaSize = 5;
    state.waitMs = 250;
    return state;
}

// The child's exit code: what the user was told.
enum SaveResult { Silent = 0, ToldTheUpdateError = 1, ToldSomethingElse = 2 };

int saveAndReport(const QString& path, const AppState& state)
{
    const test::RecordingSink sink;
    saveSettings(state, path);
    if (sink.texts().isEmpty())
        return Silent;
    return sink.texts() == QStringList{kUpdateError} && sink.allExclamations() ? ToldTheUpdateError
                                                                               : ToldSomethingElse;
}

struct FaultCase {
    const char* name;
    WriteFault fault;
    int commentLines;  // added to the old file: 0 keeps it within Qt's write buffer
};

QByteArray withComments(const QByteArray& file, int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "# a comment line kept as it is\r\n";
    return bytes + file;
}

class SettingsSaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsSaveFault, KeepsTheOldFileAndTellsTheUser)
{
    const TempFolder folder;
    const test::WriteFaultSetup setup = test::prepareWriteFault(
        GetParam().fault, folder, kName, withComments(kOldFile, GetParam().commentLines));

    const test::ChildOutcome outcome =
        runInChild(setup.child, [&] { return saveAndReport(setup.savePath, changedSettings()); });

    ASSERT_TRUE(outcome.started && outcome.finished) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, ToldTheUpdateError) << "0: nothing said, 2: some other message";
    EXPECT_EQ(readFile(setup.keptPath), setup.keptBytes);
    const QFileInfo kept(setup.keptPath);
    EXPECT_EQ(
        QDir(kept.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{kept.fileName()})
        << "something was left beside the old file";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsSaveFault,
    ::testing::Values(FaultCase{"disk_full_small_file", WriteFault::FileSizeLimit, 0},
                      FaultCase{"disk_full_large_file", WriteFault::FileSizeLimit, 2000},
                      FaultCase{"folder_not_writable", WriteFault::FolderNotWritable, 0},
                      FaultCase{"file_read_only", WriteFault::FileReadOnly, 0},
                      FaultCase{"directory_at_the_path", WriteFault::DirectoryAtPath, 0},
                      FaultCase{"path_under_a_regular_file", WriteFault::PathUnderRegularFile, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SettingsSaveThroughLink, WritesTheTargetAndKeepsTheLink)
{
    const TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("real")));
    const QString target = folder.path(QStringLiteral("real/") + kName);
    writeFile(target, kOldFile);
    const QString link = folder.path(kName);
    ASSERT_TRUE(QFile::link(QStringLiteral("real/") + kName, link));

    EXPECT_EQ(saveAndReport(link, changedSettings()), Silent);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), kSavedFile);
}

// Config.ini with a second name: both names see the new settings.
TEST(SettingsSaveThroughHardLink, RewritesTheFileBothNamesShare)
{
    const TempFolder folder;
    const QString path = folder.path(kName);
    writeFile(path, kOldFile);
    const QString other = folder.path(QStringLiteral("Config-kept.ini"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);

    EXPECT_EQ(saveAndReport(path, changedSettings()), Silent);

    EXPECT_EQ(readFile(path), kSavedFile);
    EXPECT_EQ(readFile(other), kSavedFile);
}

// About 2 MiB of comments kept above the settings: long enough a save to be killed in the middle.
constexpr int kLargeCommentLines = 65000;
constexpr int kKills = 200;

TEST(SettingsSaveKilled, LeavesTheWholeOldOrTheWholeNewFile)
{
    const TempFolder folder;
    const QString path = folder.path(kName);
    const QByteArray old = withComments(kOldFile, kLargeCommentLines);

    // The new file, and how long one save takes here, so that the kills fall before, during and
    // after it.
    writeFile(path, old);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runInChild({}, [&] { return saveAndReport(path, changedSettings()); }).exitCode,
              Silent);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const auto fresh = readFile(path);
    ASSERT_TRUE(fresh && *fresh != old);

    test::expectWholeOldOrNew(folder, kName,
                              test::killDuringSaves(path, old, *fresh, saveTime, kKills, [&] {
                                  saveAndReport(path, changedSettings());
                              }));
}

}  // namespace
}  // namespace zellwerk
