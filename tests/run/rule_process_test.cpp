// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run as a process under rules other than Conway's: --rule over the rule the input names,
// the input's rule taken without it, the rule and topology written into RLE, the boards a plain
// step by the rule gives on the torus and the plane, --until-cycle on the plane, and a bad --rule
// refused with nothing written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "grids.h"
#include "rule.h"
#include "rule_stepper.h"
#include "run_files.h"
#include "run_process.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::ProcessResult;
using test::readBytes;
using test::writeBytes;

namespace fs = std::filesystem;

// Fixture for the tests that start zellwerk-run with a rule. GoogleTest builds a new object for
// each test, so m_temp is constructed afresh. The tests write their inputs under path(), start the
// program through run(), and compare the output file or stderr with text worked out in the test.
class RuleRunTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write files
    // with an empty folder name.
    void SetUp() override { ASSERT_FALSE(m_temp.path().empty()); }

    std::string path(const std::string& name) const { return m_temp.file(name); }

    ProcessResult run(std::vector<std::string> arguments) const
    {
        // runProcess executes argument 0, so the program's path has to come before the options.
        arguments.insert(arguments.begin(), test::kProgram);
        ProcessResult result = test::runProcess(arguments, {});
        // These checks are EXPECT and not ASSERT because ASSERT returns without a value and run()
        // must return the result. The caller still gets the exit code and stderr to judge.
        EXPECT_FALSE(result.timedOut) << "zellwerk-run did not end";
        EXPECT_EQ(result.signal, 0) << "zellwerk-run ended by a signal";
        return result;
    }

    test::TempDir m_temp;
};

