// SPDX-License-Identifier: GPL-3.0-or-later
// The plaintext (.cells) reader and writer.

#include <gtest/gtest.h>

#include <random>

#include "formats_boards.h"
#include "pattern_placement.h"
#include "plaintext_format.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::readText;
using test::rowsOf;

// Feeds plaintext pattern text to the reader and boards to the writer, and checks rows, exact
// bytes and error messages. readCellsText is the way in for the reading tests, which look at the
// pattern on success and at the message on refusal. The writing tests start from boards, and the
// round trip joins both halves through placePattern. Sizes at and just past 8192, the largest
// side, are tried as well.
PatternRead readCellsText(const std::string& text) { return readText(readPlaintext, text); }

// The longest row sets the width and shorter rows are filled with dead cells: \".O\" above \"..O\"
// reads as \".O.\". A line starting with ! adds no row, while an empty line does.
TEST(PlaintextRead, AcceptedFiles)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    };
    // clang-format off
    const Case cases[] = {
        {"published glider", "!Name: Glider\n!\n.O.\n..O\nOOO\n", {".O.", "..O", "OOO"}},
        {"stars for live cells", ".*.\n..*\n***\n", {".O.", "..O", "OOO"}},
        {"short rows are dead past their end", ".O\n..O\nOOO\n", {".O.", "..O", "OOO"}},
        {"an empty line is a dead row", "O\n\n..O\n", {"O..", "...", "..O"}},
        {"comment lines between rows", "O.\n!between\n.O\n", {"O.", ".O"}},
        {"CR LF line ends", "!c\r\n.O\r\nO.\r\n", {".O", "O."}},
        {"lone CR line ends", "!c\r.O\rO.\r", {".O", "O."}},
        {"no line end after the last row", ".O\nO.", {".O", "O."}},
        {"only comments: an empty pattern", "!Name: nothing\n", {}},
        {"a comment of a mebibyte", "!" + std::string(1 << 20, 'z') + "\nO\n", {"O"}},
        {"byte order mark before a comment", "\xEF\xBB\xBF!Name: Glider\n.O.\n..O\nOOO\n", {".O.", "..O", "OOO"}},
        {"byte order mark before a row", "\xEF\xBB\xBF.O\r\nO.\r\n", {".O", "O."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readCellsText(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(rowsOf(read.pattern), c.rows);
        // The format has no place for a torus, so 0 stands for none and chooseBoardSide goes by
        // the pattern's size.
        EXPECT_EQ(read.torusSide, 0);
    }
}

// 8191 empty lines count as dead rows, and the last line has its live cell in column 8191. Both
// sides reach 8192 from a text of about 16 KB.
TEST(PlaintextRead, LargestPatternIsTaken)
{
    std::string text;
    for (int y = 0; y < 8192; ++y)
        text += y == 8191 ? std::string(8191, '.') + "O\n" : "\n";
    const PatternRead read = readCellsText(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.pattern.width, 8192);
    EXPECT_EQ(read.pattern.height, 8192);
    EXPECT_EQ(read.pattern.at(8191, 8191), 1);
}

TEST(PlaintextRead, MalformedFilesGiveMessages)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> fragments;
    };
    std::string tooManyRows;
    // Runs to 8192 inclusive, which makes 8193 rows, one too many.
    for (int y = 0; y <= 8192; ++y)
        tooManyRows += ".\n";
    // clang-format off
    const Case cases[] = {
        {"empty input", "", {"空"}},
        {"only a byte order mark", "\xEF\xBB\xBF", {"空"}},
        {"byte order mark cut short", "\xEF\xBB.O\n", {"1 行目 1 文字目", "「\\xEF」"}},
        {"a second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF.O\n", {"1 行目 1 文字目", "「\\xEF」"}},
        {"lower-case o", "!c\n.O.\n..o\n", {"3 行目 3 文字目", "「o」"}},
        {"a blank in a row", ".O .\n", {"1 行目 3 文字目", "「 」"}},
        {"a digit", "..1\n", {"「1」"}},
        {"RLE given as plaintext", "x = 3, y = 3\nbo$2bo$3o!\n", {"1 行目 1 文字目", "「x」"}},
        {"binary data", std::string("\x89PNG\r\n", 6), {"\\x89"}},
        {"a row wider than the largest side", std::string(8193, '.'), {"列", "8192"}},
        {"more rows than the largest side", tooManyRows, {"行", "8192"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readCellsText(c.text);
        ASSERT_FALSE(read.ok());
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(read.error.find(fragment), std::string::npos)
                << read.error << "\nlacks: " << fragment;
        // A refused read must hand out no cells, not even those of good rows before the bad one.
        EXPECT_TRUE(read.pattern.cells.empty());
    }
}

// Rows are written at full width and dead rows at the end are kept, so the board's side can be
// read back from the text. A line break left in the name would turn the rest of the name into a
// pattern row, hence the blanks.
TEST(PlaintextWrite, ExactBytes)
{
    struct Case {
        const char* name;
        Grids board;
        std::string pattern_name;
        std::string bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"glider with a name", boardOf(3, {".O.", "..O", "OOO"}), "glider", "!Name: glider\n.O.\n..O\nOOO\n"},
        {"no name, empty last column and row", boardOf(3, {"O.."}), "", "O..\n...\n...\n"},
        {"line breaks in the name become blanks", boardOf(1, {}), "a\nb\rc", "!Name: a b c\n.\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternBytes written = writePlaintext(c.board, c.pattern_name);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(written.bytes, c.bytes);
    }
}

// The message gives column, then row, both from 0: the 7 is the third cell of the second row, so
// (2, 1).
TEST(PlaintextWrite, RefusesValuesOtherThanDeadAndLive)
{
    const PatternBytes written = writePlaintext(boardOf(3, {"O..", "..7"}));
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(written.bytes.empty());
    EXPECT_NE(written.error.find("cells"), std::string::npos) << written.error;
    EXPECT_NE(written.error.find("(2, 1) は 7"), std::string::npos) << written.error;
}

TEST(PlaintextRoundTrip, RandomBoardsComeBackWhole)
{
    std::mt19937 random(2);
    // Starts at 3 because chooseBoardSide gives no smaller side when only the pattern decides. 63,
    // 64 and 65 lie around a 64-bit boundary, and 130 goes past two of them.
    for (int side : {3, 4, 63, 64, 65, 130}) {
        SCOPED_TRACE(side);
        // Grids takes the largest index, not the number of cells per side.
        Grids board(static_cast<std::int16_t>(side - 1));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                board.setBoard(x, y, random() % 3 == 0 ? 1 : 0);
        const PatternBytes written = writePlaintext(board, "random");
        ASSERT_TRUE(written.ok()) << written.error;
        const PatternRead read = readCellsText(written.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        Grids back;
        ASSERT_EQ(
            placePattern(read.pattern, chooseBoardSide(read.pattern, 0, 0), std::nullopt, back),
            "");
        EXPECT_EQ(rowsOf(back), rowsOf(board));
    }
}

}  // namespace
}  // namespace zellwerk
