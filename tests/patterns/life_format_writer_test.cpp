// SPDX-License-Identifier: GPL-3.0-or-later
// Writing pattern files: the bytes of a board, and the atomic replacement of a file.

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "cell_value.h"
#include "child_process.h"
#include "file_bytes.h"
#include "life_format.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::childWithFileSizeLimit;
using test::PrintTo;
using test::readBytes;
using test::runInChild;
using test::TempDir;
using test::writeBytes;

// Checks the bytes that patternBytes and writePattern make of a board and the way
// replaceFileAtomically puts them on disk. Boards come from gridsWith, which passes side - 1
// because Grids takes the highest index; the expected text is put together separately by fileOf,
// without the writer under test. The save tests then look at the disk: a success must leave
// exactly the new bytes, a failure the old files and nothing extra. Saves that must break off run
// in a child process with a file size limit, so the test process keeps its own limits, and the
// result comes back as the exit code.
Grids gridsWith(int side, const std::vector<CellValue>& cells)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    for (const CellValue& c : cells)
        grids.setBoard(c.x, c.y, c.value);
    return grids;
}

// The line end goes before each row, so the last row has none, as in the real format. The side
// line is the number of rows, which means rows must describe a square board.
std::string fileOf(const std::vector<std::string>& rows)
{
    std::string text = "Zellwerk Ver.0.26\r\n" + std::to_string(rows.size());
    for (const std::string& row : rows)
        text += "\r\n" + row;
    return text;
}

// Copies the text, so the result stays valid when text is a temporary, as in most calls here.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// 17 bytes of header, 2 for "60", 3600 cells and 61 line ends of 2 bytes make 3741. There is one
// line end fewer than lines because none follows the last row.
TEST(PatternBytes, DefaultEmptyBoardIs62LinesAnd3741Bytes)
{
    const QByteArray bytes = patternBytes(Grids(59));
    EXPECT_EQ(bytes.size(), 3741);
    EXPECT_EQ(bytes, bytesOf(fileOf(std::vector<std::string>(60, std::string(60, '0')))));
    EXPECT_EQ(bytes.count("\r\n"), 61);
    EXPECT_TRUE(bytes.endsWith("0"));
}

// 17 bytes of header, 1 for the side, 9 cells and 4 line ends of 2 bytes make 35.
TEST(PatternBytes, MiddleColumnOfThreeIs35Bytes)
{
    const QByteArray bytes = patternBytes(gridsWith(3, {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}}));
    EXPECT_EQ(bytes, QByteArray("Zellwerk Ver.0.26\r\n3\r\n010\r\n010\r\n010"));
    EXPECT_EQ(bytes.size(), 35);
}

struct ValuesCase {
    const char* name;
    int side;
    // Cells not listed here stay zero.
    std::vector<CellValue> cells;
    std::vector<std::string> rows;
};

class PatternBytesValues : public ::testing::TestWithParam<ValuesCase> {};