// Parses the text with its topology suffix left on. The Rule returned is all that stepByRule is
// told about the edges, so a ":P" dropped here would make the expected board wrong.
Rule ruleOf(const std::string& text)
{
    const ParsedRule parsed = parseRule(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.rule;
}

// Rows of 'O' and '.' as the .life file the program writes.
std::string lifeOfRows(const std::vector<std::string>& rows)
{
    std::vector<std::string> digits;
    // Each row is taken by value, so the digits are written into a copy and the caller's drawing
    // stays as it was. ".O." becomes "010".
    for (std::string row : rows) {
        for (char& c : row)
            c = c == 'O' ? '1' : '0';
        digits.push_back(row);
    }
    return test::lifeFile(digits);
}

// A side x side board, the rows' cells centred as the program centres a pattern.
std::vector<std::string> centred(int side, const std::vector<std::string>& rows)
{
    std::vector<std::string> board(std::size_t(side), std::string(std::size_t(side), '.'));
    // Integer division puts the odd cell below and to the right: 3 rows on side 16 give (16 - 3) /
    // 2 = 6, so they fill rows 6 to 8 with 7 empty rows after them. The width is read from
    // rows[0], so rows must not be empty, must be equally long and must fit the side.
    const int top = (side - int(rows.size())) / 2;
    const int left = (side - int(rows[0].size())) / 2;
    for (std::size_t y = 0; y < rows.size(); ++y)
        board[std::size_t(top) + y].replace(std::size_t(left), rows[y].size(), rows[y]);
    return board;
}

// The header names no rule, so the rule comes from --rule or from the program's default.
// UntilCycleOnThePlaneCountsOnlyRepeatsInPlace also compares against this text to pick the
// matching drawing.
const std::string kGliderRle = "x = 3, y = 3\nbo$2bo$3o!\n";

TEST_F(RuleRunTest, RuleOfTheFileOrOfTheCommandLineIsWritten)
{
    // The side of 8 is larger than the 3-cell pattern, so the header written back shows whether
    // the board's side came from the rule's suffix or from the pattern.
    writeBytes(path("highlife.rle"), "x = 3, y = 3, rule = B36/S23:P8,8\nbo$2bo$3o!\n");
    writeBytes(path("glider.rle"), kGliderRle);
    struct Case {
        const char* name;
        // Entries ending in .rle or .life are file names that the loop places in the test folder.
        // The others go to the program as they stand.
        std::vector<std::string> arguments;
        std::string header;  // the first line of out.rle
    };
    // clang-format off
    const Case cases[] = {
        {"the file's rule and plane", {"highlife.rle"}, "x = 8, y = 8, rule = B36/S23:P8,8"},
        {"no rule in the file: Conway's torus", {"glider.rle"}, "x = 3, y = 3, rule = B3/S23:T3,3"},
        {"--rule over the file's, on its side", {"--rule", "B2/S", "highlife.rle"}, "x = 8, y = 8, rule = B2/S:T8,8"},
        {"--rule in the survivals-first form", {"--rule=23/36:P", "glider.rle"}, "x = 3, y = 3, rule = B36/S23:P3,3"},
        {"--rule's side is the board's", {"--rule", "b3678/s34678:p20", "glider.rle"},
         "x = 20, y = 20, rule = B3678/S34678:P20,20"},
        {"--rule's side and the same --side", {"--side", "12", "--rule", "B3/S23:T12,12", "highlife.rle"},
         "x = 12, y = 12, rule = B3/S23:T12,12"},
        {".life input takes --rule", {"--rule", "B36/S23", "glider.life"}, "x = 3, y = 3, rule = B36/S23:T3,3"},
    };
    // clang-format on
    writeBytes(path("glider.life"), lifeOfRows({".O.", "..O", "OOO"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no generations made, the run only reads and writes, so what is under test is the
        // header and not the stepping.
        std::vector<std::string> arguments = {"--generations", "0"};
        for (const std::string& argument : c.arguments)
            arguments.push_back(argument.ends_with(".rle") || argument.ends_with(".life")
                                    ? path(argument)
                                    : argument);
        arguments.push_back(path("out.rle"));
        const ProcessResult result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // A missing output file becomes an empty string here and fails the comparison, where
        // value() would throw.
        const std::string written = readBytes(path("out.rle")).value_or("");
        EXPECT_EQ(written.substr(0, written.find('\n')), c.header);
    }
}

TEST_F(RuleRunTest, GenerationsFollowTheRule)
{
    // The same pattern as r.rle below, in the other notation: "b2o$2o$bo!" leaves out the dead
    // cells at the row ends. Both must change together, since one feeds the program and the other
    // the expected board.
    const std::vector<std::string> rPentomino = {".OO", "OO.", ".O."};
    struct Case {
        const char* rule;
        int generations;
    };
    // clang-format off
    const Case cases[] = {
        {"B3/S23", 30},            // Conway's on the torus, as always
        {"B3/S23:P", 30},          // Conway's on the plane: the edges stop what would wrap
        {"B36/S23", 30},           // HighLife
        {"B36/S23:P", 30},
        {"B3678/S34678:P", 20},    // Day & Night
        {"B2/S", 6},               // Seeds
        {"B1357/S1357:P", 9},      // Replicator
        {"B0/S8", 5},              // a B0 rule: the dead board is born at once
        {"B0123/S01234567:P", 5},
    };
    // clang-format on
    writeBytes(path("r.rle"), "x = 3, y = 3\nb2o$2o$bo!\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // --side gives the size and the rule's bare ":P" only the topology. The pattern starts
        // centred on the 16-cell board, just as centred(16, ...) places it for the plain stepping.
        const ProcessResult result = run({"--generations", std::to_string(c.generations), "--side",
                                          "16", "--rule", c.rule, path("r.rle"), path("out.life")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(
            readBytes(path("out.life")),
            lifeOfRows(test::stepByRule(centred(16, rPentomino), ruleOf(c.rule), c.generations)));
    }
}

// The first repeat in place of the plain step's boards: {since, period}, period 0 when the board
// dies out at `since`.
std::pair<int, int> firstRepeat(std::vector<std::string> rows, const Rule& rule)
{
    // Holds every earlier board, with its index as its generation. A board is added only after the
    // search failed, so no board is in it twice and the first match is the only one. The loop ends
    // because a finite board has finitely many states.
    std::vector<std::vector<std::string>> seen;
    for (int generation = 0;; ++generation) {
        // Tested before the search so that an empty board is reported as died out and not as a
        // still one. This relies on rules without B0, under which an empty board stays empty, as
        // the rules given here are.
        if (std::all_of(rows.begin(), rows.end(),
                        [](const std::string& row) { return row.find('O') == row.npos; }))
            return {generation, 0};
        // Whole boards are compared, so a pattern that reappears elsewhere is no repeat. A blinker
        // at generation 2 equals seen[0] and gives {0, 2}; a block at generation 1 gives {0, 1}.
        for (std::size_t earlier = 0; earlier < seen.size(); ++earlier)
            if (seen[earlier] == rows)
                return {int(earlier), generation - int(earlier)};
        seen.push_back(rows);
        rows = test::stepByRule(rows, rule);
    }
}

TEST_F(RuleRunTest, UntilCycleOnThePlaneCountsOnlyRepeatsInPlace)
{
    // A glider that would circle the torus runs into the plane's edge; a LWSS on HighLife too.
    struct Case {
        const char* name;
        std::string rle;
        const char* rule;
    };
    // clang-format off
    const Case cases[] = {
        {"glider, Conway's", kGliderRle, "B3/S23:P"},
        {"glider, HighLife", kGliderRle, "B36/S23:P"},
        {"lightweight spaceship", "x = 5, y = 4\nbo2bo$o4b$o3bo$4o!\n", "B3/S23:P"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("in.rle"), c.rle);
        const ProcessResult result = run({"--until-cycle", "--json", "--side", "12", "--rule",
                                          c.rule, path("in.rle"), path("end.rle")});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Picks the drawing that matches the RLE: the glider, or else the spaceship. A further
        // pattern in the cases needs its own drawing here.
        const std::vector<std::string> start = centred(
            12, c.rle == kGliderRle ? std::vector<std::string>{".O.", "..O", "OOO"}
                                    : std::vector<std::string>{".O..O", "O....", "O...O", "OOOO."});
        const auto [since, period] = firstRepeat(start, ruleOf(c.rule));
        // The generation count reported is since + period, the first generation whose board was
        // there before. For {0, 1} the text sought is "ending":"still" with generations 1, since 0
        // and period 1; for a board that dies, the period is null and generations equals since.
        const std::string ending = period == 0 ? "died-out" : period == 1 ? "still" : "cycle";
        const std::string periodText = period == 0 ? "null" : std::to_string(period);
        EXPECT_NE(result.out.find("{\"ending\":\"" + ending +
                                  "\",\"generations\":" + std::to_string(since + period) +
                                  ",\"since\":" + std::to_string(since) +
                                  ",\"period\":" + periodText),
                  std::string::npos)
            << result.out;
    }
}

TEST_F(RuleRunTest, BadRuleIsRefusedAndNothingWritten)
{
    writeBytes(path("glider.rle"), kGliderRle);
    struct Case {
        // The last two cases give --side and --rule in both orders and expect the same message, so
        // the conflict must be found whichever comes first.
        std::vector<std::string> options;
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {{"--rule", "B9/S23"}, "規則「B9/S23」の「9」は近傍の数になりません（0 から 8 まで）。"},
        {{"--rule=B3/S23x"}, "規則「B3/S23x」は読めません（B3/S23、S23/B3、23/3 のように誕生と生存の近傍の数を書き、"
                             "続けて :T<辺>,<辺>（トーラス）か :P<辺>,<辺>（平面）を付けられます）。"},
        {{"--rule", "B3/S23:Q5"}, "規則「B3/S23:Q5」の「:Q5」は盤面の形になりません（:T はトーラス、:P は平面）。"},
        {{"--rule", "B3/S23:P10,12"}, "規則「B3/S23:P10,12」の「:P10,12」は正方形ではありません（盤面は縦と横が同じ辺です）。"},
        {{"--rule", "B3/S23:T8193"}, "規則「B3/S23:T8193」の「:T8193」の辺は使えません（1 から 8192 までの整数）。"},
        {{"--side", "10", "--rule", "B3/S23:P12"}, "--rule の辺 12 と --side 10 が違います。"},
        {{"--rule", "B3/S23:P12", "--side", "10"}, "--rule の辺 12 と --side 10 が違います。"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(path("glider.rle"));
        arguments.push_back(path("out.rle"));
        const ProcessResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "zellwerk-run: " + c.message + "\n詳しくは zellwerk-run --help\n");
        // All rounds share this name and none may create it, so one round that wrote it would also
        // fail those after it.
        EXPECT_FALSE(fs::exists(path("out.rle")));
    }
    // Both files stand before --rule, so its missing value is the only mistake in the line.
    const ProcessResult missing = run({path("glider.rle"), path("out.rle"), "--rule"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "zellwerk-run: --rule の後に規則がありません。\n詳しくは zellwerk-run --help\n");
    EXPECT_FALSE(fs::exists(path("out.rle")));
}

}  // namespace
}  // namespace zellwerk
