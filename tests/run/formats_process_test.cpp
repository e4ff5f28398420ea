// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run as a process with the community formats, placement and run analysis options.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "file_bytes.h"
#include "run_files.h"
#include "run_process.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::cellsOf;
using test::lifeFile;
using test::ProcessInput;
using test::ProcessResult;
using test::readBytes;
using test::writeBytes;

namespace fs = std::filesystem;

// clang-format off
const std::vector<std::string> kGosperGun = {
    "........................O...........", "......................O.O...........",
    "............OO......OO............OO", "...........O...O....OO............OO",
    "OO........O.....O...OO..............", "OO........O...O.OO....O.O...........",
    "..........O.....O.......O...........", "...........O...O....................",
    "............OO......................",
};
// clang-format on
// clang-format off
const std::vector<std::string> kPulsar = {
    "..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
    "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
    "O....O.O....O", ".............", "..OOO...OOO..",
};
// clang-format on
const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};
// The same cells as kGlider: b is dead, o is alive, $ ends a row and ! ends the pattern. Dead
// cells at the end of a row may be left out, so "bo$" stands for ".O.".
const std::string kGliderRle = "x = 3, y = 3\nbo$2bo$3o!\n";

// Builds the summary the program writes to standard error when it stops at the requested number of
// generations. It is compared byte for byte, so the punctuation and the final line break count.
std::string limitReached(int generations, int live)
{
    return "世代 " + std::to_string(generations) + "、生存セル " + std::to_string(live) +
           "、停止理由: 指定の世代数に達しました\n";
}

// Gives each test its own temporary folder and one way to start the program. A test names its
// files in the short forms that resolve() expands, run() starts the process and waits for it, and
// the test then compares the exit code, both output streams and the files left in the folder.
class FormatsRunTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty folder name, path()
    // would give names relative to the working directory and the tests would write there.
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // "@name" stands for a fixture, "%name" for a file in the test's directory.
    std::string resolve(const std::string& argument) const
    {
        if (argument.starts_with('@'))
            return test::fixture(argument.substr(1));
        if (argument.starts_with('%'))
            return path(argument.substr(1));
        // Options, "-" and paths such as /dev/null reach the program exactly as written.
        return argument;
    }

    // Fails the test if the program hangs or dies by a signal, but leaves the exit code to the
    // caller, since tests expect 0, 1 or 2. The checks are EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    ProcessResult run(const std::vector<std::string>& arguments,
                      const ProcessInput& input = {}) const
    {
        std::vector<std::string> all = {test::kProgram};
        for (const std::string& argument : arguments)
            all.push_back(resolve(argument));
        ProcessResult result = test::runProcess(all, input);
        EXPECT_FALSE(result.timedOut) << "zellwerk-run did not end";
        EXPECT_EQ(result.signal, 0) << "zellwerk-run ended by a signal";
        return result;
    }

    // Must stay declared before m_dir: members are initialised in declaration order, and m_dir is
    // bound to this object's path.
    test::TempDir m_temp;
    const fs::path& m_dir = m_temp.path();
};