// A value outside 0 to 9 takes more than one character and makes its row longer: 10 and 32767
// become "1032767", and -3 with two zeros becomes "-300". Such rows do not read back as the same
// cells, since the reader takes one character per cell.
TEST_P(PatternBytesValues, EachCellInDecimal)
{
    const ValuesCase& c = GetParam();
    EXPECT_EQ(patternBytes(gridsWith(c.side, c.cells)), bytesOf(fileOf(c.rows)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cells, PatternBytesValues,
    ::testing::Values(
        ValuesCase{"one_cell_has_no_line_end", 1, {{0, 0, 1}}, {"1"}},
        ValuesCase{"digits_as_they_stand",
                   10,
                   {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5}, {6, 0, 6}, {7, 0, 7},
                    {8, 0, 8}, {9, 0, 9}},
                   {"0123456789", std::string(10, '0'), std::string(10, '0'), std::string(10, '0'),
                    std::string(10, '0'), std::string(10, '0'), std::string(10, '0'),
                    std::string(10, '0'), std::string(10, '0'), std::string(10, '0')}},
        ValuesCase{"negatives_with_a_minus_sign", 3, {{0, 0, -3}, {2, 1, -32768}}, {"-300", "00-32768", "000"}},
        ValuesCase{"values_above_nine_in_full", 2, {{0, 1, 10}, {1, 1, 32767}}, {"00", "1032767"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- savePatternFile ----

TEST(SavePatternFile, WritesTheBytesAndReplacesAnOlderFile)
{
    TempDir dir;
    const std::string path = dir.file("board.life");
    // The old file is much longer than the 35 new bytes, so writing over it without cutting it off
    // would leave x's at the end and fail the comparison.
    writeBytes(path, std::string(5000, 'x'));
    const QByteArray bytes = patternBytes(gridsWith(3, {{1, 1, 1}}));
    EXPECT_EQ(replaceFileAtomically(QString::fromStdString(path), bytes),
              AtomicWriteResult::Written);
    EXPECT_EQ(readBytes(path), bytes.toStdString());
}

struct UnwritableCase {
    const char* name;
    const char* path;  // in the test folder, which holds the file "plain" and the folder "folder"
};

class SavePatternFileRefusal : public ::testing::TestWithParam<UnwritableCase> {};

// One setup serves all three paths. The checks after the refusal make sure that the file in the
// way keeps its content and that no temporary file ends up inside the folder.
TEST_P(SavePatternFileRefusal, CannotOpen)
{
    TempDir dir;
    writeBytes(dir.file("plain"), "x");
    std::filesystem::create_directory(dir.file("folder"));
    const QString path = QString::fromStdString(dir.file(GetParam().path));
    EXPECT_EQ(replaceFileAtomically(path, "bytes"), AtomicWriteResult::CannotOpen);
    EXPECT_EQ(readBytes(dir.file("plain")), "x");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, SavePatternFileRefusal,
                         ::testing::Values(UnwritableCase{"under_a_regular_file", "plain/board.life"},
                                           UnwritableCase{"folder_at_the_path", "folder"},
                                           UnwritableCase{"missing_folder", "none/board.life"}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A save cut short by the file size limit: the writer says so (result), the old file at
// dir/board.life keeps its bytes and nothing is left beside it.
void expectShortWriteRefused(int result, const TempDir& dir, const std::string& old)
{
    // Both errors are accepted because the limit may be met while writing or only when the last
    // buffered bytes go out at the commit.
    EXPECT_TRUE(result == static_cast<int>(AtomicWriteResult::WriteFailed) ||
                result == static_cast<int>(AtomicWriteResult::CommitFailed))
        << "result " << result;
    EXPECT_EQ(readBytes(dir.file("board.life")), old);
    // Counts the entries of the folder; the single one allowed is board.life itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left behind";
}

TEST(SavePatternFile, ShortWriteKeepsTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.file("board.life");
    const std::string old = fileOf({"010", "010", "010"});
    writeBytes(path, old);
    // Made before the child starts, so the limit affects nothing but the save. With 200 rows of
    // 200 cells the file has 40,422 bytes against a limit of 1000.
    const QByteArray bytes = patternBytes(Grids(199));  // about 40 kB, far over the limit below
    const int result =
        runInChild(childWithFileSizeLimit(1000), [&] {
            return static_cast<int>(replaceFileAtomically(QString::fromStdString(path), bytes));
        }).exitCode;
    expectShortWriteRefused(result, dir, old);
}

// ---- writing in pieces ----

// A random board of digits 0 to 9, and its file built here cell by cell.
struct DigitBoard {
    Grids grids;
    std::string file;
};

// The same seed gives the same board on every run, so a failure can be repeated.
DigitBoard randomDigitBoard(int side, unsigned seed)
{
    std::mt19937 random(seed);
    DigitBoard board{Grids(static_cast<std::int16_t>(side - 1)), {}};
    std::vector<std::string> rows(static_cast<std::size_t>(side),
                                  std::string(std::size_t(side), '0'));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Slightly more than half of the cells, 55 percent, are ones: half from the first draw
            // and a tenth of the rest from the second. Staying within 0 to 9 keeps one character
            // per cell, which is why the matching character can be set in place below.
            const Cell value = random() % 2 == 0 ? 1 : Cell(random() % 10);
            board.grids.setBoard(x, y, value);
            rows[std::size_t(y)][std::size_t(x)] = char('0' + value);
        }
    board.file = fileOf(rows);
    return board;
}

TEST(WritePattern, ALargeBoardGoesOutInPiecesOfWholeRows)
{
    const DigitBoard board = randomDigitBoard(400, 7);  // about 160 kB
    std::vector<std::string> pieces;
    // Each piece is copied at once, because a string_view does not own its bytes and may not
    // outlast the call.
    writePattern(board.grids, [&](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    // Leaves out the last piece, which ends with a cell and not with a line end; it is joined
    // after the loop.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_TRUE(pieces[i].ends_with("\r\n")) << "piece " << i;
        joined += pieces[i];
    }
    joined += pieces.back();
    EXPECT_EQ(joined, board.file);
    EXPECT_EQ(patternBytes(board.grids), bytesOf(board.file));
}

TEST(SavePatternFile, WritesContentInPiecesAndReplacesAnOlderFile)
{
    TempDir dir;
    const std::string path = dir.file("board.life");
    writeBytes(path, std::string(5000, 'x'));
    const DigitBoard board = randomDigitBoard(300, 8);
    // The save asks for the content by calling this function with its own put, so the file is
    // never held as one block here. The board is captured by reference and must live until the
    // save returns.
    const WriteContent content = [&](const PutBytes& put) { writePattern(board.grids, put); };
    EXPECT_EQ(replaceFileAtomically(QString::fromStdString(path), content),
              AtomicWriteResult::Written);
    EXPECT_EQ(readBytes(path), board.file);
}

TEST(SavePatternFile, ShortWriteOfContentInPiecesKeepsTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.file("board.life");
    const std::string old = fileOf({"010", "010", "010"});
    writeBytes(path, old);
    const DigitBoard board = randomDigitBoard(400, 9);  // pieces of 64 kB, far over the limit below
    // The whole file has 160,822 bytes, so the limit of 100,000 is reached partway, when earlier
    // pieces have already gone out. The old file must survive that as well.
    const int result =
        runInChild(childWithFileSizeLimit(100000), [&] {
            const WriteContent content = [&](const PutBytes& put) {
                writePattern(board.grids, put);
            };
            return static_cast<int>(replaceFileAtomically(QString::fromStdString(path), content));
        }).exitCode;
    expectShortWriteRefused(result, dir, old);
}

TEST(WriteResultMessage, OneClearSentencePerError)
{
    const std::vector<AtomicWriteResult> errors = {AtomicWriteResult::CannotOpen,
                                                   AtomicWriteResult::WriteFailed,
                                                   AtomicWriteResult::CommitFailed};
    EXPECT_TRUE(writeResultMessage(AtomicWriteResult::Written).isEmpty());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_FALSE(writeResultMessage(errors[i]).isEmpty());
        // Compares each pair once, three pairs for the three errors.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(writeResultMessage(errors[i]), writeResultMessage(errors[j]));
    }
}

// A failed write or rename says the old file is as it was only when there was one; a failed
// in-place rewrite never does, and says so.
TEST(WriteResultMessage, SaysTheOriginalIsKeptOnlyWhenThereWasOne)
{
    const QString kept = QStringLiteral("元のファイルはそのままです。");
    for (const AtomicWriteResult error :
         {AtomicWriteResult::WriteFailed, AtomicWriteResult::CommitFailed}) {
        // The second argument says whether a file stood at the path before the save. The sentence
        // about the untouched original may appear only with true, and the message must still say
        // something without it.
        EXPECT_TRUE(writeResultMessage(error, true).endsWith(kept)) << int(error);
        EXPECT_FALSE(writeResultMessage(error, false).contains(kept)) << int(error);
        EXPECT_FALSE(writeResultMessage(error, false).isEmpty()) << int(error);
    }
    // Passes true on purpose: even with an older file, a failed rewrite in place must not promise
    // that it is unchanged, but has to say that the writing stopped partway.
    const QString torn = writeResultMessage(AtomicWriteResult::RewriteFailed, true);
    EXPECT_FALSE(torn.contains(kept));
    EXPECT_TRUE(torn.contains(QStringLiteral("途中まで"))) << torn.toStdString();
}

}  // namespace
}  // namespace zellwerk
