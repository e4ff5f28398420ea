// SPDX-License-Identifier: GPL-3.0-or-later
// Life 1.05/1.06, macrocell and gzip-compressed files through loadBoard, the path of the window's
// Open and of zellwerk-run: which reader a file's content and name lead to, the board each gives,
// and every refusal with its message; Life 1.06 written and read back.

#include "pattern_files.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cell_value.h"
#include "format_recognition.h"
#include "pattern_file_access.h"
#include "temp_dir.h"

namespace zellwerk::test {
namespace {

using O = BoardLoadOutcome;

void writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends and zero bytes as they are. The unnamed stream closes at the end
    // of the statement, so the bytes are in the file before loadBoard opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `bytes` as a gzip file; `repeat` more copies of `tail` follow them in the same stream, made as
// they are compressed (so a large unpacked size costs no memory here).
std::string gzipped(const std::string& bytes, const std::string& tail = {}, std::int64_t repeat = 0)
{
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of the zlib
    // ones: 16 + 15 = 31.
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY),
        Z_OK);
    std::string out;
    char chunk[65536];
    // Compresses one piece completely before it returns, so piece need not outlive the call.
    // deflate is called again as long as it fills the chunk, since a full chunk may mean that more
    // output waits; room left over means that the input is used up.
    auto feed = [&](const std::string& piece, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, flush);
            out.append(chunk, sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed(bytes, Z_NO_FLUSH);
    for (std::int64_t i = 0; i < repeat; ++i)
        feed(tail, Z_NO_FLUSH);
    // No input is left, but Z_FINISH makes deflate write what it still holds, and then the gzip
    // trailer; without it the file would be a truncated one.
    feed({}, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// The defaults allow a side of up to 64 and size the board by the file. life106_kept_board asks
// for Kept with side 5 instead, and the glider then lies one cell in from each edge.
BoardLoadRequest request(PatternFormat format, int maxSide = 64,
                         BoardSize size = BoardSize::FromFile, int side = 0)
{
    return {format, maxSide, size, side, std::nullopt};
}

// Each entry is x, y and digit, with y growing downwards. The lists are compared in order, so they
// go row by row from the top and from left to right within a row, as nonZeroCells gives them.
const std::vector<CellValue> kGliderOn3 = {{1, 0, 1}, {2, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}};
const std::string kLife106Glider = "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n";
const std::string kLife105Glider = "#Life 1.05\n#D A glider\n#N\n#P -1 -1\n.*.\n..*\n***\n";
// A leaf line gives up to 8 rows of 8 cells, each ended by $. Nodes are numbered from 1 in file
// order: the leaf is node 1, and the level 4 node, 2^4 = 16 cells wide, has it as upper left
// child, with 0 for the three empty quarters.
const std::string kMacrocellGlider = "[M2] (golly 3.0)\n#R B3/S23\n.*$..*$***$\n4 1 0 0 0\n";
const std::string kRleGlider = "x = 3, y = 3\nbo$2bo$3o!";
const std::string kUnknownFormat =
    "読める形式のファイルではありません。読めるのは、このプログラムの .life、RLE（.rle）、"
    "プレーンテキスト（.cells）、Life 1.05/1.06（.lif）、マクロセル（.mc）と、それらを gzip "
    "で圧縮したものです。";
const std::string kNotACount = "規則「34/39」の「9」は近傍の数になりません（0 から 8 まで）。";

struct LoadCase {
    const char* name;
    std::string fileName;
    std::string bytes;
    BoardLoadRequest request;
    O outcome;
    // The board's side after a load; for BoardTooLarge the side the pattern would need, as live
    // cells at x 0 and 9 need 10; for the other refusals 0.
    int side;
    LifeReadError readError;
    std::vector<CellValue> cells;
    std::string message;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LifeReadError kNone = LifeReadError::None;
// Also the format the cases ask for when a name such as g.rle.gz or glider tells none; the content
// then decides.
const auto kLife = PatternFormat::Life;

// For Life 1.05/1.06 and macrocell files that size the board themselves, the side is the larger
// side of the live cells' box, but at least 3 here, and the box is centred with halves rounded
// down. In life105_blocks the cells (0, 0) and (4, -2) make a box 5 wide and 3 high: the side is
// 5, the rows move down by (5 - 3) / 2 = 1, and the cells land at (0, 3) and (4, 1). A single cell
// goes to (1, 1) on a board of side 3.
std::vector<LoadCase> loadCases()
{
    // Widths count both ends: -4096 to 4096 is 8193 cells, over the 8192 a pattern may have, and
    // gives NotAPattern, whereas 0 to 9 is a valid pattern 10 wide that gives BoardTooLarge under
    // a largest side of 8.
    const auto lif = PatternFormat::Lif;
    // In macrocell_shared_node, node 2 holds live cells at (0, 0) and (8, 0). The level 5 node
    // uses it as upper right and lower left quarter, 16 cells along, which gives (16, 0), (24, 0),
    // (0, 16) and (8, 16). That box is 25 by 17, so the side is 25 and the rows move down by (25 -
    // 17) / 2 = 4. A child other than 0 must stand on an earlier line and be exactly one level
    // below its parent; leaves count as level 3.
    const auto mc = PatternFormat::Macrocell;
    // rle_torus_one_number takes its side from T5 in the rule, not from the 1 by 1 pattern: the
    // cell moves by (5 - 1) / 2 = 2 to (2, 2).
    const auto rle = PatternFormat::Rle;
    // clang-format off
    return {
        // Life 1.06 and 1.05: the bounding box of the cells, whatever their centre.
        {"life106", "g.lif", kLife106Glider, request(lif), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"life106_far_from_the_centre", "g.lif", "#Life 1.06\r\n-1000001 -5\r\n-1000000 -4\r\n", request(lif),
         O::Loaded, 3, kNone, {{0, 0, 1}, {1, 1, 1}}, ""},
        {"life106_blank_and_comment_lines", "g.lif", "#Life 1.06\n\n#C note\n  2\t3  \n", request(lif), O::Loaded, 3,
         kNone, {{1, 1, 1}}, ""},
        {"life106_repeated_cell", "g.lif", "#Life 1.06\n0 0\n0 0\n", request(lif), O::Loaded, 3, kNone, {{1, 1, 1}},
         ""},
        {"life106_no_cells", "g.lif", "#Life 1.06\n", request(lif), O::Loaded, 3, kNone, {}, ""},
        {"life106_named_life", "g.life", kLife106Glider, request(kLife), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"life106_named_rle", "g.rle", kLife106Glider, request(rle), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"life106_without_a_name", "glider", kLife106Glider, request(kLife), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"life106_kept_board", "g.lif", kLife106Glider, request(lif, 64, BoardSize::Kept, 5), O::Loaded, 5, kNone,
         {{2, 1, 1}, {3, 2, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, ""},
        {"life106_bad_coordinate", "g.lif", "#Life 1.06\n0 0\n1 x\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.06 の 3 行目: 座標「1 x」は読めません（「x y」の 2 つの整数）。"},
        {"life106_one_coordinate", "g.lif", "#Life 1.06\n7\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.06 の 2 行目: 座標「7」は読めません（「x y」の 2 つの整数）。"},
        {"life106_three_coordinates", "g.lif", "#Life 1.06\n1 2 3\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.06 の 2 行目: 座標「1 2 3」は読めません（「x y」の 2 つの整数）。"},
        {"life106_coordinate_beyond_64_bits", "g.lif", "#Life 1.06\n99999999999999999999 0\n", request(lif),
         O::NotAPattern, 0, kNone, {}, "Life 1.06 の 2 行目: 座標「99999999999999999999 0」は読めません（「x y」の 2 つの整数）。"},
        {"life106_wider_than_the_largest_pattern", "g.lif", "#Life 1.06\n-4096 0\n4096 0\n", request(lif),
         O::NotAPattern, 0, kNone, {},
         "Life 1.06 の 3 行目: 生きたセル (4096, 0) までを含めると、パターンの大きさの上限（幅、高さとも 8192）を超えます。"},
        {"life106_larger_than_the_board", "g.lif", "#Life 1.06\n0 0\n9 0\n", request(lif, 8), O::BoardTooLarge, 10,
         kNone, {}, ""},
        {"life105", "g.lif", kLife105Glider, request(lif), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"life105_blocks", "g.life", "#Life 1.05\n#R 23/3\n#P 0 0\n*\n#P 3 -2\n.*\n", request(kLife), O::Loaded, 5,
         kNone, {{4, 1, 1}, {0, 3, 1}}, ""},
        {"life105_rows_before_a_block", "g.lif", "#Life 1.05\n*.*\n", request(lif), O::Loaded, 3, kNone,
         {{0, 1, 1}, {2, 1, 1}}, ""},
        {"life105_bad_rule", "g.lif", "#Life 1.05\n#R 34/39\n#P 0 0\n*\n", request(lif), O::NotAPattern, 0, kNone,
         {}, "Life 1.05 の 2 行目: " + kNotACount},
        {"life105_bad_cell", "g.lif", "#Life 1.05\n#P 0 0\n.*o\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.05 の 3 行目: 3 文字目の「o」は読めません（使えるのは . と *）。"},
        {"life105_bad_block_corner", "g.lif", "#Life 1.05\n#P 0\n*\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.05 の 2 行目: 「#P 0」は読めません（「#P x y」の 2 つの整数）。"},
        {"lif_without_its_header", "g.lif", "0 0\n", request(lif), O::NotAPattern, 0, kNone, {},
         "Life 1.05/1.06 の1行目「#Life 1.05」か「#Life 1.06」がありません。"},
        // Macrocell: the live cells' bounding box within the caller's largest side.
        {"macrocell", "g.mc", kMacrocellGlider, request(mc), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"macrocell_without_a_name", "glider", kMacrocellGlider, request(kLife), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"macrocell_leaves_apart", "g.mc", "[M2]\n*$\n$$$$$$$.......*$\n4 1 0 0 2\n", request(mc), O::Loaded, 16,
         kNone, {{0, 0, 1}, {15, 15, 1}}, ""},
        {"macrocell_shared_node", "g.mc", "[M2]\n*$\n4 1 1 0 0\n5 0 2 2 0\n", request(mc), O::Loaded, 25, kNone,
         {{16, 4, 1}, {24, 4, 1}, {0, 20, 1}, {8, 20, 1}}, ""},
        {"macrocell_beyond_the_board", "g.mc", "[M2]\n*$\n$$$$$$$.......*$\n4 1 0 0 2\n", request(mc, 15),
         O::NotAPattern, 0, kNone, {}, "マクロセルのパターン（幅 16、高さ 16）は、一辺 15 セルまでの盤面に収まりません。"},
        {"macrocell_deep_but_small", "g.mc", "[M2]\n*$\n4 0 0 0 1\n5 2 0 0 0\n6 0 0 0 3\n7 4 0 0 0\n", request(mc, 8),
         O::Loaded, 3, kNone, {{1, 1, 1}}, ""},
        {"macrocell_later_node", "g.mc", "[M2]\n*$\n4 1 0 0 3\n*$\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 3 行目: ノード 3 はこの行より前にありません（ノード 2 の子）。"},
        {"macrocell_itself", "g.mc", "[M2]\n4 1 0 0 0\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 2 行目: ノード 1 はこの行より前にありません（ノード 1 の子）。"},
        {"macrocell_negative_node", "g.mc", "[M2]\n*$\n4 -1 0 0 0\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 3 行目: ノード -1 はこの行より前にありません（ノード 2 の子）。"},
        {"macrocell_child_of_another_level", "g.mc", "[M2]\n*$\n4 1 0 0 0\n6 2 0 0 0\n", request(mc), O::NotAPattern, 0,
         kNone, {}, "マクロセルの 4 行目: レベル 6 のノードの子（ノード 2）のレベルが 4 です（5 のはず）。"},
        {"macrocell_level_too_deep", "g.mc", "[M2]\n63 0 0 0 0\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 2 行目: ノードのレベル 63 は扱えません（4 から 62 まで）。"},
        {"macrocell_leaf_too_wide", "g.mc", "[M2]\n.........*$\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 2 行目: 8 × 8 の葉に収まりません。"},
        {"macrocell_bad_rule", "g.mc", "[M2]\n#R 34/39\n*$\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの 2 行目: " + kNotACount},
        {"macrocell_without_its_header", "g.mc", "*$\n", request(mc), O::NotAPattern, 0, kNone, {},
         "マクロセルの1行目「[M2]」がありません。"},
        // gzip-compressed files of each format, told by their first two bytes.
        {"gzip_rle", "g.rle.gz", gzipped(kRleGlider), request(kLife), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"gzip_life", "g.life.gz", gzipped("Zellwerk\r\n3\r\n010\r\n002"), request(kLife), O::Loaded, 3, kNone,
         {{1, 0, 1}, {2, 1, 2}}, ""},
        {"gzip_life106_any_name", "g.dat", gzipped(kLife106Glider), request(kLife), O::Loaded, 3, kNone, kGliderOn3,
         ""},
        {"gzip_two_members", "g.rle.gz", gzipped("x = 3, y = 3\nbo$2bo") + gzipped("$3o!"), request(kLife),
         O::Loaded, 3, kNone, kGliderOn3, ""},
        {"gzip_truncated", "g.rle.gz", gzipped(kRleGlider).substr(0, 12), request(kLife), O::ReadFailed, 0,
         LifeReadError::CompressedTruncated, {}, ""},
        {"gzip_damaged", "g.rle.gz", std::string("\x1f\x8b\x08\0garbage that does not inflate", 33), request(kLife), O::ReadFailed,
         0, LifeReadError::CompressedDamaged, {}, ""},
        // RLE's square torus in its short form.
        {"rle_torus_one_number", "g.rle", "x = 1, y = 1, rule = B3/S23:T5\no!", request(rle), O::Loaded, 5, kNone,
         {{2, 2, 1}}, ""},
        // Names without a known extension: content that this program's own reader does not take.
        {"no_extension_rle", "glider", "#N Glider\n" + kRleGlider, request(kLife), O::Loaded, 3, kNone, kGliderOn3,
         ""},
        // Its first row starts with a count, which would pass for a side line: the header decides.
        {"no_extension_rle_first_row_counted", "blinker", "x = 3, y = 1\n3o!", request(kLife), O::Loaded, 3, kNone,
         {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, ""},
        {"no_extension_plaintext", "glider", "!Name: Glider\n.O.\n..O\nOOO\n", request(kLife), O::Loaded, 3, kNone,
         kGliderOn3, ""},
        {"no_extension_binary", "picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), request(kLife),
         O::NotAPattern, 0, kNone, {}, kUnknownFormat},
        {"no_extension_header_only", "pattern", "Zellwerk Ver.0.26", request(kLife), O::NotAPattern, 0, kNone, {},
         kUnknownFormat},
        {"no_extension_life_as_always", "pattern", "Zellwerk\r\n3\r\n010", request(kLife), O::Loaded, 3, kNone,
         {{1, 0, 1}}, ""},
        {"no_extension_empty", "pattern", "", request(kLife), O::ReadFailed, 0, LifeReadError::Empty, {}, ""},
        {"other_extension_rle", "glider.txt", kRleGlider, request(kLife), O::Loaded, 3, kNone, kGliderOn3, ""},
        {"other_extension_neither", "notes.txt", "hello\nworld\n", request(kLife), O::NoSideNumber, 0, kNone, {}, ""},
        // A .life name reads as always unless its first line is a Life 1.05/1.06 one.
        {"life_named_macrocell_as_always", "g.life", kMacrocellGlider, request(kLife), O::NoSideNumber, 0, kNone, {},
         ""},
        {"life_named_rle_as_always", "g.life", kRleGlider, request(kLife), O::NoSideNumber, 0, kNone, {}, ""},
    };
    // clang-format on
}

class LoadFormats : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFormats, GivesTheBoardOrTheRefusal)
{
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file(c.fileName);
    writeFile(path, c.bytes);
    // The board starts with a 3 at (6, 6): after a refusal it must be the only digit left, and
    // after a load no trace of it may remain.
    Grids grids(6);
    grids.setBoard(6, 6, 3);

    const BoardLoad load = loadBoard(path, c.request, grids);

    EXPECT_EQ(load.outcome, c.outcome);
    EXPECT_EQ(load.side, c.side);
    EXPECT_EQ(load.readError, c.readError);
    EXPECT_EQ(load.message, c.message);
    if (c.outcome == O::Loaded) {
        EXPECT_EQ(grids.side(), c.side);
        EXPECT_EQ(nonZeroCells(grids), c.cells);
    } else {
        EXPECT_EQ(nonZeroCells(grids), (std::vector<CellValue>{{6, 6, 3}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFormats, ::testing::ValuesIn(loadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A small file that unpacks beyond the limit: a .life file whose first row never ends, which the
// reader would take to the end, so that only the limit stops it.
TEST(LoadFormats, GzipBombIsRefusedAtTheUnpackedLimit)
{
    TempDir dir;
    const std::string path = dir.file("bomb.life.gz");
    const std::string zeros(1 << 20, '0');
    // Rounds up past the limit: with 512 MiB, as the message below gives it, and pieces of 1 MiB,
    // that is 512 + 1 = 513 copies of zeros, none of which ends the row.
    const std::string bomb =
        gzipped("Zellwerk\r\n3\r\n", zeros, kMaxPatternFileBytes / zeros.size() + 1);
    EXPECT_LT(bomb.size(), std::size_t{4} << 20);
    writeFile(path, bomb);
    Grids grids(2);

    const BoardLoad load = loadBoard(path, request(kLife), grids);

    EXPECT_EQ(load.outcome, O::ReadFailed);
    EXPECT_EQ(load.readError, LifeReadError::UnpackedTooLarge);
    EXPECT_EQ(lifeReadErrorMessage(load.readError).toStdString(),
              "圧縮されたファイルを展開すると大きすぎます（展開して 512 MiB まで）。");
    EXPECT_EQ(grids.side(), 3);
}

// ---- Live counts of public patterns, typed from their published definitions ----

struct CountCase {
    const char* name;
    std::string fileName;
    std::string bytes;
    int width;  // the pattern's published bounding box
    int height;
    int live;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PublicPatterns : public ::testing::TestWithParam<CountCase> {};

TEST_P(PublicPatterns, HaveTheirPublishedLiveCount)
{
    const CountCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file(c.fileName), c.bytes);
    Grids grids;
    // The format comes from the name alone, so gun.rle.gz is asked for as Life and told by its
    // content. 8192 is the largest width and height of a pattern, which keeps the caller's limit
    // out of play.
    const BoardLoad load =
        loadBoard(dir.file(c.fileName), request(formatOfPath(c.fileName), 8192), grids);
    ASSERT_TRUE(load.loaded()) << load.message;
    EXPECT_EQ(grids.countLive(), c.live);
    // left and top start above every index and right and bottom below, so the first live cell sets
    // all four. An empty board would give a negative width and fail.
    int left = grids.side(), top = grids.side(), right = -1, bottom = -1;
    for (const CellValue& cell : nonZeroCells(grids)) {
        left = std::min(left, cell.x), top = std::min(top, cell.y);
        right = std::max(right, cell.x), bottom = std::max(bottom, cell.y);
    }
    // Both ends count, hence + 1. The box does not depend on where loading puts the pattern: the
    // acorn's x from -3 to 3 becomes 0 to 6, and both are 7 wide.
    EXPECT_EQ(right - left + 1, c.width);
    EXPECT_EQ(bottom - top + 1, c.height);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Published, PublicPatterns,
    ::testing::Values(
        CountCase{"acorn_life106", "acorn.lif", "#Life 1.06\n-2 -1\n0 0\n-3 1\n-2 1\n1 1\n2 1\n3 1\n", 7, 3, 7},
        CountCase{"rabbits_life106", "rabbits.lif", "#Life 1.06\n0 0\n4 0\n5 0\n6 0\n0 1\n1 1\n2 1\n5 1\n1 2\n", 7,
                  3, 9},
        CountCase{"r_pentomino_life105", "r.lif", "#Life 1.05\n#D R-pentomino\n#N\n#P -1 -1\n.**\n**.\n.*.\n", 3, 3,
                  5},
        CountCase{"gosper_gun_life105", "gun.life",
                  "#Life 1.05\n#D Gosper glider gun\n#N\n#P -18 -4\n"
                  "........................*\n"
                  "......................*.*\n"
                  "............**......**............**\n"
                  "...........*...*....**............**\n"
                  "**........*.....*...**\n"
                  "**........*...*.**....*.*\n"
                  "..........*.....*.......*\n"
                  "...........*...*\n"
                  "............**\n",
                  36, 9, 36},
        CountCase{"gosper_gun_rle_gz", "gun.rle.gz",
                  gzipped("#N Gosper glider gun\nx = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o"
                          "12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n"),
                  36, 9, 36},
        CountCase{"acorn_macrocell", "acorn.mc", "[M2] (golly 3.0)\n#R B3/S23\n.*$...*$**..***$\n4 0 0 0 1\n", 7, 3,
                  7}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- Writing Life 1.06 ----

TEST(SaveLife106, WritesTheLiveCellsAroundTheCentreAndReadsBackTheSameBoard)
{
    TempDir dir;
    const std::string path = dir.file("board.lif");
    Grids grids(4);  // side 5, centre (2, 2)
    // The live corners (0, 0) and (4, 4) make the box fill the whole board, so that a load sized
    // by the file gets side 5 back.
    setCells(grids, {{0, 0, 1}, {2, 1, 1}, {4, 4, 1}});

    ASSERT_TRUE(saveBoard(grids, path, {PatternFormat::Lif, "", false}).saved());
    // Each coordinate is the cell less the centre (2, 2): (2, 1) is written as 0 -1.
    EXPECT_EQ(readFile(path), "#Life 1.06\n-2 -2\n0 -1\n2 2\n");

    for (const BoardSize size : {BoardSize::FromFile, BoardSize::Kept}) {
        Grids again;
        ASSERT_TRUE(loadBoard(path, request(PatternFormat::Lif, 64, size, 5), again).loaded());
        EXPECT_EQ(everyCell(again), everyCell(grids));
    }
}

TEST(SaveLife106, RefusesDigitsAboveOne)
{
    TempDir dir;
    Grids grids(1);
    // Life 1.06 lists live cells without a digit, so a 2 could not be read back; the save is
    // refused, and the message names the cell.
    grids.setBoard(1, 0, 2);
    const BoardSave save = saveBoard(grids, dir.file("a.lif"), {PatternFormat::Lif, "", false});
    EXPECT_EQ(save.outcome, BoardSaveOutcome::NotDeadAndLive);
    EXPECT_EQ(
        save.message,
        "Life 1.06 に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (1, 0) は 2 です。");
}

// A .mc name has no writer: it is saved as .life, as it always was.
TEST(SaveLife106, MacrocellNameIsWrittenAsLife)
{
    TempDir dir;
    Grids grids(0);
    ASSERT_TRUE(saveBoard(grids, dir.file("a.mc"), {PatternFormat::Macrocell, "", false}).saved());
    ASSERT_TRUE(saveBoard(grids, dir.file("a.life"), {PatternFormat::Life, "", false}).saved());
    EXPECT_EQ(readFile(dir.file("a.mc")), readFile(dir.file("a.life")));
}

TEST(FormatNames, NameAndExtensionOfTheNewFormats)
{
    EXPECT_EQ(formatNamed("lif"), PatternFormat::Lif);
    EXPECT_EQ(formatNamed("mc"), PatternFormat::Macrocell);
    EXPECT_EQ(formatOfPath("a.LIF"), PatternFormat::Lif);
    EXPECT_EQ(formatOfPath("a.mc"), PatternFormat::Macrocell);
    // The last extension decides, and .gz is not a format, so this gives Life; loadBoard then
    // finds the real format in the unpacked content, as gzip_rle shows.
    EXPECT_EQ(formatOfPath("a.rle.gz"), PatternFormat::Life);
}

}  // namespace
}  // namespace zellwerk::test