// A pattern without --at is centred, with halves rounded down: the gun, 36 by 9, lands on a board
// of 60 at x = (60 - 36) / 2 = 12 and y = (60 - 9) / 2 = 25. Without --side, the side comes from
// the file: the torus in its header, or else the longer edge of the pattern, 36 for the gun, which
// puts it at y = 13.
TEST_F(FormatsRunTest, ConvertsBetweenFormats)
{
    // A .life file moves as a whole board and wraps around. With --at 4,4 the blinker's cells on
    // the board of 5 would land at x = 5, 6, 7 and y = 6, which wrap to x = 0, 1, 2 and y = 1.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;  // the output is %out.<ext> or "-"
        // Used only by the cases that read from "-"; the others name a file and leave it empty.
        std::string stdinBytes;
        std::string output;  // the file's bytes, or standard output's with "-"
        // Goes to standard error, so it never mixes with a board written to "-". The case on
        // standard streams gives no --generations and expects one generation, which is the
        // default.
        std::string summary;
    };
    // clang-format off
    const Case cases[] = {
        {"RLE gun onto a 60 board, centred", {"--generations", "0", "--side", "60", "@gosper-gun.rle", "%gun.life"},
         "", lifeFile(60, cellsOf(kGosperGun, 12, 25)), limitReached(0, 36)},
        {"RLE gun on its own width", {"--generations", "0", "@gosper-gun.rle", "%gun.life"}, "",
         lifeFile(36, cellsOf(kGosperGun, 0, 13)), limitReached(0, 36)},
        {"RLE gun at a corner", {"--generations=0", "--side=40", "--at=2,3", "@gosper-gun.rle", "%gun.life"}, "",
         lifeFile(40, cellsOf(kGosperGun, 2, 3)), limitReached(0, 36)},
        {"side from the torus of the file", {"--generations", "0", "@glider-torus.rle", "%glider.life"}, "",
         lifeFile(10, cellsOf(kGlider, 3, 3)), limitReached(0, 5)},
        {"plaintext pulsar", {"--generations", "0", "@pulsar.cells", "%pulsar.life"}, "",
         lifeFile(13, cellsOf(kPulsar)), limitReached(0, 48)},
        {".life to RLE", {"--generations", "0", "@block.life", "%block.rle"}, "",
         "x = 6, y = 6, rule = B3/S23:T6,6\n2$2b2o$2b2o!\n", limitReached(0, 4)},
        {".life to plaintext, named after the file", {"--generations", "0", "@block.life", "%block.cells"}, "",
         "!Name: block\n......\n......\n..OO..\n..OO..\n......\n......\n", limitReached(0, 4)},
        {"extension in upper case", {"--generations", "0", "@block.life", "%BLOCK.RLE"}, "",
         "x = 6, y = 6, rule = B3/S23:T6,6\n2$2b2o$2b2o!\n", limitReached(0, 4)},
        {"standard streams with named formats", {"--from", "rle", "--to", "cells", "--side", "5", "-", "-"},
         kGliderRle, ".....\n.....\n.O.O.\n..OO.\n..O..\n", limitReached(1, 5)},
        {"a format named wins over the extension", {"--generations", "0", "--to", "rle", "@block.life", "%block.life"},
         "", "x = 6, y = 6, rule = B3/S23:T6,6\n2$2b2o$2b2o!\n", limitReached(0, 4)},
        {".life onto a larger board, centred", {"--generations", "0", "--side", "9", "@blinker.life", "%out.life"}, "",
         lifeFile(9, {{3, 4}, {4, 4}, {5, 4}}), limitReached(0, 3)},
        {".life moved on its own board", {"--generations", "0", "--at", "4,4", "@blinker.life", "%out.life"}, "",
         lifeFile(5, {{0, 1}, {1, 1}, {2, 1}}), limitReached(0, 3)},
        // Hand-typed RLE: the pattern's own extent counts where the header is smaller.
        {"RLE without the final !", {"--generations", "0", "--from", "rle", "-", "%out.life"},
         "x = 3, y = 3\nbo$2bo$3o\n", lifeFile(3, cellsOf(kGlider)), limitReached(0, 5)},
        {"RLE header smaller than the pattern", {"--generations", "0", "--from", "rle", "-", "%out.life"},
         "x = 1, y = 2\nbo$2bo$3o!\n", lifeFile(3, cellsOf(kGlider)), limitReached(0, 5)},
        {"RLE header x = 0, y = 0", {"--generations", "0", "--side", "5", "--from", "rle", "-", "%out.life"},
         "x = 0, y = 0, rule = B3/S23\nbo$2bo$3o!\n", lifeFile(5, cellsOf(kGlider, 1, 1)), limitReached(0, 5)},
        {"RLE with a byte order mark, y before x", {"--generations", "0", "--from", "rle", "-", "%out.life"},
         "\xEF\xBB\xBFy = 3, x = 3\r\nbo$2bo$3o!\r\n", lifeFile(3, cellsOf(kGlider)), limitReached(0, 5)},
        {"plaintext with a byte order mark", {"--generations", "0", "--from", "cells", "-", "%out.life"},
         "\xEF\xBB\xBF!Name: glider\r\n.O.\r\n..O\r\nOOO\r\n", lifeFile(3, cellsOf(kGlider)), limitReached(0, 5)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessInput input;
        input.bytes = c.stdinBytes;
        const ProcessResult result = run(c.arguments, input);
        // Ends the whole test at the first failing run, since without a successful run there may
        // be no output file to read. The trace above names the case.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Relies on the output being the last argument, so a new case has to keep that order.
        const std::string& output = c.arguments.back();
        EXPECT_EQ(output == "-" ? result.out : readBytes(resolve(output)).value(), c.output);
        EXPECT_EQ(result.err, c.summary);
    }
}

