// SPDX-License-Identifier: GPL-3.0-or-later
// The RLE reader and writer: published patterns, the syntax a reader must take, every malformed
// case, and what the writer makes.

#include <gtest/gtest.h>

#include <random>

#include "format_text.h"
#include "formats_boards.h"
#include "pattern_placement.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {
namespace {

using test::boardOf;
using test::readText;
using test::rowsOf;

// Runs RLE text through the reader and boards through the writer, then joins the two in round
// trips. Reading tests go through readRleText and compare rows, sizes and torus side, or look for
// fragments of the error message. Writing tests compare exact bytes, check how lines are broken,
// and check that output in pieces equals output as a whole. ByteReader, which reads a stream up to
// a limit, has a test of its own. The random boards use fixed seeds, so a failure can be repeated.
PatternRead readRleText(const std::string& text) { return readText(readRle, text); }

// What every text in AcceptedSyntax must read as, so a case added there has to be another spelling
// of this glider.
const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};

// The Gosper glider gun, drawn cell by cell from its published picture.
// clang-format off
const std::vector<std::string> kGosperGun = {
    "........................O...........",
    "......................O.O...........",
    "............OO......OO............OO",
    "...........O...O....OO............OO",
    "OO........O.....O...OO..............",
    "OO........O...O.OO....O.O...........",
    "..........O.....O.......O...........",
    "...........O...O....................",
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

TEST(RleRead, PublishedPatterns)
{
    // Rows are compared at the full header width, so cells the text leaves out must read as dead.
    // The gun's first row, 24bo, covers 25 of 36 columns and the other 11 are filled in. In the
    // pulsar, 2$ ends a row and skips one dead row.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    };
    // clang-format off
    const Case cases[] = {
        {"glider", "#N Glider\n#C The smallest spaceship.\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
         kGlider},
        {"gosper gun",
         "#N Gosper glider gun\nx = 36, y = 9, rule = B3/S23\n"
         "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\nobo$10bo5bo7bo$11bo3bo$12b2o!\n",
         kGosperGun},
        {"pulsar",
         "x = 13, y = 13, rule = B3/S23\n2b3o3b3o2b2$o4bobo4bo$o4bobo4bo$o4bobo4bo$2b3o3b3o2b2$2b3o3b3o2b$o4bobo4bo$\n"
         "o4bobo4bo$o4bobo4bo2$2b3o3b3o!\n",
         kPulsar},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readRleText(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(rowsOf(read.pattern), c.rows);
        // These rules have no :T part, so no torus side is reported.
        EXPECT_EQ(read.torusSide, 0);
    }
}

// The header's size is a minimum for the pattern, not a limit: live cells outside x = 2, y = 1
// enlarge it to 3 x 3. Dead cells and row ends do not: bo5b runs to 7 cells and 3o9$ moves on to
// row 11, yet the result stays 3 x 3. The rule is read but does not change the cells, so B36/S23
// gives the same pattern.
TEST(RleRead, AcceptedSyntax)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // 1 << 20 is 1,048,576 characters. Comments and blanks of that length must be taken, whereas a
    // header line of some 2000 characters is refused as too long in MalformedFilesGiveMessages.
    const std::string longComment = "#C " + std::string(1 << 20, 'z') + "\n";
    const std::string longBlanks(1 << 20, ' ');
    // clang-format off
    const Case cases[] = {
        {"no rule", "x = 3, y = 3\nbo$2bo$3o!"},
        {"no blanks in the header", "x=3,y=3,rule=B3/S23\nbo$2bo$3o!"},
        {"rule in lower case", "x = 3, y = 3, rule = b3/s23\nbo$2bo$3o!"},
        {"rule as survival/birth", "x = 3, y = 3, rule = 23/3\nbo$2bo$3o!"},
        {"rule with S first", "x = 3, y = 3, rule = S23/B3\nbo$2bo$3o!"},
        {"another rule", "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!"},
        {"keys in upper case, blanks and tabs", "X\t=\t3 ,  Y = 3 , RULE = B3 / S23\nbo$2bo$3o!"},
        {"CR LF line ends", "#C c\r\nx = 3, y = 3\r\nbo$\r\n2bo$\r\n3o!\r\n"},
        {"lone CR line ends", "#C c\rx = 3, y = 3\rbo$\r2bo$3o!"},
        {"one item per line", "x = 3, y = 3\nb\no\n$\n2b\no\n$\n3o\n!"},
        {"blanks between items", "x = 3, y = 3\n b o $ 2b o $ 3o !"},
        {"blank lines before the header", "\n  \n#C c\n\nx = 3, y = 3\nbo$2bo$3o!"},
        {"comment line among the items", "x = 3, y = 3\nbo$\n#C a note\n2bo$3o!"},
        {"anything after the end", "x = 3, y = 3\nbo$2bo$3o!\nthis is not read: 0 x # 01"},
        {"trailing dead cells written", "x = 3, y = 3\nbob$2bo$3o!"},
        {"dead cells beyond the width", "x = 3, y = 3\nbo5b$2bo$3o!"},
        {"row ends beyond the height", "x = 3, y = 3\nbo$2bo$3o9$!"},
        {"a comment line of a mebibyte", longComment + "x = 3, y = 3\nbo$2bo$3o!"},
        {"a line of a mebibyte of blanks", "x = 3, y = 3\nbo$" + longBlanks + "2bo$3o!"},
        {"no line end at all", "x = 3, y = 3\nbo$2bo$3o!"},
        {"byte order mark", "\xEF\xBB\xBFx = 3, y = 3\nbo$2bo$3o!"},
        {"byte order mark before comments", "\xEF\xBB\xBF#N Glider\r\nx = 3, y = 3\r\nbo$2bo$3o!"},
        {"y before x", "y = 3, x = 3, rule = B3/S23\nbo$2bo$3o!"},
        {"no final !", "x = 3, y = 3\nbo$2bo$3o"},
        {"no final ! after line ends", "x = 3, y = 3\nbo$2bo$3o\n\n"},
        {"header smaller than the pattern", "x = 2, y = 1\nbo$2bo$3o!"},
        {"header of size 0", "x = 0, y = 0\nbo$2bo$3o!"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readRleText(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(rowsOf(read.pattern), kGlider);
    }
}

// Each side is the larger of the header's value and what the live cells need. With x = 5, y = 1
// and three rows of one cell the result is 5 x 3; with x = 1, y = 4 and 6bo the live cell in
// column 6 makes it 7 x 4. In the last case 8191b and 8191$ reach index 8191 both ways, so 0 x 0
// grows to 8192 x 8192.
TEST(RleRead, SizesAndTorus)
{
    struct Case {
        const char* name;
        std::string text;
        int width, height, torusSide;
    };
    // clang-format off
    const Case cases[] = {
        {"empty pattern", "x = 0, y = 0, rule = B3/S23\n!", 0, 0, 0},
        {"dead rectangle", "x = 5, y = 2\n!", 5, 2, 0},
        {"square torus", "x = 3, y = 3, rule = B3/S23:T60,60\nbo$2bo$3o!", 3, 3, 60},
        {"torus in lower case", "x = 3, y = 3, rule = b3/s23:t10,10\nbo$2bo$3o!", 3, 3, 10},
        {"another rule on a torus", "x = 3, y = 3, rule = B36/S23:T9,9\nbo$2bo$3o!", 3, 3, 9},
        {"plane", "x = 3, y = 3, rule = B3/S23:P9,9\nbo$2bo$3o!", 3, 3, 9},
        {"largest size", "x = 8192, y = 8192, rule = B3/S23:T8192,8192\n8191bo!", 8192, 8192, 8192},
        {"header only, no end", "x = 3, y = 3", 3, 3, 0},
        {"header wider, pattern taller", "x = 5, y = 1\no$o$o!", 5, 3, 0},
        {"header taller, pattern wider", "x = 1, y = 4\n6bo!", 7, 4, 0},
        {"from size 0 to the largest", "x = 0, y = 0\n8191bo8191$o!", 8192, 8192, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readRleText(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.pattern.width, c.width);
        EXPECT_EQ(read.pattern.height, c.height);
        // A bounded plane is reported like a torus: :P9,9 gives 9 just as :T9,9 does.
        EXPECT_EQ(read.torusSide, c.torusSide);
    }
}

// Two limits apply. A single count may go up to 1000000000, and a live cell must lie within 8192 x
// 8192. So 999999999b999999999$o passes the count check and is refused for its cell at (0,
// 999999999), while 8190b3o fails at the third live cell, x 8192. Blanks may separate items but
// not a count from its tag. The binary texts are given with a length, as a zero byte would
// otherwise end them early.
TEST(RleRead, MalformedFilesGiveMessages)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> fragments;  // each must appear in the message
    };
    // clang-format off
    const Case cases[] = {
        {"empty input", "", {"ヘッダー"}},
        {"only comments", "#N nothing\n#C here\n", {"ヘッダー"}},
        {"no header", "bo$2bo$3o!", {"ヘッダー", "bo$2bo$3o!"}},
        {"header without y", "x = 3\nbo$2bo$3o!", {"ヘッダー"}},
        {"header without x", "y = 3, x\nbo!", {"ヘッダー"}},
        {"only y", "y = 3\nbo!", {"ヘッダー"}},
        {"byte order mark cut short", "\xEF\xBBx = 3, y = 3\nbo!", {"ヘッダー", "\\xEF\\xBBx=3"}},
        {"x given twice", "x = 3, x = 3, y = 3\nbo!", {"x=3"}},
        {"unknown header item", "x = 3, y = 3, size = 9\nbo!", {"size=9"}},
        {"width not a number", "x = three, y = 3\nbo!", {"x = three"}},
        {"negative width", "x = -3, y = 3\nbo!", {"x = -3"}},
        {"width beyond the largest side", "x = 8193, y = 3\nbo!", {"x = 8193", "8192"}},
        {"width that overflows", "x = 99999999999999999999999, y = 3\nbo!", {"x = 9999", "8192"}},
        {"height that overflows", "x = 3, y = 18446744073709551617\nbo!", {"y = 1844"}},
        {"header line too long", "x = 3, y = 3" + std::string(2000, '0') + "\nbo!", {"長すぎ"}},
        {"empty rule", "x = 3, y = 3, rule =\nbo!", {"規則"}},
        {"torus not square", "x = 3, y = 3, rule = B3/S23:T60,40\nbo!", {":T60,40"}},
        {"torus beyond the largest side", "x = 3, y = 3, rule = B3/S23:T9000,9000\nbo!", {":T9000,9000"}},
        {"torus of side 0", "x = 3, y = 3, rule = B3/S23:T0,0\nbo!", {":T0,0"}},
        {"Klein bottle", "x = 3, y = 3, rule = B3/S23:K9,9\nbo!", {":K9,9"}},
        {"count with a leading zero", "x = 3, y = 3\nbo$02bo$3o!", {"2 行目", "0 で始ま"}},
        {"count of zero", "x = 3, y = 3\n0bo$2bo$3o!", {"2 行目", "0 で始ま"}},
        {"count without a tag at the end", "x = 3, y = 3\nbo$2bo$3o3!", {"数 3 の後"}},
        {"count split from its tag", "x = 3, y = 3\nbo$2 bo$3o!", {"数 2 の後"}},
        {"count split by a line end", "x = 3, y = 3\nbo$2\nbo$3o!", {"2 行目", "数 2 の後"}},
        {"count at the end of the file", "x = 3, y = 3\nbo$2bo$3o12", {"数 12 の後"}},
        {"huge count", "x = 3, y = 3\n99999999999999999999999o!", {"2 行目: 数が大きすぎます（1000000000 まで）。"}},
        {"huge row count", "x = 3, y = 3\n12345678901$o!", {"数が大きすぎます（1000000000 まで）。"}},
        {"live cells beyond the largest width", "x = 3, y = 1\n8190b3o!", {"(8192, 0)", "8192"}},
        {"live cells beyond the largest height", "x = 3, y = 2\n8192$o!", {"(0, 8192)", "8192"}},
        {"live cell far beyond", "x = 3, y = 3\n999999999b999999999$o!", {"(0, 999999999)", "8192"}},
        {"unknown tag", "x = 3, y = 3\nbo$2bxo$3o!", {"2 行目", "記号「x」"}},
        {"unknown tag after a count", "x = 3, y = 3\nbo$2x$3o!", {"記号「x」"}},
        {"multi-state tag", "x = 3, y = 3\nbA$2bo$3o!", {"記号「A」"}},
        {"plaintext given as RLE", "!Name: glider\n.O.\n..O\nOOO\n", {"ヘッダー"}},
        {"binary data", std::string("x = 3, y = 3\n\x00\x01\xff", 16), {"\\x00"}},
        {"binary data instead of a header", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {"ヘッダー", "\\x89PNG"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternRead read = readRleText(c.text);
        ASSERT_FALSE(read.ok());
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(read.error.find(fragment), std::string::npos)
                << read.error << "\nlacks: " << fragment;
        // Even when the header was good and the error came later among the items, no size and no
        // cells may be handed out.
        EXPECT_EQ(read.pattern.width, 0);
        EXPECT_TRUE(read.pattern.cells.empty());
    }
}

// cutOff tells an input that ended from one that was stopped. With a limit of 5, \"abcde\" is read
// whole and is not cut off; \"abcdefg\" gives the same five bytes, but more was waiting, so cutOff
// is true.
TEST(ByteReader, StopsAtItsLimitAndSaysSo)
{
    struct Case {
        const char* name;
        std::string text;
        std::string read;
        bool cutOff;
    };
    // clang-format off
    const Case cases[] = {
        {"shorter than the limit", "abc", "abc", false},
        {"exactly the limit", "abcde", "abcde", false},
        {"beyond the limit", "abcdefg", "abcde", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        ByteReader bytes(in, 5);
        std::string read;
        // The value stays an int until it has been compared with kEnd; narrowed to char first, a
        // byte could be mistaken for the end.
        for (int b = bytes.get(); b != ByteReader::kEnd; b = bytes.get())
            read += char(b);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(bytes.cutOff(), c.cutOff);
    }
}

// Dead cells at the end of a row and dead rows at the end of the board are left out. The glider
// placed at (1, 1) starts with $ for the dead row 0, its first row becomes two dead cells and a
// live one, 2bo, and nothing is written for row 4. In 4o3$o2bo the 3$ goes from row 0 straight to
// row 3, past two dead rows.
TEST(RleWrite, ExactBytes)
{
    struct Case {
        const char* name;
        Grids board;
        std::string bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"empty board", boardOf(3, {}), "x = 3, y = 3, rule = B3/S23:T3,3\n!\n"},
        {"glider away from the corner", boardOf(5, kGlider, 1, 1),
         "x = 5, y = 5, rule = B3/S23:T5,5\n$2bo$3bo$b3o!\n"},
        {"rows to skip and full rows", boardOf(4, {"OOOO", "....", "....", "O..O"}),
         "x = 4, y = 4, rule = B3/S23:T4,4\n4o3$o2bo!\n"},
        {"one cell", boardOf(1, {"O"}), "x = 1, y = 1, rule = B3/S23:T1,1\no!\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternBytes written = writeRle(c.board);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(written.bytes, c.bytes);
    }
}

// A line of whole items: each a count (none, or no leading zero) and b, o or $; ! may end it.
bool wholeItems(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size()) {
        // Nothing may follow the end mark on its line.
        if (line[i] == '!')
            return i + 1 == line.size();
        // Marks where a count would start; if i has not moved after the loop, the item has no
        // count.
        const std::size_t digits = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        // A line that ends right after digits has been broken inside an item: \"3o12\" fails
        // because i reaches the end with no tag. That check comes before line[i] is compared with
        // the tags.
        if ((i > digits && line[digits] == '0') || i == line.size() ||
            (line[i] != 'b' && line[i] != 'o' && line[i] != '$'))
            return false;
        ++i;
    }
    // An empty line holds no item, so it fails as well.
    return !line.empty();
}

TEST(RleWrite, LinesOfAtMost70WholeItems)
{
    // Runs of 1, 2 and 11 to 13 cells make items of one to three characters, so line ends fall
    // at every position within an item somewhere on the board.
    const int side = 300;
    Grids board(side - 1);
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side;) {
            // Neighbouring runs drawn with the same state join into one longer run, and the last
            // run of a row is cut at the right edge, so other counts occur too.
            const int lengths[] = {1, 2, 11, 12, 13};
            const int run = lengths[random() % 5];
            const bool live = random() % 2 == 0;
            for (int i = 0; i < run && x < side; ++i, ++x)
                board.setBoard(x, y, live ? 1 : 0);
        }
    const PatternBytes written = writeRle(board);
    ASSERT_TRUE(written.ok()) << written.error;

    std::istringstream lines(written.bytes);
    std::string line;
    // Takes the header off first, as it is not made of items and would fail wholeItems.
    std::getline(lines, line);
    EXPECT_EQ(line, "x = 300, y = 300, rule = B3/S23:T300,300");
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), 70u) << line;
        EXPECT_TRUE(wholeItems(line)) << line;
    }
    // Makes sure that the loop really saw many line ends; with few lines the checks above would
    // prove little.
    EXPECT_GT(count, 100);
    EXPECT_EQ(written.bytes.back(), '\n');
    // The end mark comes right before the final line end, so the file closes with these two bytes.
    EXPECT_EQ(written.bytes[written.bytes.size() - 2], '!');

    // Reading it back shows that the line breaks change no cell.
    const PatternRead read = readRleText(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(rowsOf(read.pattern), rowsOf(board));
}

TEST(RleWrite, RefusesValuesOtherThanDeadAndLive)
{
    struct Case {
        const char* name;
        Grids board;
        std::string fragment;
    };
    Grids negative = boardOf(4, {"O..."});
    // Put in by hand, since -1 does not fit in the single character a row string has for a cell.
    negative.setBoard(2, 3, -1);
    // clang-format off
    const Case cases[] = {
        {"a digit", boardOf(4, {"O...", "..2."}), "(2, 1) は 2"},
        {"a negative value", negative, "(2, 3) は -1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PatternBytes written = writeRle(c.board);
        EXPECT_FALSE(written.ok());
        // The refusal leaves no partial output, although the first row alone could have been
        // written.
        EXPECT_TRUE(written.bytes.empty());
        EXPECT_NE(written.error.find("RLE"), std::string::npos) << written.error;
        EXPECT_NE(written.error.find(c.fragment), std::string::npos) << written.error;
    }
}

TEST(RleRoundTrip, RandomBoardsComeBackWhole)
{
    std::mt19937 random(1);
    // Sides 1 and 2 can be used here, unlike in a round trip without a torus, because the torus
    // side decides and the minimum of 3 does not apply to it.
    for (int side : {1, 2, 3, 63, 64, 65, 130}) {
        SCOPED_TRACE(side);
        Grids board(static_cast<std::int16_t>(side - 1));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                board.setBoard(x, y, random() % 3 == 0 ? 1 : 0);
        const PatternBytes written = writeRle(board);
        ASSERT_TRUE(written.ok()) << written.error;
        const PatternRead read = readRleText(written.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        // Stops here on a mismatch, as the side chosen below comes from this value.
        ASSERT_EQ(read.torusSide, side);
        Grids back;
        ASSERT_EQ(placePattern(read.pattern, chooseBoardSide(read.pattern, 0, read.torusSide),
                               std::nullopt, back),
                  "");
        EXPECT_EQ(rowsOf(back), rowsOf(board));

        // Without the sizes in the header the live cells give them; placed at the corner, the
        // board is the same.
        const std::string sizeless =
            "x = 0, y = 0" + written.bytes.substr(written.bytes.find('\n'));
        // The cut falls at the first line end, which is the end of the header because writeRle was
        // given no name and so wrote no #N line. The rule and its torus side go with it.
        const PatternRead grown = readRleText(sizeless);
        ASSERT_TRUE(grown.ok()) << grown.error;
        Grids again;
        // If the last columns or rows are dead, the grown pattern is smaller than the board and
        // centring would shift it: one that is 1 cell wide would move to column 1 on side 3. The
        // side is passed directly for the same reason, as the text no longer holds it.
        ASSERT_EQ(placePattern(grown.pattern, side, CellPoint{0, 0}, again), "");
        EXPECT_EQ(rowsOf(again), rowsOf(board));
    }
}

// One format written both ways: whole returns the complete text, inPieces passes it to a callback
// bit by bit. These are plain function pointers, so the lambdas stored in them cannot capture
// anything.
struct PieceWriter {
    const char* name;
    PatternBytes (*whole)(const Grids&);
    void (*inPieces)(const Grids&, const PutBytes&);
};

// A board several pieces long is handed over in pieces of whole lines, each but the last at least
// kWritePieceBytes long, which together are the whole file.
TEST(PatternWriters, LargeBoardsGoOutInPiecesOfWholeLines)
{
    // clang-format off
    const PieceWriter writers[] = {
        {"RLE", [](const Grids& grids) { return writeRle(grids); },
         [](const Grids& grids, const PutBytes& put) { writeRle(grids, put); }},
        {"plaintext", [](const Grids& grids) { return writePlaintext(grids, "soup"); },
         [](const Grids& grids, const PutBytes& put) { writePlaintext(grids, "soup", put); }},
    };
    // clang-format on
    std::mt19937 random(5);
    // Large enough for several pieces: the plaintext form has 600 rows of 601 bytes and a name
    // line of 12, which makes 360,612 bytes.
    const int side = 600;
    Grids board(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            board.setBoard(x, y, random() % 3 == 0 ? 1 : 0);
    for (const PieceWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        std::vector<std::string> pieces;
        // Each piece is copied into a string of its own, because a string_view owns no bytes and
        // the writer may reuse its buffer after the call.
        writer.inPieces(board, [&](std::string_view piece) { pieces.emplace_back(piece); });
        // Three or more pieces leave at least two that are not the last, so the minimum length is
        // checked more than once.
        ASSERT_GT(pieces.size(), 2u);
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The last piece holds whatever remains and may be shorter.
            if (i + 1 < pieces.size()) {
                EXPECT_GE(pieces[i].size(), kWritePieceBytes);
            }
            EXPECT_EQ(pieces[i].back(), '\n');
            joined += pieces[i];
        }
        // Catches bytes lost, repeated or reordered where two pieces meet.
        EXPECT_EQ(joined, writer.whole(board).bytes);
    }
    // The plaintext file, built here cell by cell.
    std::string cells = "!Name: soup\n";
    // Built without the writer, since an error shared by its two forms would pass the comparison
    // above.
    for (const std::string& row : rowsOf(board))
        cells += row + "\n";
    EXPECT_EQ(writePlaintext(board, "soup").bytes, cells);
}

}  // namespace
}  // namespace zellwerk
