// SPDX-License-Identifier: GPL-3.0-or-later
// The Save command where the save fails the ways it fails for real users: the old file keeps every
// byte, and the user sees one exclamation message naming the file and why it was not saved.

#include "pattern_commands.h"

#include <gtest/gtest.h>

#include <QDir>

#include "case_names.h"
#include "pattern_file_access.h"
#include "pattern_write_faults.h"
#include "recording_sink.h"
#include "reliability_support.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::FailedWithMessage;
using test::PrintTo;

// Saves a board of digits through the Save command: what the user was told, as the exit code.
int saveCommandAndReport(const QString& path, int side)
{
    const test::RecordingSink sink;
    test::StandInWindow window;
    window.state().boardMax = static_cast<std::int16_t>(side - 1);
    window.state().grids = test::digitBoard(side, 2);
    onMenuSave(window, [&path](QWidget*) { return path; });
    if (sink.texts().isEmpty())
        return test::Saved;
    const QString& message = sink.texts().front();
    const bool clear = sink.texts().size() == 1 && sink.allExclamations() &&
                       message.contains(QDir::toNativeSeparators(path)) &&
                       (message.contains(writeResultMessage(AtomicWriteResult::CannotOpen)) ||
                        message.contains(writeResultMessage(AtomicWriteResult::WriteFailed)) ||
                        message.contains(writeResultMessage(AtomicWriteResult::CommitFailed)));
    return clear ? FailedWithMessage : test::FailedSilently;
}

class PatternSaveCommandFault : public ::testing::TestWithParam<test::PatternFaultCase> {};

TEST_P(PatternSaveCommandFault, KeepsTheOldFileAndTellsTheUser)
{
    const test::TempFolder folder;
    const test::WriteFaultSetup setup = test::prepareWriteFault(
        GetParam().fault, folder, test::kPatternFileName, test::kOldPatternFile);

    const test::ChildOutcome outcome = test::runInChild(
        setup.child, [&] { return saveCommandAndReport(setup.savePath, GetParam().side); });

    ASSERT_TRUE(outcome.started && outcome.finished) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, FailedWithMessage) << "0: nothing said, 2: an unclear message";
    EXPECT_EQ(test::readFile(setup.keptPath), setup.keptBytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, PatternSaveCommandFault,
                         ::testing::ValuesIn(test::kPatternFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
