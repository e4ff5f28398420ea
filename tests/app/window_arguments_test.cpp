// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: at most one file, --help and --version, and the refusals.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "window_arguments.h"

namespace zellwerk {
namespace {

using Action = WindowArguments::Action;

// Each row pairs an argument list, given without the program's own name, with the complete result
// expected from parsing it. A file is expected in Start rows only and an error text in Refuse rows
// only. So `gun.rle --help` gives ShowHelp and no file, although a file name came first.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> file;
    std::string error;
};

// clang-format off
const ArgumentsCase kCases[] = {
    {"nothing", {}, Action::Start, std::nullopt, ""},
    {"one file", {"gun.rle"}, Action::Start, "gun.rle", ""},
    {"a path", {"../patterns/p52 gun.rle"}, Action::Start, "../patterns/p52 gun.rle", ""},
    {"dash alone is a file", {"-"}, Action::Start, "-", ""},
    {"after --, a name with a dash", {"--", "-glider.rle"}, Action::Start, "-glider.rle", ""},
    {"after --, --help is a file", {"--", "--help"}, Action::Start, "--help", ""},
    {"--help", {"--help"}, Action::ShowHelp, std::nullopt, ""},
    {"-h", {"-h"}, Action::ShowHelp, std::nullopt, ""},
    {"--help after a file", {"gun.rle", "--help"}, Action::ShowHelp, std::nullopt, ""},
    {"--version", {"--version"}, Action::ShowVersion, std::nullopt, ""},
    {"two files", {"a.rle", "b.rle"}, Action::Refuse, std::nullopt, "ファイルの指定が多すぎます: b.rle"},
    {"two files around --", {"a.rle", "--", "-b.rle"}, Action::Refuse, std::nullopt,
     "ファイルの指定が多すぎます: -b.rle"},
    {"unknown option", {"--full-screen"}, Action::Refuse, std::nullopt, "不明なオプションです: --full-screen"},
    {"a toolkit option", {"-platform", "offscreen"}, Action::Refuse, std::nullopt,
     "不明なオプションです: -platform"},
    {"unknown option after a file", {"gun.rle", "-x"}, Action::Refuse, std::nullopt, "不明なオプションです: -x"},
};
// clang-format on

TEST(WindowArgumentsTest, ReadsEachCommandLineOfTheTable)
{
    for (const ArgumentsCase& c : kCases) {
        // All rows fail at the same source lines, so the trace is what tells which command line a
        // failure belongs to.
        SCOPED_TRACE(c.name);
        const WindowArguments parsed = parseWindowArguments(c.arguments);
        // EXPECT rather than ASSERT, so one wrong field hides neither the other two nor the rows
        // after it.
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.file, c.file);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(WindowArgumentsTest, VersionNamesTheProgramAndItsVersion)
{
    // The version is a literal here and has to change with the program's version; the line end is
    // part of the text.
    EXPECT_EQ(windowVersionText(), "zellwerk (Zellwerk ver.0.26)\n");
}

TEST(WindowArgumentsTest, UsageAndRefusalShowTheSynopsis)
{
    // Shared by both texts below, so usage and refusal have to open their synopsis with the same
    // line.
    const std::string synopsis = "使い方: zellwerk [ファイル]\n";
    EXPECT_TRUE(windowUsageText().starts_with(synopsis));
    for (const char* option : {"--help", "--version"})
        EXPECT_NE(windowUsageText().find(option), std::string::npos) << option;
    EXPECT_EQ(windowUsageText().back(), '\n');
    // Compared whole: the reason after the program's name, the synopsis, its second form indented
    // beneath the first, and the pointer to --help.
    EXPECT_EQ(windowRefusalText("不明なオプションです: -x"),
              "zellwerk: 不明なオプションです: -x\n" + synopsis +
                  "        zellwerk --help | --version\n詳しくは zellwerk --help\n");
}

}  // namespace
}  // namespace zellwerk
