// SPDX-License-Identifier: GPL-3.0-or-later
// The rule a pattern names: read by RLE, Life 1.05 and macrocell alike (accepted, or refused with
// the message naming what is wrong), through loadBoard and pasted text, and written into RLE with
// the board's topology, then read back.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "formats_boards.h"
#include "lif_format.h"
#include "macrocell_format.h"
#include "pattern_files.h"
#include "pattern_text.h"
#include "rle_format.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::readText;
using test::rowsOf;

// The same glider is drawn by each of the three text builders below, so one set of rows serves as
// the expected pattern for every format.
const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};

// Gives only the rule part of the parse. The check is EXPECT, because ASSERT cannot be used in a
// function that returns a value; a text that fails to parse marks the test failed and still
// returns whatever rule the parser left.
Rule ruleOf(const std::string& text)
{
    const ParsedRule parsed = parseRule(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.rule;
}

// The glider, its rule given as `rule` in each format's own way.
std::string rleWith(const std::string& rule)
{
    // In RLE, b is a dead cell, o a live one and $ ends a row: bo, 2bo and 3o are the three glider
    // rows, with trailing dead cells left out.
    return "x = 3, y = 3, rule = " + rule + "\nbo$2bo$3o!\n";
}
std::string life105With(const std::string& rule)
{
    return "#Life 1.05\n#R " + rule + "\n#P -1 -1\n.*.\n..*\n***\n";
}
std::string macrocellWith(const std::string& rule)
{
    return "[M2] (golly 3.0)\n#R " + rule + "\n.*$..*$***$\n4 1 0 0 0\n";
}

// One row per format, so the accepted and the refused rules run through the same loops. The
// members are plain function pointers, which the lambdas below convert to because they capture
// nothing.
struct FormatOfRule {
    const char* name;
    PatternRead (*read)(const std::string& text);
    std::string (*text)(const std::string& rule);
    std::string where;  // what comes before a refusal's message
};

const FormatOfRule kFormats[] = {
    {"RLE", [](const std::string& t) { return readText(readRle, t); }, rleWith, ""},
    {"Life 1.05", [](const std::string& t) { return readText(readLif, t); }, life105With,
     "Life 1.05 の 2 行目: "},
    {"macrocell",
     [](const std::string& t) {
         // readMacrocell also takes the largest side allowed, so it gets its own stream here
         // instead of being handed to readText directly.
         std::istringstream in(t);
         return readMacrocell(in, kMaxPatternSide);
     },
     macrocellWith, "マクロセルの 2 行目: "},
};

TEST(RuleInFormats, AcceptedRules)
{
    // The canonical text keeps the plane as a bare :P and leaves the torus unmarked; the size goes
    // into side, where 0 means none was given. B36/S23:p60 gives B36/S23:P and 60, while
    // B3/S23:t10 gives B3/S23 and 10. Without letters the survival counts come first, so 23/36 is
    // B36/S23.
    struct Case {
        const char* text;
        std::string canonical;  // ruleSetting of the rule read
        int side;
    };
    // clang-format off
    const Case cases[] = {
        {"B3/S23", "B3/S23", 0},
        {"b36/s23", "B36/S23", 0},
        {"23/36", "B36/S23", 0},
        {"S23/B36", "B36/S23", 0},
        {"B2/S", "B2/S", 0},
        {"B0/S8", "B0/S8", 0},
        {"B3678/S34678:T60,60", "B3678/S34678", 60},
        {"B36/S23:P60,60", "B36/S23:P", 60},
        {"B36/S23:p60", "B36/S23:P", 60},
        {"B3/S23:P", "B3/S23:P", 0},
        {"B3/S23:t10", "B3/S23", 10},
        {"B3/S23:P8192,8192", "B3/S23:P", 8192},
    };
    // clang-format on
    for (const FormatOfRule& format : kFormats)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ": " + c.text);
            const PatternRead read = format.read(format.text(c.text));
            ASSERT_TRUE(read.ok()) << read.error;
            // Must hold before the dereference below; ASSERT leaves the whole test, so the
            // remaining formats and cases do not run either.
            ASSERT_TRUE(read.rule.has_value());
            EXPECT_EQ(ruleSetting(*read.rule), c.canonical);
            // Despite its name, torusSide also carries the side of a plane: 60 for :P60,60.
            EXPECT_EQ(read.torusSide, c.side);
            EXPECT_EQ(rowsOf(read.pattern), kGlider);
        }
}

