// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run as a process: the bytes it writes for fixture patterns, and every refusal.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "case_names.h"
#include "file_bytes.h"
#include "run_files.h"
#include "run_process.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::Cells;
using test::fixture;
using test::kProgram;
using test::lifeFile;
using test::PrintTo;
using test::ProcessInput;
using test::ProcessResult;
using test::readBytes;
using test::runProcess;
using test::writeBytes;

namespace fs = std::filesystem;

// The glider of glider.life after 4 * steps generations: moved by (steps, steps) on the 60-cell torus.
Cells gliderAfter(int steps)
{
    // The cells lie in the corner of the torus, so the first step already wraps: with steps = 1,
    // (59, 59) becomes (0, 0) and (58, 57) becomes (59, 58). 60 steps give the starting set again.
    const Cells start = {{58, 57}, {59, 58}, {57, 59}, {58, 59}, {59, 59}};
    Cells moved;
    for (const auto& [x, y] : start)
        moved.insert({(x + steps) % 60, (y + steps) % 60});
    return moved;
}

// Any end by a signal or by the guard time counts as a failure here. A test that expects the child
// to be ended by a signal has to call runProcess itself.
ProcessResult run(std::vector<std::string> arguments, const ProcessInput& input = {})
{
    arguments.insert(arguments.begin(), kProgram);
    ProcessResult result = runProcess(arguments, input);
    EXPECT_FALSE(result.timedOut) << "zellwerk-run did not end";
    EXPECT_EQ(result.signal, 0) << "zellwerk-run ended by a signal";
    return result;
}

class RunTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so nothing is written
    // relative to an empty folder name.
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Must stay declared before m_dir: members are initialised in the order of declaration, and
    // m_dir is taken from m_temp.
    test::TempDir m_temp;
    const fs::path& m_dir = m_temp.path();
};

// ---- Generations ----

struct GliderCase {
    const char* name;
    // Has to be a multiple of 4, because the expected board is gliderAfter(generations / 4) and
    // the glider has its own shape again only every fourth generation.
    int generations;
};

class GliderTest : public RunTest, public ::testing::WithParamInterface<GliderCase> {};

