// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a pattern file where the save fails the ways it fails for real users: the old file keeps
// every byte, nothing is left behind, and the writer gives an error with a message for the user. A
// symbolic link is written through and stays a link. A save killed at any moment leaves either the
// whole old or the whole new file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <chrono>

#include "case_names.h"
#include "life_format.h"
#include "pattern_write_faults.h"
#include "reliability_support.h"

namespace zellwerk {
namespace {

using test::digitBoard;
using test::FailedWithMessage;
using test::kOldPatternFile;
using test::kPatternFileName;
using test::PrintTo;
using test::readFile;
using test::runInChild;
using test::Saved;
using test::TempFolder;
using test::writeFile;

int saveAndReport(const QString& path, const QByteArray& bytes)
{
    const AtomicWriteResult error = replaceFileAtomically(path, bytes);
    if (error == AtomicWriteResult::Written)
        return Saved;
    return writeResultMessage(error).isEmpty() ? test::FailedSilently : FailedWithMessage;
}

class PatternSaveFault : public ::testing::TestWithParam<test::PatternFaultCase> {};

TEST_P(PatternSaveFault, KeepsTheOldFileAndReportsTheError)
{
    const TempFolder folder;
    const test::WriteFaultSetup setup =
        test::prepareWriteFault(GetParam().fault, folder, kPatternFileName, kOldPatternFile);
    const QByteArray bytes = patternBytes(digitBoard(GetParam().side, 2));

    const test::ChildOutcome outcome =
        runInChild(setup.child, [&] { return saveAndReport(setup.savePath, bytes); });

    ASSERT_TRUE(outcome.started && outcome.finished) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, FailedWithMessage) << "0: reported as saved, 2: no message";
    EXPECT_EQ(readFile(setup.keptPath), setup.keptBytes);
    const QFileInfo kept(setup.keptPath);
    EXPECT_EQ(
        QDir(kept.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{kept.fileName()})
        << "something was left beside the old file";
}

INSTANTIATE_TEST_SUITE_P(Faults, PatternSaveFault, ::testing::ValuesIn(test::kPatternFaultCases),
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
    const QString target = folder.path(QStringLiteral("real/") + kPatternFileName);
    writeFile(target, kOldPatternFile);
    const QString link = folder.path(QStringLiteral("link.life"));
    ASSERT_TRUE(QFile::link(
        GetParam().relative ? QStringLiteral("real/") + kPatternFileName : target, link));
    const QByteArray bytes = patternBytes(digitBoard(60, 3));

    EXPECT_EQ(replaceFileAtomically(link, bytes), AtomicWriteResult::Written);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Links, PatternSaveThroughLink,
                         ::testing::Values(LinkCase{"absolute", false}, LinkCase{"relative", true}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A board of 2048 x 2048 cells: a file of about 4 MiB, long enough to be killed in the middle.
constexpr int kLargeSide = 2048;
constexpr int kKills = 200;

TEST(PatternSaveKilled, LeavesTheWholeOldOrTheWholeNewFile)
{
    const TempFolder folder;
    const QString path = folder.path(kPatternFileName);
    const QByteArray old = patternBytes(digitBoard(kLargeSide, 4));
    const QByteArray fresh = patternBytes(digitBoard(kLargeSide, 5));

    // How long one save takes here, so that the kills fall before, during and after it.
    writeFile(path, old);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runInChild({}, [&] { return saveAndReport(path, fresh); }).exitCode, Saved);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    test::expectWholeOldOrNew(folder, kPatternFileName,
                              test::killDuringSaves(path, old, fresh, saveTime, kKills,
                                                    [&] { replaceFileAtomically(path, fresh); }));
}

}  // namespace
}  // namespace zellwerk
