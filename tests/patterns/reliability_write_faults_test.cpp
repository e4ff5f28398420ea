// Saving a pattern file where the save fails the ways it fails for real users: the old file keeps
// every byte, nothing is left behind, and the writer gives an error with a message for the user,
// which the Save command shows. A
// symbolic link is written through and stays a link. A save killed at any moment leaves either the
// whole old or the whole new file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <chrono>

#include "case_names.h"
#include "grids.h"
#include "life_format.h"
#include "pattern_commands.h"
#include "recording_sink.h"
#include "reliability_support.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::ChildOutcome;
using test::PrintTo;
using test::TempFolder;
using test::WriteFault;
using test::WriteFaultSetup;
using test::prepareWriteFault;
using test::readFile;
using test::runInChild;
using test::writeFile;

const QString kName = QStringLiteral("board.life");

// A board whose every cell holds a digit, different for each seed.
Grids digitBoard(int side, int seed)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grids.setBoard(x, y, static_cast<Cell>((x * 7 + y * 3 + seed) % 10));
    return grids;
}

const QByteArray kOldFile = patternBytes(digitBoard(5, 1));

// The child's exit code: what the save said.
enum SaveResult { Saved = 0, FailedWithMessage = 1, FailedSilently = 2 };

int saveAndReport(const QString& path, const QByteArray& bytes)
{
    const AtomicWriteResult error = replaceFileAtomically(path, bytes);
    if (error == AtomicWriteResult::Written)
        return Saved;
    return writeResultMessage(error).isEmpty() ? FailedSilently : FailedWithMessage;
}

struct FaultCase {
    const char* name;
    WriteFault fault;
    int side;  // of the board saved: 3 fits Qt's write buffer, 200 does not
};

class PatternSaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PatternSaveFault, KeepsTheOldFileAndReportsTheError)
{
    const TempFolder folder;
    const WriteFaultSetup setup = prepareWriteFault(GetParam().fault, folder, kName, kOldFile);
    const QByteArray bytes = patternBytes(digitBoard(GetParam().side, 2));

    const ChildOutcome outcome = runInChild(setup.child, [&] { return saveAndReport(setup.savePath, bytes); });

    ASSERT_TRUE(outcome.started && outcome.finished) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, FailedWithMessage) << "0: reported as saved, 2: no message";
    EXPECT_EQ(readFile(setup.keptPath), setup.keptBytes);
    const QFileInfo kept(setup.keptPath);
    EXPECT_EQ(QDir(kept.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{kept.fileName()})
        << "something was left beside the old file";
}

const FaultCase kFaultCases[] = {
    {"disk_full_small_board", WriteFault::FileSizeLimit, 3},
    {"disk_full_large_board", WriteFault::FileSizeLimit, 200},
    {"folder_not_writable", WriteFault::FolderNotWritable, 60},
    {"file_read_only", WriteFault::FileReadOnly, 60},
    {"directory_at_the_path", WriteFault::DirectoryAtPath, 60},
    {"path_under_a_regular_file", WriteFault::PathUnderRegularFile, 60},
};

INSTANTIATE_TEST_SUITE_P(Faults, PatternSaveFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Save command on the same faults: the user sees one exclamation message naming the file and
// why it was not saved.
int saveCommandAndReport(const QString& path, int side)
{
    const test::RecordingSink sink;
    test::StandInWindow window;
    window.state().boardMax = static_cast<std::int16_t>(side - 1);
    window.state().grids = digitBoard(side, 2);
    onMenuSave(window, [&path](QWidget*) { return path; });
    if (sink.texts().isEmpty())
        return Saved;
    const QString& message = sink.texts().front();
    const bool clear = sink.texts().size() == 1 && sink.allExclamations() &&
                       message.contains(QDir::toNativeSeparators(path)) &&
                       (message.contains(writeResultMessage(AtomicWriteResult::CannotOpen)) ||
                        message.contains(writeResultMessage(AtomicWriteResult::WriteFailed)) ||
                        message.contains(writeResultMessage(AtomicWriteResult::CommitFailed)));
    return clear ? FailedWithMessage : FailedSilently;
}

class PatternSaveCommandFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PatternSaveCommandFault, KeepsTheOldFileAndTellsTheUser)
{
    const TempFolder folder;
    const WriteFaultSetup setup = prepareWriteFault(GetParam().fault, folder, kName, kOldFile);

    const ChildOutcome outcome =
        runInChild(setup.child, [&] { return saveCommandAndReport(setup.savePath, GetParam().side); });

    ASSERT_TRUE(outcome.started && outcome.finished) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, FailedWithMessage) << "0: nothing said, 2: an unclear message";
    EXPECT_EQ(readFile(setup.keptPath), setup.keptBytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, PatternSaveCommandFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    bool relative;
};

class PatternSaveThroughLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PatternSaveThroughLink, WritesTheTargetAndKeepsTheLink)
{
    const TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("real")));
    const QString target = folder.path(QStringLiteral("real/") + kName);
    writeFile(target, kOldFile);
    const QString link = folder.path(QStringLiteral("link.life"));
    ASSERT_TRUE(QFile::link(GetParam().relative ? QStringLiteral("real/") + kName : target, link));
    const QByteArray bytes = patternBytes(digitBoard(60, 3));

    EXPECT_EQ(replaceFileAtomically(link, bytes), AtomicWriteResult::Written);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), bytes);
}

INSTANTIATE_TEST_SUITE_P(Links, PatternSaveThroughLink,
                         ::testing::Values(LinkCase{"absolute", false}, LinkCase{"relative", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A board of 2048 x 2048 cells: a file of about 4 MiB, long enough to be killed in the middle.
constexpr int kLargeSide = 2048;
constexpr int kKills = 200;

TEST(PatternSaveKilled, LeavesTheWholeOldOrTheWholeNewFile)
{
    const TempFolder folder;
    const QString path = folder.path(kName);
    const QByteArray old = patternBytes(digitBoard(kLargeSide, 4));
    const QByteArray fresh = patternBytes(digitBoard(kLargeSide, 5));

    // How long one save takes here, so that the kills fall before, during and after it.
    writeFile(path, old);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runInChild({}, [&] { return saveAndReport(path, fresh); }).exitCode, Saved);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    test::expectWholeOldOrNew(folder, kName, test::killDuringSaves(path, old, fresh, saveTime, kKills,
                                                                   [&] { replaceFileAtomically(path, fresh); }));
}

}  // namespace
}  // namespace zellwerk