TEST(RuleInFormats, RefusedRulesSayWhatIsWrong)
{
    // An empty rule is a refusal, unlike a file with no rule at all. Likewise :T0,0 is refused,
    // although a side of 0 in the result means that none was given.
    struct Case {
        const char* text;
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {"B9/S23", "規則「B9/S23」の「9」は近傍の数になりません（0 から 8 まで）。"},
        {"23/39", "規則「23/39」の「9」は近傍の数になりません（0 から 8 まで）。"},
        {"B3/S23x", "規則「B3/S23x」は読めません（B3/S23、S23/B3、23/3 のように誕生と生存の近傍の数を書き、"
                    "続けて :T<辺>,<辺>（トーラス）か :P<辺>,<辺>（平面）を付けられます）。"},
        {"", "規則「」は読めません（B3/S23、S23/B3、23/3 のように誕生と生存の近傍の数を書き、"
             "続けて :T<辺>,<辺>（トーラス）か :P<辺>,<辺>（平面）を付けられます）。"},
        {"B3/S23:Q5", "規則「B3/S23:Q5」の「:Q5」は盤面の形になりません（:T はトーラス、:P は平面）。"},
        {"B3/S23:K9,9", "規則「B3/S23:K9,9」の「:K9,9」は盤面の形になりません（:T はトーラス、:P は平面）。"},
        {"B3/S23:T60,40", "規則「B3/S23:T60,40」の「:T60,40」は正方形ではありません（盤面は縦と横が同じ辺です）。"},
        {"B3/S23:T0,0", "規則「B3/S23:T0,0」の「:T0,0」の辺は使えません（1 から 8192 までの整数）。"},
        {"B3/S23:Px", "規則「B3/S23:Px」の「:Px」の辺は使えません（1 から 8192 までの整数）。"},
        {"B3/S23:P9000,9000", "規則「B3/S23:P9000,9000」の「:P9000,9000」の辺は使えません（1 から 8192 までの整数）。"},
    };
    // clang-format on
    for (const FormatOfRule& format : kFormats)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ": " + c.text);
            const PatternRead read = format.read(format.text(c.text));
            EXPECT_EQ(read.error, format.where + c.message);
            // The cells in the text are a valid glider, so this shows that a bad rule alone
            // discards the pattern.
            EXPECT_TRUE(read.pattern.cells.empty());
        }
}

TEST(RuleInFormats, WhatTheFileSaysWithoutARuleLine)
{
    // An empty optional means the file names no rule; Rule{} means it names Conway's. In Life 1.05
    // the later of #R and a bare #N wins.
    struct Case {
        const char* name;
        PatternRead read;
        std::optional<Rule> rule;
    };
    const auto lif = [](const std::string& t) { return readText(readLif, t); };
    // clang-format off
    const Case cases[] = {
        {"RLE without a rule", readText(readRle, "x = 3, y = 3\nbo$2bo$3o!"), std::nullopt},
        {"Life 1.05 #N: Conway's", lif("#Life 1.05\n#R 34/34\n#N\n#P -1 -1\n.*.\n..*\n***\n"), Rule{}},
        {"Life 1.05 without #N or #R", lif("#Life 1.05\n#D no rule\n#P -1 -1\n.*.\n..*\n***\n"), std::nullopt},
        {"Life 1.05 #N with a name is a comment", lif("#Life 1.05\n#N glider\n*\n"), std::nullopt},
        {"Life 1.05 the last rule line", lif("#Life 1.05\n#N\n#R 23/36\n#P -1 -1\n.*.\n..*\n***\n"),
         ruleOf("B36/S23")},
        {"Life 1.05 #N after a rule with a side", lif("#Life 1.05\n#R 23/36:P9\n#N\n*\n"), Rule{}},
        {"Life 1.06", lif("#Life 1.06\n0 0\n"), std::nullopt},
        {"macrocell without #R", readText([](std::istream& in) { return readMacrocell(in, 64); },
                                          "[M2]\n*$\n"), std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.read.ok()) << c.read.error;
        EXPECT_EQ(c.read.rule, c.rule);
        // Holds for the #R 23/36:P9 case too: the #N after it drops the side 9 along with the
        // rule.
        EXPECT_EQ(c.read.torusSide, 0);
    }
}

// `at` is used for both offsets, so the rows move along the diagonal. The rule text sets counts
// and topology; the side comes from the first argument.
Grids boardWithRule(int side, const std::vector<std::string>& rows, const std::string& rule,
                    int at = 0)
{
    Grids board = boardOf(side, rows, at, at);
    board.setRule(ruleOf(rule));
    return board;
}

