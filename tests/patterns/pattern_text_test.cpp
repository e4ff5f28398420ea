// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns from text, their format told by their content (comments, a byte order mark, each format
// read, words, nothing live), and an RLE box of a board as text.
#include "pattern_text.h"

#include <gtest/gtest.h>

#include "rle_format.h"

namespace zellwerk {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    int width;  // 0: refused with `error`
    int height;
    std::string liveRows;  // the pattern's rows as '.' and 'O', '|' between them
    std::string error;
};

std::string rowsOf(const Pattern& pattern)
{
    std::string rows;
    for (int y = 0; y < pattern.height; ++y) {
        if (y > 0)
            rows += '|';
        for (int x = 0; x < pattern.width; ++x)
            rows += pattern.at(x, y) == 1 ? 'O' : '.';
    }
    return rows;
}

class PatternText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PatternText, ReadsByContent)
{
    const TextCase& c = GetParam();
    const PatternRead read = readPatternText(c.text);
    EXPECT_EQ(read.error, c.error);
    if (c.width == 0)
        return;
    EXPECT_EQ(read.pattern.width, c.width);
    EXPECT_EQ(read.pattern.height, c.height);
    EXPECT_EQ(rowsOf(read.pattern), c.liveRows);
}

const std::string kNoPattern = notAPatternTextMessage();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, PatternText,
    ::testing::Values(
        TextCase{"rle_after_comments_and_blank_lines", "#N Glider\n#C a comment\n\n  x = 3, y = 3\nbo$2bo$3o!", 3, 3,
                 ".O.|..O|OOO", ""},
        TextCase{"rle_with_a_byte_order_mark", "\xEF\xBB\xBFx = 2, y = 1\r\n2o!", 2, 1, "OO", ""},
        // A first row starting with a count, which alone would make it this program's own format.
        TextCase{"rle_whose_second_line_starts_with_a_number", "x = 4, y = 1\n3bo!", 4, 1, "...O", ""},
        TextCase{"plaintext_with_a_name", "!Name: Blinker\nOOO\n", 3, 1, "OOO", ""},
        TextCase{"plaintext_of_stars", ".*\n*.", 2, 2, ".O|O.", ""},
        TextCase{"life_106", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", 3, 3, ".O.|..O|OOO", ""},
        TextCase{"life_105", "#Life 1.05\n#P -1 -1\n.*.\n..*\n***\n", 3, 3, ".O.|..O|OOO", ""},
        TextCase{"macrocell", "[M2]\n.*$..*$***$\n4 1 0 0 0\n", 3, 3, ".O.|..O|OOO", ""},
        // This program's own format is read from files only.
        TextCase{"own_life_format", "Zellwerk Ver.0.26\r\n2\r\n01\r\n10", 0, 0, "", kNoPattern},
        // Text that looks like RLE gets the RLE reader's reason.
        TextCase{"bad_rle", "x = 1, y = 1\nq!", 0, 0, "", "RLE の 2 行目: 記号「q」は読めません（使えるのは b, o, $, ! と数）。"},
        TextCase{"words", "a glider, please", 0, 0, "", kNoPattern},
        TextCase{"a_line_starting_with_x_without_equals", "xylophone", 0, 0, "", kNoPattern},
        TextCase{"empty", "", 0, 0, "", kNoPattern},
        TextCase{"only_comments", "#N Nothing\n", 0, 0, "", kNoPattern},
        TextCase{"no_live_cell", "x = 3, y = 3\n3b!", 0, 0, "", kNoPattern}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

std::string rleOf(const Grids& grids, const CellBox& box, const std::string& name)
{
    std::string text;
    writeRle(grids, box, name, [&](std::string_view piece) { text.append(piece); });
    return text;
}

// The box of the live cells, as RLE with a name and the board's torus; it reads back as it was.
TEST(RleBox, WritesTheLiveCellsBoxAndReadsBack)
{
    Grids grids(9);
    for (const auto& [x, y] : {std::pair{4, 2}, {5, 3}, {3, 4}, {4, 4}, {5, 4}})
        grids.setBoard(x, y, 1);
    const CellBox box = liveCellBox(grids);
    EXPECT_EQ(box, (CellBox{3, 2, 3, 3}));
    const std::string text = rleOf(grids, box, "Glider");
    EXPECT_EQ(text, "#N Glider\nx = 3, y = 3, rule = B3/S23:T10,10\nbo$2bo$3o!\n");
    const PatternRead read = readPatternText(text);
    EXPECT_EQ(read.name, "Glider");
    EXPECT_EQ(rowsOf(read.pattern), ".O.|..O|OOO");
    EXPECT_EQ(liveCellBox(Grids(4)), CellBox{}) << "no live cell: an empty box";
}

}  // namespace
}  // namespace zellwerk