// Life 1.05/1.06, macrocell and gzip: told by content first, then by extension or --from.
TEST_F(FormatsRunTest, ReadsLifeMacrocellAndGzipAndWritesLife106)
{
    // Lists live cells as x y around the origin. Adding 1 to both numbers gives the cells of
    // kGlider: "0 -1" becomes column 1, row 0.
    const std::string life106 = "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n";
    writeBytes(path("glider.lif"), life106);
    // Life 1.05 text under the .life extension on purpose: the content has to win over the name.
    // Here * is a live cell, and #P gives the top left corner of the block.
    writeBytes(path("glider.life"), "#Life 1.05\n#N\n#P -1 -1\n.*.\n..*\n***\n");
    // The second line is an 8 by 8 leaf, with $ ending each row. The last line joins it, as node
    // 1, with three empty quarters into a square of 16. The board read from it is still only 3
    // wide, the extent of the live cells.
    writeBytes(path("glider.mc"), "[M2] (golly 3.0)\n#R B3/S23\n.*$..*$***$\n4 1 0 0 0\n");
    // The length is passed explicitly because the data contains zero bytes; built from the literal
    // alone, the string would end after three bytes.
    writeBytes(
        path("glider.rle.gz"),
        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xab\x50\xb0\x55\x30\xd6\x51\xa8\x04"
                    "\x51\x5c\x49"
                    "\xf9\x2a\x46\x40\x6c\x9c\xaf\xc8\x05\x00\x1c\x8f\xfa\xcd\x18\x00\x00\x00",
                    40));
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string stdinBytes;
        // Life 1.06 output counts from the cell at side / 2, rounded down. The glider's board of 3
        // subtracts 1, while the block's board of 6 subtracts 3, so its columns 2 and 3 become -1
        // and 0.
        std::string output;
    };
    // clang-format off
    const Case cases[] = {
        {"Life 1.06", {"--generations", "0", "%glider.lif", "%out.life"}, "", lifeFile(3, cellsOf(kGlider))},
        {"Life 1.05 named .life", {"--generations", "0", "%glider.life", "%out.life"}, "", lifeFile(3, cellsOf(kGlider))},
        {"macrocell", {"--generations", "0", "%glider.mc", "%out.life"}, "", lifeFile(3, cellsOf(kGlider))},
        {"gzip-compressed RLE", {"--generations", "0", "%glider.rle.gz", "%out.life"}, "", lifeFile(3, cellsOf(kGlider))},
        {"Life 1.06 on standard input", {"--generations", "0", "--side", "5", "-", "%out.life"}, life106,
         lifeFile(5, cellsOf(kGlider, 1, 1))},
        {"Life 1.06 written", {"--generations", "0", "%glider.mc", "%out.lif"}, "", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n"},
        {"Life 1.06 to standard output", {"--generations", "0", "--to", "lif", "@block.life", "-"}, "",
         "#Life 1.06\n-1 -1\n0 -1\n-1 0\n0 0\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessInput input;
        input.bytes = c.stdinBytes;
        const ProcessResult result = run(c.arguments, input);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string& output = c.arguments.back();
        EXPECT_EQ(output == "-" ? result.out : readBytes(resolve(output)), c.output);
        // The block has 4 live cells and the glider of the other cases 5. Making one side a
        // std::string compares the text; two plain pointers would compare addresses.
        EXPECT_EQ(result.err,
                  limitReached(0, c.name == std::string("Life 1.06 to standard output") ? 4 : 5));
    }
}

// The format is told from what the pipe has ready: an RLE pattern that ends with its '!' is read
// while the writer still holds the pipe open.
TEST_F(FormatsRunTest, PipeKeptOpenIsReadOnlyAsFarAsTheFormatNeeds)
{
    ProcessInput input;
    // No line break follows the '!', and the input does not end while the pipe is open. A reader
    // that waits for a whole line or for the end of input would hang, and run() would report the
    // timeout.
    input.bytes = "#N Glider\nx = 3, y = 3\nbo$2bo$3o!";
    input.keepOpen = true;
    const ProcessResult result = run({"--generations", "0", "-", "%out.life"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(3, cellsOf(kGlider)));
}

// The two .life files are compared, not the RLE texts, because the same cells can be written as
// RLE in more than one way. The match also shows that the board's side and the gun's place on it
// survive the trip through RLE.
TEST_F(FormatsRunTest, FromRleToLifeAndBackByteForByte)
{
    ASSERT_EQ(run({"--generations", "0", "@gosper-gun.rle", "%gun.life"}).exitCode, 0);
    ASSERT_EQ(run({"--generations", "0", "%gun.life", "%gun.rle"}).exitCode, 0);
    ASSERT_EQ(run({"--generations", "0", "%gun.rle", "%again.life"}).exitCode, 0);
    EXPECT_EQ(readBytes(path("again.life")), readBytes(path("gun.life")));
}

// A run ends at the first generation that completes the repeat: the R-pentomino cycles from 1369
// with period 2 and stops at 1369 + 2 = 1371. The glider's board returns after 4 generations moved
// by (1, 1), which counts as a shift. With a limit of 2 that repeat is never reached, and the
// summary says so.
TEST_F(FormatsRunTest, UntilCycleReportsHowTheRunEnded)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string summary;
        // Empty unless --json is given; the readable summary on standard error appears either way.
        // Values that do not apply are null, such as the speed of a cycle that stays in place, or
        // the period of a board that died out.
        std::string json;  // standard output
    };
    // clang-format off
    const Case cases[] = {
        {"glider circling the torus", {"--until-cycle", "@glider.life", "%out.life"},
         "世代 0 から 4 世代ごとに (1, 1) ずれて進みます（速さ c/4）。世代 4、生存セル 5（最多 5、最少 5）\n", ""},
        {"as JSON", {"--until-cycle", "--json", "@glider.life", "%out.life"},
         "世代 0 から 4 世代ごとに (1, 1) ずれて進みます（速さ c/4）。世代 4、生存セル 5（最多 5、最少 5）\n",
         R"({"ending":"shift","generations":4,"since":0,"period":4,"dx":1,"dy":1,"speed":"c/4","live":5,"liveHighest":5,"liveLowest":5})"
         "\n"},
        {"bound before the repeat", {"--until-cycle", "--generations", "2", "@glider.life", "%out.life"},
         "世代 2 までに繰り返しはありませんでした。世代 2、生存セル 5（最多 5、最少 5）\n", ""},
        {"R-pentomino on 60", {"--until-cycle", "--json", "--side", "60", "@r-pentomino.rle", "%out.rle"},
         "世代 1369 から周期 2 で繰り返しています。世代 1371、生存セル 129（最多 279、最少 5）\n",
         R"({"ending":"cycle","generations":1371,"since":1369,"period":2,"dx":0,"dy":0,"speed":null,"live":129,"liveHighest":279,"liveLowest":5})"
         "\n"},
        {"dying board", {"--until-cycle", "--json", "@dying.life", "%out.life"},
         "世代 2 で全滅しました。世代 2、生存セル 0（最多 3、最少 0）\n",
         R"({"ending":"died-out","generations":2,"since":2,"period":null,"dx":null,"dy":null,"speed":null,"live":0,"liveHighest":3,"liveLowest":0})"
         "\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = run(c.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, c.summary);
        EXPECT_EQ(result.out, c.json);
    }
    // The board written is the one the run stopped at.
    ASSERT_EQ(run({"--until-cycle", "@glider.life", "%out.life"}).exitCode, 0);
    // The glider's run ends at generation 4, so a plain run of 4 generations must write the same
    // file. The start board would not match, since by then the glider has moved by (1, 1).
    ASSERT_EQ(run({"--generations", "4", "@glider.life", "%four.life"}).exitCode, 0);
    EXPECT_EQ(readBytes(path("out.life")), readBytes(path("four.life")));
}

// The start board waits for replays in an unlinked file in TMPDIR, or in memory when none can be
// made there: the same ending either way, and nothing left behind.
TEST_F(FormatsRunTest, UntilCycleEndsTheSameWhereverTheStartBoardWaits)
{
    fs::create_directory(path("temporary"));
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before any process gets it as TMPDIR.
    std::ofstream(path("plain-file")) << "not a folder";
    // clang-format off
    const std::pair<const char*, std::string> folders[] = {
        {"a usable folder", path("temporary")},
        {"a missing folder", path("missing")},
        {"a file, not a folder", path("plain-file")},
    };
    // clang-format on
    const std::string rPentomino =
        R"({"ending":"cycle","generations":1371,"since":1369,"period":2,"dx":0,"dy":0,"speed":null,"live":129,"liveHighest":279,"liveLowest":5})"
        "\n";
    const std::string glider =
        R"({"ending":"shift","generations":4,"since":0,"period":4,"dx":1,"dy":1,"speed":"c/4","live":5,"liveHighest":5,"liveLowest":5})"
        "\n";
    for (const auto& [name, folder] : folders) {
        SCOPED_TRACE(name);
        ProcessInput input;
        // Set for the child process only through its input, so each pass starts the program with a
        // different place for temporary files.
        input.environment = {{"TMPDIR", folder}};
        const ProcessResult cycle =
            run({"--until-cycle", "--json", "--side", "60", "@r-pentomino.rle", "%out.rle"}, input);
        ASSERT_EQ(cycle.exitCode, 0) << cycle.err;
        EXPECT_EQ(cycle.out, rPentomino);
        // The second ending, a shift, is run as well as the cycle, so both kinds of repeat are
        // checked with each folder.
        const ProcessResult shift =
            run({"--until-cycle", "--json", "@glider.life", "%out.life"}, input);
        ASSERT_EQ(shift.exitCode, 0) << shift.err;
        EXPECT_EQ(shift.out, glider);
    }
    // A file that cannot be written whole (here past a file-size limit; the board goes to a device)
    // leaves the start board in memory.
    ProcessInput limited;
    limited.environment = {{"TMPDIR", path("temporary")}};
    limited.fileSizeLimit = 16;
    const ProcessResult full =
        run({"--until-cycle", "--json", "--side", "60", "@r-pentomino.rle", "/dev/null"}, limited);
    ASSERT_EQ(full.exitCode, 0) << full.err;
    EXPECT_EQ(full.out, rPentomino);
    // Covers the usable pass of the loop and the limited run, the two that were given this folder;
    // even the attempt that failed must leave nothing.
    EXPECT_TRUE(fs::is_empty(path("temporary")));
}

// The program names the file by the path it was given, so the expected text is built with
// resolve(). Faults in a file's content or kind end with exit code 1.
TEST_F(FormatsRunTest, BadFilesGiveTheirMessage)
{
    writeBytes(path("leading-zero.rle"), "x = 3, y = 3\nbo$02bo$3o!\n");
    writeBytes(path("bad-rule.rle"), "x = 3, y = 3, rule = B36/S23:Q9\nbo$2bo$3o!\n");
    writeBytes(path("bad.cells"), ".O.\n..o\n");
    // Carries a known extension, so the refusal must come from what it is and not from an unknown
    // format.
    fs::create_directory(path("folder.rle"));
    // Opening a fifo for reading normally waits for a writer, and none ever comes here, so the
    // program has to look at the file type first.
    ASSERT_EQ(::mkfifo(path("fifo.cells").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // Usually the input. In the two cases with digits it is the output, because messy.life can
        // be read and only writing a cell with value 2 as RLE or plaintext is impossible.
        std::string named;    // the file the message names, as given
        std::string message;  // after "zellwerk-run: <named>: "
    };
    const std::string notRegular =
        "通常のファイルではありません。フォルダや特殊なファイルは開けません。";
    // clang-format off
    const Case cases[] = {
        {"count with a leading zero", {"%leading-zero.rle", "%out.life"}, "%leading-zero.rle",
         "RLE の 2 行目: 数が 0 で始まっています。"},
        {"a rule that cannot be", {"%bad-rule.rle", "%out.life"}, "%bad-rule.rle",
         "規則「B36/S23:Q9」の「:Q9」は盤面の形になりません（:T はトーラス、:P は平面）。"},
        {"bad plaintext", {"%bad.cells", "%out.life"}, "%bad.cells",
         "cells ファイルの 2 行目 3 文字目: 文字「o」は読めません（使えるのは . と O と *）。"},
        {"missing file", {"%none.rle", "%out.life"}, "%none.rle", "ファイルが見つかりません。"},
        {"folder", {"%folder.rle", "%out.life"}, "%folder.rle", notRegular},
        {"FIFO, never waited on", {"%fifo.cells", "%out.life"}, "%fifo.cells", notRegular},
        {"pattern larger than the board", {"--side", "20", "@gosper-gun.rle", "%out.life"}, "@gosper-gun.rle",
         "パターン（幅 36、高さ 9）が盤面（一辺 20）より大きいため置けません。"},
        {"corner outside the board", {"--side", "40", "--at", "40,0", "@gosper-gun.rle", "%out.life"},
         "@gosper-gun.rle", "位置 40,0 は盤面（一辺 40、0 から 39 まで）の外です。"},
        {"digits cannot go into RLE", {"--generations", "0", "@messy.life", "%out.rle"}, "%out.rle",
         "RLE に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (2, 2) は 2 です。"},
        {"digits cannot go into plaintext", {"--generations", "0", "@messy.life", "%out.cells"}, "%out.cells",
         "cells に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (2, 2) は 2 です。"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "zellwerk-run: " + resolve(c.named) + ": " + c.message + "\n");
        // A failed run must leave no output file, not even when the fault appears only on writing.
        // Several cases share out.life, so one left behind would also fail the cases after it.
        EXPECT_FALSE(fs::exists(resolve(c.arguments.back())));
    }
}

TEST_F(FormatsRunTest, BinaryStandardInputIsRefusedAtOnce)
{
    for (const char* format : {"rle", "cells"}) {
        SCOPED_TRACE(format);
        ProcessInput input;
        // This device gives zero bytes without end, so the refusal has to come from the first
        // bytes read. A program that first collected all its input would never finish.
        input.file = "/dev/zero";
        const ProcessResult result = run({"--from", format, "-", "%out.life"}, input);
        EXPECT_EQ(result.exitCode, 1);
        // rfind with start position 0 can match only at the very beginning, so this tests the
        // prefix; the rest of the message is left open.
        EXPECT_EQ(result.err.rfind("zellwerk-run: 標準入力: ", 0), 0u) << result.err;
    }
}

TEST_F(FormatsRunTest, LongRleLinesAreReadInBoundedMemory)
{
    // Written in pieces: the child's peak memory counts what this process holds when it forks.
    const std::string blanks(1024 * 1024, ' ');
    {
        // The inner scope closes the stream, which flushes the file before the program is started
        // on it.
        std::ofstream out(path("in.rle"), std::ios::binary);
        out << "#C ";
        for (int i = 0; i < 50; ++i)
            out << blanks;
        out << "\nx = 3, y = 3\nbo$";
        for (int i = 0; i < 50; ++i)
            out << blanks;
        // Continues the row after the blanks, which do not count as cells: the pattern is still
        // "bo$2bo$3o!", the glider.
        out << "2bo$3o!";
    }
    const ProcessResult result = run({"--generations", "0", "%in.rle", "%out.life"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readBytes(path("out.life")), lifeFile(3, cellsOf(kGlider)));
    // 40 MiB is less than either 50 MiB run of blanks, so a reader that kept one such line whole
    // would exceed it.
    EXPECT_LT(result.maxResidentKiB, 40 * 1024);
}

// Nothing here creates "a" or "b", and the expected message is about the arguments, so these have
// to be refused before any file is opened. Exit code 2 sets such mistakes apart from the faults in
// files, which give 1.
TEST_F(FormatsRunTest, RefusedArgumentsGiveTheirMessageAndPointToHelp)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    // The ending shared by the side messages; the cases try both edges of the range, 0 and 8193.
    const std::string side = "が正しくありません。1 から 8192 までの整数を指定してください。";
    // Also used for 8192,0: the largest side is 8192, so no board has a column beyond 8191 and the
    // corner can be refused without knowing the board. A corner such as 40,0 is wrong only for a
    // given side and is reported later, with exit code 1.
    const std::string corner = "が正しくありません。X,Y の形で 0 以上の整数を指定してください。";
    // clang-format off
    const Case cases[] = {
        {"unknown format", {"--from", "gif", "a", "b"}, "形式「gif」は使えません。life、rle、cells、lif、mc のどれかを指定してください。"},
        {"format missing", {"a", "b", "--to"}, "--to の後に形式がありません。"},
        {"unknown output format", {"--to", "gif", "a", "b"}, "形式「gif」は使えません。life、rle、cells、lif のどれかを指定してください。"},
        {"macrocell is read only", {"--to", "mc", "a", "b"},
         "形式 mc は読み込み専用です。--to には life、rle、cells、lif のどれかを指定してください。"},
        {"side 0", {"--side", "0", "a", "b"}, "盤面の一辺のセル数「0」" + side},
        {"side beyond the largest", {"--side", "8193", "a", "b"}, "盤面の一辺のセル数「8193」" + side},
        {"side not a number", {"--side=big", "a", "b"}, "盤面の一辺のセル数「big」" + side},
        {"side missing", {"a", "b", "--side"}, "--side の後に盤面の一辺のセル数がありません。"},
        {"corner without y", {"--at", "3", "a", "b"}, "位置「3」" + corner},
        {"corner with an empty y", {"--at", "3,", "a", "b"}, "位置「3,」" + corner},
        {"negative corner", {"--at=-1,2", "a", "b"}, "位置「-1,2」" + corner},
        {"corner beyond the largest side", {"--at", "8192,0", "a", "b"}, "位置「8192,0」" + corner},
        {"JSON without the analysis", {"--json", "a", "b"}, "--json は --until-cycle と一緒に指定してください。"},
        {"JSON and a board on standard output", {"--until-cycle", "--json", "a", "-"},
         "--json を使うときは出力に -（標準出力）を指定できません。"},
        {"two ways to stop", {"--until-stop", "--until-cycle", "a", "b"},
         "--until-stop と --until-cycle は一緒に指定できません。"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "zellwerk-run: " + c.message + "\n詳しくは zellwerk-run --help\n");
        // Standard output must stay empty even with --json or "-", so that a program reading it
        // never takes an error message for a result.
        EXPECT_TRUE(result.out.empty());
    }
}

}  // namespace
}  // namespace zellwerk