TEST_P(GliderTest, MovesDiagonallyAcrossTheWrappingEdges)
{
    const int generations = GetParam().generations;
    const ProcessResult result = run(
        {"--generations", std::to_string(generations), fixture("glider.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole file is compared, header and line ends included. For 60 generations the glider has
    // moved by 15 cells each way, so (58, 57) is now at (13, 12); for 240 it has moved by 60 and
    // is back where it began.
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(60, gliderAfter(generations / 4)));
    EXPECT_EQ(result.err, "世代 " + std::to_string(generations) +
                              "、生存セル 5、停止理由: 指定の世代数に達しました\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Generations, GliderTest,
                         ::testing::Values(GliderCase{"none", 0}, GliderCase{"four", 4},
                                           GliderCase{"sixty", 60},
                                           GliderCase{"whole_lap", 240}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, OneGenerationByDefault)
{
    // A blinker alternates between a row and a column, so the column at x = 2 shows that an odd
    // number of generations was made and not none.
    const ProcessResult result = run({fixture("blinker.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(5, {{2, 1}, {2, 2}, {2, 3}}));
}

struct UntilStopCase {
    const char* name;
    const char* fixture;
    // Placed before the two files on the command line. The cases give --until-stop and
    // --generations in either order, and the bound in both its forms, as two arguments and with
    // "=".
    std::vector<std::string> options;
    std::string output;
    // The line expected on stderr without its newline. It tells apart the reasons to stop, which
    // the board alone cannot: an empty board may have died or may have been empty from the start.
    std::string summary;
};

class UntilStopTest : public RunTest, public ::testing::WithParamInterface<UntilStopCase> {};

TEST_P(UntilStopTest, EndsWhereAWindowRunEndsByItself)
{
    const UntilStopCase& c = GetParam();
    std::vector<std::string> arguments = c.options;
    arguments.push_back(fixture(c.fixture));
    arguments.push_back(path("out.life"));
    const ProcessResult result = run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), c.output);
    EXPECT_EQ(result.err, c.summary + "\n");
}

// A still life, so the output is the same after any number of generations. The tests about files
// and streams below use it to compare bytes without caring how far the run went.
const Cells kBlock = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Stops, UntilStopTest,
    ::testing::Values(
        UntilStopCase{"block_still_life_counts_its_one_generation", "block.life",
                      {"--until-stop", "--generations", "100"}, lifeFile(6, kBlock),
                      "世代 1、生存セル 4、停止理由: 盤面が変化しなくなりました"},
        UntilStopCase{"blinker_runs_to_the_bound", "blinker.life",
                      {"--until-stop", "--generations", "7"}, lifeFile(5, {{2, 1}, {2, 2}, {2, 3}}),
                      "世代 7、生存セル 3、停止理由: 指定の世代数に達しました"},
        UntilStopCase{"dying_pattern_counts_the_generation_it_dies", "dying.life",
                      {"--generations", "100", "--until-stop"}, lifeFile(5, {}),
                      "世代 2、生存セル 0、停止理由: 生きたセルがなくなりました"},
        UntilStopCase{"without_a_bound_runs_until_it_stops", "dying.life", {"--until-stop"},
                      lifeFile(5, {}), "世代 2、生存セル 0、停止理由: 生きたセルがなくなりました"},
        UntilStopCase{"empty_board_neither_changes_nor_lives", "empty_board.life",
                      {"--until-stop", "--generations=50"}, lifeFile(4, {}),
                      "世代 1、生存セル 0、停止理由: 盤面が変化せず、生きたセルもありません"},
        UntilStopCase{"bound_zero_makes_no_generation", "dying.life",
                      {"--until-stop", "--generations", "0"}, lifeFile(5, {{1, 1}, {2, 2}, {3, 3}}),
                      "世代 0、生存セル 3、停止理由: 指定の世代数に達しました"},
        UntilStopCase{"without_it_a_still_life_keeps_going", "block.life", {"--generations", "3"},
                      lifeFile(6, kBlock), "世代 3、生存セル 4、停止理由: 指定の世代数に達しました"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- Reading as Open, writing as Save ----

TEST_F(RunTest, ReadsRowsAsOpenAndWritesThemAsSave)
{
    // Header ignored, blanks around the side, LF and CR LF, short, long, empty and multibyte rows,
    // a line after the last row.
    const ProcessResult result =
        run({"--generations", "0", fixture("messy.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The row 01234 keeps its digits above 1 because no generation is made: the cells are written
    // as they were read.
    EXPECT_EQ(readBytes(path("out.life")), lifeFile({"01000", "10000", "01234", "00000", "01000"}));
}

TEST_F(RunTest, ReplacesAnExistingOutputFile)
{
    // Far longer than the 68 bytes of the new file, so an old tail left behind would show in the
    // comparison.
    writeBytes(path("out.life"), std::string(10000, 'x'));
    ASSERT_EQ(run({"--generations", "0", fixture("block.life"), path("out.life")}).exitCode, 0);
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));
}

TEST_F(RunTest, StandardInputToStandardOutput)
{
    ProcessInput input;
    input.bytes = readBytes(fixture("glider.life")).value();
    const ProcessResult result = run({"--generations", "4", "-", "-"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Comparing all of standard output also proves that the summary line does not get mixed into
    // the board; it goes to standard error.
    EXPECT_EQ(result.out, lifeFile(60, gliderAfter(1)));
}

TEST_F(RunTest, StandardInputIsReadOnlyUpToItsLastRow)
{
    // The pipe stays open after the rows: waiting for its end would hang.
    ProcessInput input;
    // The leading line break ends the last row, so the reader can know the row is complete without
    // seeing more. The further line must not reach the output.
    input.bytes =
        readBytes(fixture("block.life")).value() + "\r\nmore lines that are never read\r\n";
    // If the program waited for the end of its input, the guard time would expire and run() would
    // report it through timedOut.
    input.keepOpen = true;
    const ProcessResult result = run({"--generations", "0", "-", "-"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, lifeFile(6, kBlock));
}

TEST_F(RunTest, LinesOfManyMegabytesAreReadInBoundedMemory)
{
    // Written in pieces: the child's peak memory counts what this process holds when it forks.
    const std::string filler(1024 * 1024, 'x');
    {
        // The inner block closes the stream, and so flushes it, before the program opens the file.
        std::ofstream out(path("in.life"), std::ios::binary);
        for (int i = 0; i < 50; ++i)
            out << filler;
        // Ends the 50 MiB first line, gives the side 3 and starts the first row. Only "010" of
        // that row belongs to the board; the 50 MiB after it lie beyond the side and are dropped,
        // so the output has three equal rows.
        out << "\r\n3\r\n010";
        for (int i = 0; i < 50; ++i)
            out << filler;
        out << "\r\n010\r\n010";
    }
    const ProcessResult result = run({"--generations", "0", path("in.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile({"010", "010", "010"}));
    // Holding either 50 MiB line whole would pass this on its own.
    EXPECT_LT(result.maxResidentKiB, 40 * 1024);
}

// ---- Refusals ----

const std::string kNoSide = "2行目に盤面の一辺のセル数がありません（1 から 8192 まで）。";
// The three messages about the side tell apart a line that is no number, a number below 1 and one
// above 8192, so a wrong choice between them fails the test.
const std::string kTooSmall = "盤面の一辺のセル数が 1 未満です（1 から 8192 まで）。";
const std::string kTooLarge = "盤面の一辺のセル数が大きすぎます（1 から 8192 まで）。";
const std::string kUnusableName =
    "ファイル名にシステムの文字コード（UTF-8）で表せない部分があり、扱えません。";
const std::string kNotRegular =
    "通常のファイルではありません。フォルダや特殊なファイルは開けません。";

struct BadInputCase {
    const char* name;
    // Must not be empty, since front() is called on it. The leading '/' allows paths outside the
    // fixtures, such as a device or a folder.
    std::string input;    // a fixture name, or a path as it stands when it starts with '/'
    std::string message;  // what stderr says after "zellwerk-run: <input>: "
};

class BadInputTest : public RunTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, GivesItsMessageAndFails)
{
    const BadInputCase& c = GetParam();
    const std::string input = c.input.front() == '/' ? c.input : fixture(c.input);
    const ProcessResult result = run({input, path("out.life")});
    // Exit code 1 stands for a file that cannot be used; mistakes in the arguments give 2, as
    // BadArgumentsTest expects.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zellwerk-run: " + input + ": " + c.message + "\n");
    EXPECT_FALSE(fs::exists(path("out.life")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadInputTest,
    ::testing::Values(
        BadInputCase{"missing_file", "no_such_file.life", "ファイルが見つかりません。"},
        BadInputCase{"directory", "/tmp", kNotRegular},
        BadInputCase{"endless_device", "/dev/zero", kNotRegular},
        BadInputCase{"empty_file", "empty.life", "ファイルが空です。"},
        BadInputCase{"one_line", "one_line.life", "ファイルに2行目（盤面の一辺のセル数）がありません。"},
        BadInputCase{"side_zero", "side_zero.life", kTooSmall},
        BadInputCase{"side_negative", "side_negative.life", kTooSmall},
        BadInputCase{"side_beyond_16_bits", "side_beyond_16_bits.life", kTooLarge},
        BadInputCase{"side_one_above_the_largest", "side_too_large.life", kTooLarge},
        BadInputCase{"side_not_a_number", "side_not_a_number.life", kNoSide},
        BadInputCase{"binary_data", "binary.png", kNoSide},
        BadInputCase{"name_not_in_the_system_code_page", "/tmp/\xFF.life", kUnusableName}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, RefusesAFifoWithoutWaitingForAWriter)
{
    // Opening a FIFO for reading normally blocks until a writer comes. None ever does here, so a
    // program that simply opened it would hang until the guard time.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const ProcessResult result = run({path("fifo"), path("out.life")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zellwerk-run: " + path("fifo") + ": " + kNotRegular + "\n");
}

TEST_F(RunTest, RefusesASideLineOfManyMegabytes)
{
    {
        std::ofstream out(path("in.life"), std::ios::binary);
        // Twenty million digits overflow every integer type, yet the line is still a number, so
        // the message expected is "too large" and not "no side".
        out << "Zellwerk Ver.0.26\r\n" << std::string(20 * 1024 * 1024, '9') << "\r\n0";
    }
    const ProcessResult result = run({path("in.life"), path("out.life")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zellwerk-run: " + path("in.life") + ": " + kTooLarge + "\n");
}

TEST_F(RunTest, RefusesEndlessStandardInputAtTheSizeLimit)
{
    ProcessInput input;
    // Given as a path, this device is refused for its kind, as the endless_device case shows. As
    // standard input it is read, and since it has no end and no line break, only the size limit
    // can stop the run.
    input.file = "/dev/zero";
    const ProcessResult result = run({"-", path("out.life")}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zellwerk-run: 標準入力: ファイルが大きすぎます（512 MiB まで）。\n");
}

struct BadOutputCase {
    const char* name;
    std::string output;  // under the test's directory; "-" for standard output
    // Where the child's standard output goes. Left empty it is collected through the pipe as
    // usual; the case with "-" sends it to a device on which writing fails.
    std::string outputFile;
    std::string message;
};

class BadOutputTest : public RunTest, public ::testing::WithParamInterface<BadOutputCase> {};

TEST_P(BadOutputTest, GivesItsMessageAndFails)
{
    const BadOutputCase& c = GetParam();
    // Both entries are made for every case, whether it uses them or not, so an untouched folder
    // always counts exactly 2 entries in the last check.
    writeBytes(path("plain_file"), "x");
    fs::create_directory(path("directory"));
    ProcessInput input;
    input.outputFile = c.outputFile;
    const std::string output = c.output == "-" ? c.output : path(c.output);
    const ProcessResult result = run({fixture("block.life"), output}, input);
    EXPECT_EQ(result.exitCode, 1);
    const std::string name = c.output == "-" ? "標準出力" : output;
    EXPECT_EQ(result.err, "zellwerk-run: " + name + ": " + c.message + "\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2)
        << "a file was written";
}

const std::string kCannotOpen =
    "ファイルを書き込み用に開けません。保存先のフォルダと名前を確かめてください。";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadOutputTest,
    ::testing::Values(
        BadOutputCase{"path_under_a_regular_file", "plain_file/out.life", "", kCannotOpen},
        BadOutputCase{"directory_at_the_path", "directory", "", kCannotOpen},
        BadOutputCase{"full_standard_output", "-", "/dev/full", "書き込めませんでした。"},
        BadOutputCase{"name_not_in_the_system_code_page", "\xFE.life", "", kUnusableName}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct BadArgumentsCase {
    const char* name;
    // Plain names such as "a" serve as files because the messages expected concern the arguments
    // alone, not whether those files exist.
    std::vector<std::string> arguments;
    std::string message;
};

class BadArgumentsTest : public RunTest, public ::testing::WithParamInterface<BadArgumentsCase> {};

// One line naming the error and a pointer to the usage, not the whole usage.
TEST_P(BadArgumentsTest, GivesItsMessageAndPointsToHelp)
{
    const BadArgumentsCase& c = GetParam();
    const ProcessResult result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "zellwerk-run: " + c.message + "\n詳しくは zellwerk-run --help\n");
    EXPECT_TRUE(result.out.empty());
}

const std::string kTwoFiles = "入力ファイルと出力ファイルを指定してください。";
// The refused text is quoted back unchanged, so an empty count gives an empty pair of brackets.
std::string badCount(const std::string& text)
{
    return "世代数「" + text + "」が正しくありません。0 以上の整数を指定してください。";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadArgumentsTest,
    ::testing::Values(
        BadArgumentsCase{"nothing", {}, kTwoFiles},
        BadArgumentsCase{"one_file", {"in.life"}, kTwoFiles},
        BadArgumentsCase{"three_files", {"a", "b", "c"}, "ファイルの指定が多すぎます: c"},
        BadArgumentsCase{"count_missing", {"a", "b", "--generations"},
                         "--generations の後に世代数がありません。"},
        BadArgumentsCase{"count_negative", {"--generations", "-1", "a", "b"}, badCount("-1")},
        BadArgumentsCase{"count_not_a_number", {"--generations", "many", "a", "b"}, badCount("many")},
        BadArgumentsCase{"count_fraction", {"--generations=1.5", "a", "b"}, badCount("1.5")},
        BadArgumentsCase{"count_empty", {"--generations=", "a", "b"}, badCount("")},
        BadArgumentsCase{"count_beyond_64_bits", {"--generations", "99999999999999999999", "a", "b"},
                         badCount("99999999999999999999")},
        BadArgumentsCase{"unknown_option", {"--fast", "a", "b"}, "不明なオプションです: --fast"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The summary is the last line the program writes: when it cannot be written, the run has failed.
TEST_F(RunTest, AFullStandardErrorIsAFailure)
{
    ProcessInput input;
    // Writes to this device fail for lack of space. As stderr is not collected then, result.err
    // stays empty and the tests below rely on the exit code and the output.
    input.errorFile = "/dev/full";
    const ProcessResult result =
        run({"--generations", "0", fixture("block.life"), path("out.life")}, input);
    EXPECT_EQ(result.exitCode, 1);
    // The board is complete although the run failed, because the summary comes after the save. The
    // same holds for the JSON in the second run, which goes to standard output and still arrives.
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));

    const ProcessResult analysed =
        run({"--until-cycle", "--json", fixture("block.life"), path("again.life")}, input);
    EXPECT_EQ(analysed.exitCode, 1);
    EXPECT_NE(analysed.out.find("\"ending\":\"still\""), std::string::npos) << analysed.out;
}

TEST_F(RunTest, HelpGoesToStandardOutput)
{
    const ProcessResult result = run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix; what
    // follows in the usage text is left open.
    EXPECT_EQ(result.out.rfind("使い方: zellwerk-run", 0), 0u);
    EXPECT_TRUE(result.err.empty());
}

TEST_F(RunTest, DoubleDashEndsTheOptions)
{
    writeBytes(path("-in.life"), readBytes(fixture("block.life")).value());
    const ProcessResult result =
        run({"--generations", "0", "--", path("-in.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));
}

// ---- Outputs that are not a plain file, and what the system does to a run ----

const std::string kCannotWrite = "ファイルを書き込めませんでした。ディスクの空きを確かめてください"
                                 "。元のファイルはそのままです。";

// Describes what stands at the path by its type and link count. lstat does not follow a symbolic
// link, so a link is described itself and a loop can be described too. Equal text before and after
// a run means that the kind of entry was kept.
std::string kindOf(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return "nothing";
    return "mode " + std::to_string(status.st_mode & S_IFMT) + ", links " +
           std::to_string(status.st_nlink);
}

struct OutputKindCase {
    const char* name;
    // Makes what stands at "out" in the folder; returns the output path to give the program.
    std::function<std::string(const fs::path& folder)> make;
    // An empty message stands for success, and stderr is then not compared, only shown if the exit
    // code is wrong.
    std::string message;  // empty: written, exit 0
};

class OutputKindTest : public RunTest, public ::testing::WithParamInterface<OutputKindCase> {};

TEST_P(OutputKindTest, IsWrittenAsAStreamOrRefusedButNeverReplaced)
{
    const OutputKindCase& c = GetParam();
    // The entry has to be made before kindOf looks at it; otherwise both descriptions could read
    // "nothing" and agree for the wrong reason.
    const std::string output = c.make(m_dir);
    const std::string before = kindOf(output);
    const ProcessResult result = run({fixture("block.life"), output});
    EXPECT_EQ(result.exitCode, c.message.empty() ? 0 : 1) << result.err;
    if (!c.message.empty()) {
        EXPECT_EQ(result.err, "zellwerk-run: " + output + ": " + c.message + "\n");
    }
    EXPECT_EQ(kindOf(output), before) << "what stood at the path was replaced";
    if (fs::exists(path("old"))) {
        EXPECT_EQ(readBytes(path("old")), "old");
    }
}

// Making device nodes needs root. The check is not fatal because the function must return a path,
// so without root the case goes on and is already marked as failed.
std::string makeNode(const fs::path& folder, mode_t kind, dev_t device)
{
    const fs::path node = folder / "out";
    EXPECT_EQ(::mknod(node.c_str(), kind | 0666, device), 0) << "mknod needs root";
    return node.string();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputKindTest,
    ::testing::Values(
        OutputKindCase{"character_device", [](const fs::path& f) { return makeNode(f, S_IFCHR, makedev(1, 3)); }, ""},
        OutputKindCase{"full_device", [](const fs::path&) { return std::string("/dev/full"); }, kCannotWrite},
        OutputKindCase{"block_device", [](const fs::path& f) { return makeNode(f, S_IFBLK, makedev(7, 200)); },
                       "通常のファイルではありません。ブロックデバイスなどの特殊なファイルには保存できません。"},
        OutputKindCase{"symbolic_link_loop",
                       [](const fs::path& f) {
                           // The two links point at each other, out to loop and loop to out, so
                           // resolving either never arrives at a file.
                           fs::create_symlink("loop", f / "out");
                           fs::create_symlink("out", f / "loop");
                           return (f / "out").string();
                       },
                       "シンボリックリンクが循環しているため、保存できません。"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, WritesIntoAFifoForItsReader)
{
    ASSERT_EQ(::mkfifo(path("out").c_str(), 0666), 0);
    // The reader is there before the program starts; the board fits the FIFO's buffer, so the
    // program ends without waiting, and a FIFO replaced by a file leaves the reader with nothing.
    const int reader = ::open(path("out").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ProcessResult result = run({"--generations", "0", fixture("block.life"), path("out")});
    std::string read(65536, '\0');
    const ssize_t count = ::read(reader, read.data(), read.size());
    ::close(reader);
    // A failed read gives -1 and is treated as nothing read, so the comparison fails plainly and
    // resize never sees a negative number.
    read.resize(count > 0 ? std::size_t(count) : 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(read, lifeFile(6, kBlock));
    EXPECT_EQ(fs::status(path("out")).type(), fs::file_type::fifo);
}

TEST_F(RunTest, StandardOutputByNameKeepsTheBoardBeforeTheJson)
{
    // The file must exist beforehand, because the child opens it for writing without creating it.
    writeBytes(path("f"), "");
    ProcessInput input;
    input.outputFile = path("f");
    const ProcessResult result =
        run({"--until-cycle", "--json", fixture("block.life"), "/dev/stdout"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The block's first repeat is generation 1, equal to generation 0: since 0, period 1. It does
    // not move, so dx and dy are 0 and speed is null, and its live count is 4 throughout.
    const std::string json =
        "{\"ending\":\"still\",\"generations\":1,\"since\":0,\"period\":1,\"dx\":0,"
        "\"dy\":0,\"speed\":null,\"live\":4,\"liveHighest\":4,\"liveLowest\":4}\n";
    // Both texts must follow one another in one file. Opening /dev/stdout anew would start with an
    // offset of its own, and the JSON, written through descriptor 1 still at offset 0, would land
    // on top of the board.
    EXPECT_EQ(readBytes(path("f")), lifeFile(6, kBlock) + json);
}

// A path that names one of the program's descriptors is written through that descriptor as it
// stands, as /dev/stdout is: at the end of a file opened for appending, at the descriptor's offset
// otherwise; the file it was opened on is never replaced, and no file is made after the name the
// descriptor's link shows.
struct DescriptorPathCase {
    const char* name;
    std::string output;  // the path given for descriptor 3
    int flags;           // how descriptor 3 is opened on "log"
    bool deleted;        // "log" is deleted before the run
    std::string before;  // what "log" holds then
};

class DescriptorPathTest : public RunTest,
                           public ::testing::WithParamInterface<DescriptorPathCase> {};

TEST_P(DescriptorPathTest, WritesThroughTheDescriptor)
{
    const DescriptorPathCase& c = GetParam();
    writeBytes(path("log"), c.before);
    const int log = ::open(path("log").c_str(), c.flags);
    ASSERT_GE(log, 0);
    struct stat opened {};
    // Taken before the file may be deleted, so that the inode can be compared with the one found
    // under the name afterwards.
    ASSERT_EQ(::fstat(log, &opened), 0);
    if (c.deleted) {
        // The file loses its name but lives on while descriptor log is open, so what the program
        // writes can still be read back through it.
        ASSERT_EQ(::unlink(path("log").c_str()), 0);
    }
    ProcessInput input;
    // The child's number comes first. The child's 3 shares the offset and the append flag of log,
    // which is what the cases depend on.
    input.descriptors = {{3, log}};
    const ProcessResult result =
        run({"--generations", "0", fixture("block.life"), c.output}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string written(65536, '\0');
    // pread starts at 0 whatever the shared offset is; a plain read would begin where the child's
    // writing left it.
    const ssize_t count = ::pread(log, written.data(), written.size(), 0);
    ::close(log);
    written.resize(count > 0 ? std::size_t(count) : 0);
    EXPECT_EQ(written, c.before + lifeFile(6, kBlock));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    // Catches a file created by name next to the real one. For a deleted file Linux shows the link
    // as the old path with " (deleted)" added, and a program following that text would leave such
    // a file here.
    EXPECT_EQ(names, c.deleted ? std::vector<std::string>{} : std::vector<std::string>{"log"});
    struct stat now {};
    if (!c.deleted) {
        ASSERT_EQ(::stat(path("log").c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, opened.st_ino) << "the log was replaced";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paths, DescriptorPathTest,
    ::testing::Values(
        DescriptorPathCase{"dev_fd_appended", "/dev/fd/3", O_RDWR | O_APPEND, false, "an earlier line\n"},
        DescriptorPathCase{"proc_self_fd_appended", "/proc/self/fd/3", O_RDWR | O_APPEND, false, "a line\n"},
        DescriptorPathCase{"dev_fd_from_the_start", "/dev/fd/3", O_RDWR | O_TRUNC, false, ""},
        DescriptorPathCase{"proc_self_fd_of_a_deleted_file", "/proc/self/fd/3", O_RDWR | O_TRUNC, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, AHardLinkedOutputIsRewrittenForEveryName)
{
    writeBytes(path("out.life"), std::string(10000, 'x'));
    // Both names now lead to one inode. Saving by renaming a new file over out.life would leave
    // other.life with its 10000 old bytes and lower the link count to 1.
    fs::create_hard_link(path("out.life"), path("other.life"));
    const ProcessResult result =
        run({"--generations", "0", fixture("block.life"), path("out.life")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));
    EXPECT_EQ(readBytes(path("other.life")), lifeFile(6, kBlock));
    EXPECT_EQ(fs::hard_link_count(path("out.life")), 2u);
}

// A 0600 file that the access control list opens to nobody and closes to the group keeps that
// list; the group bits the mode shows are its mask, not the group's.
TEST_F(RunTest, ReplacingKeepsTheAccessControlList)
{
    writeBytes(path("out.life"), "old");
    ASSERT_EQ(::chmod(path("out.life").c_str(), 0600), 0);
    // Adding the entry for nobody raises the mask to rw, so the mode shows 0660 although the
    // owning group has no access. Copying only the mode to a new file would therefore open it to
    // the group.
    const std::string setfacl =
        "setfacl -m u:nobody:rw,g::--- '" + path("out.life") + "' 2>/dev/null";
    if (std::system(setfacl.c_str()) != 0)
        GTEST_SKIP()
            << "setfacl failed: no access control lists in the test folder (or no package acl)";
    const auto list = [&] {
        // Calls runProcess and not run(), which would put zellwerk-run in front. The path is
        // absolute because execv does not search PATH.
        const ProcessResult getfacl =
            runProcess({"/usr/bin/getfacl", "--omit-header", path("out.life")});
        return getfacl.out;
    };
    const std::string before = list();
    // Makes sure that the list was really read and holds the closed group entry. Without it, two
    // empty outputs would compare as equal.
    ASSERT_NE(before.find("group::---"), std::string::npos) << before;
    ASSERT_EQ(run({"--generations", "0", fixture("block.life"), path("out.life")}).exitCode, 0);
    EXPECT_EQ(list(), before);
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));
}

TEST_F(RunTest, ReplacingKeepsTheOwnerGroupAndMode)
{
    const passwd* nobody = ::getpwnam("nobody");
    // Only root can give a file to another user, so the test is skipped elsewhere. Run as root, a
    // newly created file would belong to root, which is how a lost owner shows.
    if (::geteuid() != 0 || nobody == nullptr)
        GTEST_SKIP() << "needs root and the user nobody";
    writeBytes(path("out.life"), "old");
    ASSERT_EQ(::chown(path("out.life").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(path("out.life").c_str(), 0640), 0);
    ASSERT_EQ(run({"--generations", "0", fixture("block.life"), path("out.life")}).exitCode, 0);
    struct stat status {};
    ASSERT_EQ(::stat(path("out.life").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody->pw_uid);
    EXPECT_EQ(status.st_gid, nobody->pw_gid);
    // The mask 07777 drops the file type bits and keeps the permissions together with the
    // set-user, set-group and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(6, kBlock));
}

TEST_F(RunTest, AFileSizeLimitIsAFailedWriteThatKeepsTheOldFile)
{
    writeBytes(path("out.life"), "old");
    ProcessInput input;
    // Less than the 17 characters of the header, so no save can succeed. Crossing the limit also
    // raises SIGXFSZ, whose default action ends the process; run() demands an end without a
    // signal, so the program has to deal with it to report the error.
    input.fileSizeLimit = 16;
    const ProcessResult result = run({fixture("glider.life"), path("out.life")}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zellwerk-run: " + path("out.life") + ": " + kCannotWrite + "\n");
    EXPECT_EQ(readBytes(path("out.life")), "old");
    // Only out.life may be there: a temporary file left behind by the failed save would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// With no file at the path before, nothing is said about an original.
TEST_F(RunTest, AFailedWriteOfANewFileSaysNothingOfAnOriginal)
{
    ProcessInput input;
    input.fileSizeLimit = 16;
    const ProcessResult result = run({fixture("glider.life"), path("out.life")}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "zellwerk-run: " + path("out.life") +
                  ": ファイルを書き込めませんでした。ディスクの空きを確かめてください。\n");
    // Neither a partly written out.life nor a temporary file may remain.
    EXPECT_TRUE(fs::is_empty(m_dir));
}

// A board of side x side cells holding digits, so that it is large in every representation.
std::string digitLifeFile(int side)
{
    // The digit is (x * 7 + y * 3) % 10: row 0 starts 0, 7, 4, 1 and row 1 starts 3, 0, 7, 4. As 7
    // and 10 share no factor, any ten neighbouring cells in a row hold all ten digits.
    std::vector<std::string> rows(std::size_t(side), std::string(std::size_t(side), '0'));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            rows[std::size_t(y)][std::size_t(x)] = char('0' + (x * 7 + y * 3) % 10);
    return lifeFile(rows);
}

// SIGTERM at 0 to 39 ms into a 4 MiB save: the output holds the whole old or the whole new file,
// and nothing is left beside it. A file with a second name is rewritten in place, with the signal
// held until the rewrite is done.
class TerminatedWhileSavingTest : public RunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TerminatedWhileSavingTest, LeavesTheWholeOldOrNewFileAndNoTemporaryFile)
{
    const bool hardLinked = GetParam();
    // 2048 rows of 2048 digits and a line break come to 2048 * 2050 bytes, about 4 MiB, enough for
    // the signal to have a chance of falling into the save.
    writeBytes(path("in.life"), digitLifeFile(2048));
    const std::string old = "old";
    const std::vector<std::string> arguments = {"--generations", "0", path("in.life"),
                                                path("out.life")};
    if (hardLinked) {
        writeBytes(path("out.life"), old);
        fs::create_hard_link(path("out.life"), path("other.life"));
    }
    // The entries the folder should hold: in.life and out.life, and other.life when there is a
    // second name. A temporary file left over would exceed this.
    const int names = hardLinked ? 3 : 2;
    // One undisturbed run supplies the bytes of a complete save, against which each interrupted
    // round is measured.
    ASSERT_EQ(run(arguments).exitCode, 0);
    const std::string fresh = readBytes(path("out.life")).value();
    for (int delay = 0; delay < 40; ++delay) {
        // Each round starts from the old content again, since the round before may have finished
        // its save.
        writeBytes(path("out.life"), old);
        ProcessInput input;
        input.terminateAfter = std::chrono::milliseconds(delay);
        // run() would report the SIGTERM as a failure, but here it is one of the two expected
        // ends.
        ProcessResult result =
            runProcess({kProgram, arguments[0], arguments[1], arguments[2], arguments[3]}, input);
        ASSERT_FALSE(result.timedOut);
        // Whether the signal or the end of the run comes first depends on timing, so both are
        // accepted. The checks on the files below hold either way.
        EXPECT_TRUE(result.exitCode == 0 || result.signal == SIGTERM)
            << result.exitCode << " " << result.signal;
        const std::string bytes = readBytes(path("out.life")).value();
        EXPECT_TRUE(bytes == old || bytes == fresh)
            << "after " << delay << " ms: " << bytes.size() << " bytes";
        if (hardLinked) {
            // Both names must show the same bytes. If they differed, the save would have split the
            // link and replaced only one of them.
            EXPECT_EQ(readBytes(path("other.life")), bytes) << "after " << delay << " ms";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), names)
            << "after " << delay << " ms something was left beside the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, TerminatedWhileSavingTest, ::testing::Bool(),
                         [](const auto& info) {
                             // The names replace the default /0 and /1, so a failing run says
                             // which way of saving it concerns.
                             return std::string(info.param ? "hard_linked" : "plain");
                         });

TEST_F(RunTest, OutOfMemorySaysWhatDidNotFit)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves far more address space than the limit set below, so the program
    // would fail before doing its work.
    GTEST_SKIP() << "AddressSanitizer cannot run under an address space limit";
#endif
    // The largest side allowed: 8192 * 8194 bytes make about 64 MiB of text, which leaves little
    // of the 100 MiB address space for the boards.
    writeBytes(path("in.life"), digitLifeFile(8192));
    ProcessInput input;
    input.memoryLimit = 100L * 1024 * 1024;
    const ProcessResult result = run({"--until-cycle", path("in.life"), path("out.life")}, input);
    EXPECT_EQ(result.exitCode, 1);
    // Only the start of the message is compared, as the rest names what did not fit. The run must
    // end with this message and exit code 1, not with a signal from an uncaught exception.
    EXPECT_EQ(result.err.rfind("zellwerk-run: メモリが足りないため、", 0), 0u) << result.err;
    EXPECT_FALSE(fs::exists(path("out.life")));
}

}  // namespace
}  // namespace zellwerk