TEST(RuleInFormats, RleCarriesTheBoardsRuleAndTopology)
{
    // The expected header gives the whole board, not the live box. With the glider at offset 1 on
    // side 5, the leading $ passes the empty top row and 2bo is the left margin plus the glider's
    // own dead cell. An empty board is just the closing mark.
    struct Case {
        const char* name;
        Grids board;
        std::string bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"Conway's torus, as always", boardWithRule(5, kGlider, "B3/S23", 1),
         "x = 5, y = 5, rule = B3/S23:T5,5\n$2bo$3bo$b3o!\n"},
        {"HighLife on the torus", boardWithRule(5, kGlider, "B36/S23", 1),
         "x = 5, y = 5, rule = B36/S23:T5,5\n$2bo$3bo$b3o!\n"},
        {"HighLife on the plane", boardWithRule(5, kGlider, "B36/S23:P", 1),
         "x = 5, y = 5, rule = B36/S23:P5,5\n$2bo$3bo$b3o!\n"},
        {"Conway's on the plane", boardWithRule(3, {}, "B3/S23:P"), "x = 3, y = 3, rule = B3/S23:P3,3\n!\n"},
        {"B0 and every count", boardWithRule(1, {"O"}, "B012345678/S"),
         "x = 1, y = 1, rule = B012345678/S:T1,1\no!\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternBytes written = writeRle(c.board);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(written.bytes, c.bytes);
        const PatternRead read = readText(readRle, written.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.rule, c.board.rule());
        EXPECT_EQ(read.torusSide, c.board.side());
        // Offsets survive the round trip because the header's x and y span the board and the
        // margins are in the data.
        EXPECT_EQ(rowsOf(read.pattern), rowsOf(c.board));
    }
}

TEST(RuleInFormats, CopiedBoxCarriesTheRule)
{
    const Grids board = boardWithRule(10, kGlider, "B36/S23:P", 2);
    std::string text;
    // The writer hands its output over in pieces, and appending them in order rebuilds the text.
    writeRle(board, liveCellBox(board), "Zellwerk", [&](std::string_view piece) { text += piece; });
    EXPECT_EQ(text, "#N Zellwerk\nx = 3, y = 3, rule = B36/S23:P10,10\nbo$2bo$3o!\n");
    const PatternRead pasted = readPatternText(text);
    ASSERT_TRUE(pasted.ok()) << pasted.error;
    EXPECT_EQ(pasted.rule, board.rule());
    // The box is 3 by 3, but the side read back is the board's 10, taken from the :P10,10 suffix.
    EXPECT_EQ(pasted.torusSide, 10);
}

TEST(RuleInFormats, LoadedBoardStepsByTheFilesRule)
{
    const test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // A side given in the rule decides the board's side (9 and 12 here); otherwise it is 3 in
    // these cases, even for the single cell after #N.
    struct Case {
        const char* name;
        std::string fileName;
        std::string bytes;
        std::optional<Rule> named;  // BoardLoad::rule
        int side;
    };
    const Rule highLife = ruleOf("B36/S23");
    // clang-format off
    const Case cases[] = {
        {"RLE on the plane", "g.rle", rleWith("B3678/S34678:P9,9"), ruleOf("B3678/S34678:P"), 9},
        {"Life 1.05", "g.lif", life105With("23/36"), highLife, 3},
        {"Life 1.05 #N", "g.lif", "#Life 1.05\n#N\n*\n", Rule{}, 3},
        {"macrocell", "g.mc", macrocellWith("B2/S:T12"), ruleOf("B2/S"), 12},
        {"RLE without a rule keeps the board's", "g.rle", "x = 3, y = 3\nbo$2bo$3o!\n", std::nullopt, 3},
        {".life keeps the board's", "g.life", "Zellwerk Ver.0.26\r\n3\r\n010\r\n001\r\n111", std::nullopt, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.fileName);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before loadBoard opens the file. Binary mode keeps the CR LF of the .life case as
        // written.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Side 2 and HighLife differ from every expected side and from the default rule, so a kept
        // rule can be told from one reset to Conway's, and a resized board from an untouched one.
        Grids grids(2);
        grids.setRule(highLife);
        const BoardLoad load = loadBoard(
            path, {formatOfPath(path), kMaxPatternSide, BoardSize::FromFile, 0, {}}, grids);
        ASSERT_TRUE(load.loaded()) << load.message;
        EXPECT_EQ(load.rule, c.named);
        // A rule named by the file replaces the board's; without one, HighLife stays.
        EXPECT_EQ(grids.rule(), c.named.value_or(highLife));
        EXPECT_EQ(grids.side(), c.side);
    }
}

TEST(RuleInFormats, RefusedRuleLeavesTheBoard)
{
    const test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = dir.file("bad.rle");
    std::ofstream(path, std::ios::binary) << rleWith("B3/S239");
    // Side and rule both differ from what the file holds (3 by 3, B3/S239), so a partly applied
    // load would show in the last two checks.
    Grids grids = boardWithRule(4, {"OO", "OO"}, "B36/S23");
    const BoardLoad load =
        loadBoard(path, {PatternFormat::Rle, kMaxPatternSide, BoardSize::FromFile, 0, {}}, grids);
    EXPECT_EQ(load.outcome, BoardLoadOutcome::NotAPattern);
    EXPECT_EQ(load.message, "規則「B3/S239」の「9」は近傍の数になりません（0 から 8 まで）。");
    EXPECT_EQ(load.rule, std::nullopt);
    EXPECT_EQ(grids.side(), 4);
    EXPECT_EQ(grids.rule(), ruleOf("B36/S23"));
}

}  // namespace
}  // namespace zellwerk
