// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pattern files: the side line, the row lines, line ends, long lines and every refusal.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "case_names.h"
#include "child_process.h"
#include "file_bytes.h"
#include "life_format.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::PrintTo;
using test::runInChild;
using test::TempDir;
using test::unprivilegedChild;
using test::writeBytes;

// Feeds LifeReader with files and streams and compares what comes back: the error, the side line
// and the loaded grid. readText puts bytes into a temporary file and goes on to readFile; readFile
// and readStandardInput each open a reader and pass it to readSteps, which takes the side line
// first and the rows second. A step that fails ends the sequence, and the error travels back in
// the same ReadResult as the data. The grid is compared as digit strings, so a table entry shows
// the expected board as it would look in a file.
const std::string kHeader = "Zellwerk Ver.0.26\r\n";

// The defaults matter: when opening or reading the side line fails, rows stays empty, and the
// refusal tests rely on that.
struct ReadResult {
    LifeReadError error = LifeReadError::None;
    SideLine sideLine;
    std::vector<std::string> rows;  // the loaded grid, one digit per cell
};

// rows[y][x] is the cell in column x of row y. The sum '0' + value gives a digit for 0 to 9 only;
// a 10 would show as ':' and fail the comparison.
std::vector<std::string> rowsOf(const Grids& grid)
{
    std::vector<std::string> rows;
    for (int y = 0; y < grid.side(); ++y) {
        std::string row;
        for (int x = 0; x < grid.side(); ++x)
            row += static_cast<char>('0' + grid.board(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The steps of Open: the side line, then the rows for `side`.
ReadResult readSteps(LifeReader& reader, int side)
{
    ReadResult result;
    // The assignment inside the condition stores the error before the early return, so the caller
    // gets it together with empty rows.
    if ((result.error = reader.readSideLine(result.sideLine)) != LifeReadError::None)
        return result;
    Grids grid;
    // The side comes from the test and not from sideLine, so a case can ask for more or fewer rows
    // than the file names: side 3 on a file that says 2 must fill the rest with zeros.
    result.error = reader.readBoard(side, grid);
    result.rows = rowsOf(grid);
    return result;
}

ReadResult readFile(const std::string& path, int side)
{
    LifeReader reader;
    // A failed open returns here with a default side line and no rows; readSteps runs on an opened
    // reader only.
    if (const LifeReadError error = reader.open(QString::fromStdString(path));
        error != LifeReadError::None)
        return {error, {}, {}};
    return readSteps(reader, side);
}

// The folder object lives until the result has been built, so the file is there for the whole
// read.
ReadResult readText(const std::string& bytes, int side)
{
    TempDir dir;
    writeBytes(dir.file("pattern.life"), bytes);
    return readFile(dir.file("pattern.life"), side);
}

std::vector<std::string> zeroRows(int side)
{
    return std::vector<std::string>(side, std::string(side, '0'));
}

// ---- The side line ----

struct SideCase {
    const char* name;
    std::string line;
    // The side minus one, held to 16 bits after the subtraction: 99999 becomes 99998 and then
    // 32767, not 32766.
    std::int16_t boardMax;
    // Tells a real "0" from a line without a number, since boardMax is -1 for both.
    bool hasNumber;
};

class SideLineTest : public ::testing::TestWithParam<SideCase> {};

// One is taken off before rounding, and halves go to the even neighbour: "60.5" becomes 59.5 and
// then 60, "59.5" becomes 58.5 and then 58, ".5" becomes -0.5 and then 0. Reading stops at the
// first character that does not belong to the number, so "1e9" counts as 1 and gives 0.
TEST_P(SideLineTest, LeadingNumberMinusOne)
{
    const SideCase& c = GetParam();
    // The row "0" and side 1 give readBoard something valid to load whatever the side line says,
    // so an error here can only come from the reading itself.
    const ReadResult result = readText(kHeader + c.line + "\r\n0", 1);
    ASSERT_EQ(result.error, LifeReadError::None);
    EXPECT_EQ(result.sideLine.boardMax, c.boardMax);
    EXPECT_EQ(result.sideLine.hasNumber, c.hasNumber);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Numbers, SideLineTest,
    ::testing::Values(
        SideCase{"plain", "60", 59, true},
        SideCase{"blanks_around", "  60  ", 59, true},
        SideCase{"tabs_around", "\t60\t", 59, true},
        SideCase{"text_after", "60 cells", 59, true},
        SideCase{"plus_sign", "+3", 2, true},
        SideCase{"half_rounds_to_even_up", "60.5", 60, true},
        SideCase{"half_rounds_to_even_down", "59.5", 58, true},
        SideCase{"zero", "0", -1, true},
        SideCase{"negative", "-5", -6, true},
        SideCase{"beyond_16_bits", "99999", 32767, true},
        SideCase{"beyond_16_bits_negative", "-99999", -32768, true},
        SideCase{"exponent_not_read", "1e9", 0, true},
        SideCase{"fraction_only", ".5", 0, true},
        SideCase{"empty", "", -1, false},
        SideCase{"not_a_number", "sixty", -1, false},
        SideCase{"sign_alone", "-", -1, false},
        SideCase{"million_leading_zeros", std::string(1'000'000, '0') + "60", 59, true},
        SideCase{"million_leading_blanks", std::string(1'000'000, ' ') + "60", 59, true},
        SideCase{"million_digits", std::string(1'000'000, '9'), 32767, true},
        SideCase{"million_fraction_digits", "60." + std::string(1'000'000, '9'), 60, true},
        SideCase{"lf_line_end", "7\n", 6, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- The row lines ----

struct RowsCase {
    const char* name;
    std::string afterHeader;  // the side line and the rows
    int side;                 // the side Open reads the rows for
    std::vector<std::string> rows;
};

class RowsTest : public ::testing::TestWithParam<RowsCase> {};

// Columns count characters, not bytes. In "あ1い2" the two multi-byte characters take one cell each
// and read as zero, which gives 0102, while bytes that form no valid character take one cell each,
// so FF FE and a 1 give 001 and a zero for the missing fourth cell. Characters past the side are
// dropped and cells without a character stay zero.
TEST_P(RowsTest, OneCharacterPerCell)
{
    const RowsCase& c = GetParam();
    const ReadResult result = readText(kHeader + c.afterHeader, c.side);
    ASSERT_EQ(result.error, LifeReadError::None);
    EXPECT_EQ(result.rows, c.rows);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, RowsTest,
    ::testing::Values(
        RowsCase{"short_and_missing_rows_stay_zero", "3\r\n1\r\n01", 3, {"100", "010", "000"}},
        RowsCase{"long_rows_are_cut", "2\r\n0123\r\n11111", 2, {"01", "11"}},
        RowsCase{"letters_read_as_zero", "3\r\nx1x", 3, {"010", "000", "000"}},
        RowsCase{"blanks_read_as_zero", "3\r\n 1 \r\n1\t1", 3, {"010", "101", "000"}},
        RowsCase{"digits_two_to_nine_as_they_stand", "8\r\n23456789", 8,
                 {"23456789", "00000000", "00000000", "00000000", "00000000", "00000000",
                  "00000000", "00000000"}},
        RowsCase{"a_row_of_a_single_one", "3\r\n000\r\n1", 3, {"000", "100", "000"}},
        RowsCase{"only_two_lines", "3", 3, zeroRows(3)},
        RowsCase{"only_two_lines_and_a_line_end", "3\r\n", 3, zeroRows(3)},
        RowsCase{"lf_line_ends", "3\n1\n01\n001", 3, {"100", "010", "001"}},
        RowsCase{"mixed_line_ends", "3\r\n1\n01\r\n001", 3, {"100", "010", "001"}},
        RowsCase{"lone_cr_is_a_character", "3\r\n\r1\r\n1\r\r\n1\r", 3, {"010", "100", "100"}},
        RowsCase{"multibyte_characters_count_once", "4\r\nあ1い2", 4, {"0102", "0000", "0000", "0000"}},
        RowsCase{"multibyte_after_ascii", "4\r\n12あ3\r\n1", 4, {"1203", "1000", "0000", "0000"}},
        RowsCase{"characters_beyond_16_bits_count_once", "3\r\n😀1😀", 3, {"010", "000", "000"}},
        RowsCase{"full_width_digits_read_as_zero", "2\r\n１1", 2, {"01", "00"}},
        RowsCase{"invalid_bytes_count_one_each", "4\r\n\xFF\xFE" "1", 4, {"0010", "0000", "0000", "0000"}},
        RowsCase{"cut_off_sequence_counts_per_byte", "3\r\n\xE3\x81" "1", 3, {"001", "000", "000"}},
        RowsCase{"byte_order_mark_in_a_row_is_one_cell", "3\r\n1\xEF\xBB\xBF" "1\r\n\xEF\xBB\xBF" "11", 3,
                 {"101", "011", "000"}},
        RowsCase{"nul_reads_as_zero", std::string("2\r\n\0" "1", 5), 2, {"01", "00"}},
        RowsCase{"minus_sign_moves_the_row_right", "3\r\n-21", 3, {"021", "000", "000"}},
        RowsCase{"lines_after_the_last_row_unused", "2\r\n1\r\n01\r\n11\r\n11", 2, {"10", "01"}},
        RowsCase{"larger_side_than_the_file", "2\r\n11\r\n11", 3, {"110", "110", "000"}},
        RowsCase{"smaller_side_than_the_file", "3\r\n111\r\n111\r\n111", 2, {"11", "11"}},
        RowsCase{"one_cell", "1\r\n1", 1, {"1"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LifeReader, LineEndsAcrossReadBoundaries)
{
    // The line end of row 0 put at and around every power-of-two offset a chunked reader may use.
    for (const int boundary : {4096, 16384, 65536, 131072}) {
        // The shift moves the \r from two bytes before the boundary to one byte after it. At -1
        // the \r is the last byte before the boundary and the \n the first one behind it, which is
        // the split a chunked reader must join.
        for (int shift = -2; shift <= 1; ++shift) {
            // Six bytes stand between the header and the line end of row 0. For boundary 4096 and
            // shift -1 the header gets 4096 - 1 - 6 = 4089 characters, which puts the \r at offset
            // 4095.
            const int headerLength =
                boundary + shift - static_cast<int>(std::string("\r\n3\r\n1").size());
            const std::string header(headerLength, 'h');
            SCOPED_TRACE("line end at offset " + std::to_string(boundary + shift));
            EXPECT_EQ(readText(header + "\r\n3\r\n1\r\n01", 3).rows,
                      (std::vector<std::string>{"100", "010", "000"}));
            // Here the \r at the tested offset is followed by a 1 and is therefore a cell of its
            // own, read as zero: "1\r1" gives 101. At shift -1 the reader cannot decide this
            // before it has seen the first byte past the boundary.
            EXPECT_EQ(readText(header + "\r\n3\r\n1\r1\r\n01", 3).rows,
                      (std::vector<std::string>{"101", "010", "000"}));
        }
    }
}

// The parameter table is built before the tests run. Functions in it keep the big strings from all
// being in memory at the same time.
struct LongLineCase {
    const char* name;
    std::function<std::string()> bytes;  // made when the case runs: 50 MB each
    std::vector<std::string> rows;
};

class LongLineTest : public ::testing::TestWithParam<LongLineCase> {};

// The line after the long one is the real check: the reader has to skip the unused rest of 50 MB
// and still find the next line at its start, so "010" lands in row 1 or, after a long header, in
// row 0.
TEST_P(LongLineTest, ReadLikeShortOnes)
{
    const ReadResult result = readText(GetParam().bytes(), 3);
    ASSERT_EQ(result.error, LifeReadError::None);
    EXPECT_EQ(result.rows, GetParam().rows);
}

// text repeated until it fills at least `bytes`, by doubling.
std::string repeated(const std::string& text, std::size_t bytes)
{
    std::string result = text;
    // Doubling keeps whole copies of text, so a multi-byte character is never cut, but it
    // overshoots: one byte grows to 67,108,864 and the three bytes of あ to 50,331,648. The text
    // must not be empty, or the loop would not end.
    while (result.size() < bytes)
        result += result;
    return result;
}

const std::size_t k50MB = 50 * 1000 * 1000;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FiftyMegabytes, LongLineTest,
    ::testing::Values(
        LongLineCase{"header", [] { return repeated("h", k50MB) + "\r\n3\r\n010"; }, {"010", "000", "000"}},
        LongLineCase{"row", [] { return kHeader + "3\r\n1x" + repeated("1", k50MB) + "\r\n010"; },
                     {"101", "010", "000"}},
        LongLineCase{"row_of_multibyte_characters",
                     [] { return kHeader + "3\r\n1" + repeated("あ", k50MB) + "\r\n001"; },
                     {"100", "001", "000"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LifeReader, SavedBoardReadsBackTheSame)
{
    // Grids takes the highest index, not the side: 4 makes a board of 5 by 5.
    Grids grids(4);
    // Cell i goes to column i % 5 of row i / 5, so i = 7 puts a 7 at column 2 of row 1. The values
    // stay below ten because the reader takes one character per cell; a larger number would not
    // come back as one cell.
    for (int i = 0; i < 25; ++i)
        grids.setBoard(i % 5, i / 5, static_cast<Cell>(i % 10));
    const QByteArray bytes = patternBytes(grids);
    const ReadResult result = readText(bytes.toStdString(), 5);
    ASSERT_EQ(result.error, LifeReadError::None);
    EXPECT_EQ(result.sideLine.boardMax, 4);
    EXPECT_EQ(result.rows, (std::vector<std::string>{"01234", "56789", "01234", "56789", "01234"}));
}

// ---- Refusals ----

struct RefusalCase {
    const char* name;
    // Called inside the test, once the folder exists, so a case can create the file, fifo or
    // folder entry it needs.
    std::function<std::string(const TempDir&)> makePath;
    LifeReadError error;
};

std::string fileWith(const TempDir& dir, const std::string& bytes)
{
    writeBytes(dir.file("pattern.life"), bytes);
    return dir.file("pattern.life");
}

// The file is created empty first because resize_file works on an existing file. Growing it this
// way writes no data, so a file beyond the limit takes hardly any time or, where the file system
// supports holes, space.
std::string sparseFile(const TempDir& dir, std::int64_t size)
{
    writeBytes(dir.file("sparse.life"), "");
    std::filesystem::resize_file(dir.file("sparse.life"), static_cast<std::uintmax_t>(size));
    return dir.file("sparse.life");
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, ReportsItsError)
{
    const RefusalCase& c = GetParam();
    TempDir dir;
    const ReadResult result = readFile(c.makePath(dir), 3);
    EXPECT_EQ(result.error, c.error);
    // Holds because these errors come from opening or from the side line, before any grid is
    // turned into rows.
    EXPECT_TRUE(result.rows.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, RefusalTest,
    ::testing::Values(
        RefusalCase{"missing", [](const TempDir& d) { return d.file("none.life"); }, LifeReadError::NotFound},
        RefusalCase{"empty_path", [](const TempDir&) { return std::string(); }, LifeReadError::NotFound},
        RefusalCase{"under_a_regular_file",
                    [](const TempDir& d) { return fileWith(d, "x") + "/pattern.life"; },
                    LifeReadError::NotFound},
        RefusalCase{"directory", [](const TempDir& d) { return d.path().string(); },
                    LifeReadError::NotRegularFile},
        RefusalCase{"fifo",
                    [](const TempDir& d) {
                        ::mkfifo(d.file("fifo").c_str(), 0600);
                        // Nobody opens the other end of this fifo. A plain blocking open for
                        // reading would wait for a writer and hang the test, so the refusal has to
                        // come without such a wait.
                        return d.file("fifo");
                    },
                    LifeReadError::NotRegularFile},
        RefusalCase{"endless_device", [](const TempDir&) { return std::string("/dev/zero"); },
                    LifeReadError::NotRegularFile},
        RefusalCase{"over_the_size_limit",
                    [](const TempDir& d) { return sparseFile(d, kMaxPatternFileBytes + 1); },
                    LifeReadError::TooLarge},
        RefusalCase{"empty", [](const TempDir& d) { return fileWith(d, ""); }, LifeReadError::Empty},
        RefusalCase{"header_only", [](const TempDir& d) { return fileWith(d, "Zellwerk Ver.0.26"); },
                    LifeReadError::NoSideLine},
        RefusalCase{"header_and_line_end", [](const TempDir& d) { return fileWith(d, kHeader); },
                    LifeReadError::NoSideLine},
        RefusalCase{"a_lone_line_end", [](const TempDir& d) { return fileWith(d, "\n"); },
                    LifeReadError::NoSideLine},
        RefusalCase{"read_fails", [](const TempDir&) { return std::string("/proc/self/mem"); },
                    LifeReadError::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LifeReader, OpensAFileOfExactlyTheSizeLimit)
{
    TempDir dir;
    LifeReader reader;
    // The limit itself is still accepted; the refusal table covers one byte more.
    EXPECT_EQ(reader.open(QString::fromStdString(sparseFile(dir, kMaxPatternFileBytes))),
              LifeReadError::None);
}

TEST(LifeReader, FileWithoutReadPermissionIsUnreadable)
{
    TempDir dir;
    // The search permission for group and others lets the unprivileged child pass through the
    // folder. Without it the open would fail at the folder and the mode of the file would not be
    // tested.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    const std::string path = fileWith(dir, kHeader + "3\r\n010");
    ::chmod(path.c_str(), 0);
    // Root reads any file, so the reader runs as the unprivileged user nobody.
    const int error = runInChild(unprivilegedChild(), [&] {
                          // The reader is made and used in the child, and its error comes back as
                          // a number in the exit code, which is what the check below compares.
                          LifeReader reader;
                          return static_cast<int>(reader.open(QString::fromStdString(path)));
                      }).exitCode;
    EXPECT_EQ(error, static_cast<int>(LifeReadError::Unreadable));
}

// A reader keeps its first error: later steps return NotFound again and not an error of their own
// such as NoSideLine, so a caller may run all steps and look at the last result.
TEST(LifeReader, StepsAfterAnErrorKeepReportingIt)
{
    TempDir dir;
    LifeReader reader;
    EXPECT_EQ(reader.open(QString::fromStdString(dir.file("none.life"))), LifeReadError::NotFound);
    SideLine sideLine;
    EXPECT_EQ(reader.readSideLine(sideLine), LifeReadError::NotFound);
    Grids grid;
    EXPECT_EQ(reader.readBoard(3, grid), LifeReadError::NotFound);
}

// ---- Standard input ----

// Puts fd on standard input for the life of the object.
class StandardInputFrom {
public:
    // Takes over fd, which the caller must neither use nor close afterwards. The old standard
    // input is duplicated before the body runs, because dup2 closes whatever descriptor 0 was.
    explicit StandardInputFrom(int fd) : m_saved(::dup(STDIN_FILENO))
    {
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    // Putting the old input back also closes the test's input on descriptor 0, so the saved
    // duplicate is all that remains to be closed.
    ~StandardInputFrom()
    {
        ::dup2(m_saved, STDIN_FILENO);
        ::close(m_saved);
    }
    // A copy would restore standard input and close m_saved a second time.
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

private:
    int m_saved;
};

// Reads whatever is on descriptor 0 at the time of the call, so a StandardInputFrom has to be
// alive around it.
ReadResult readStandardInput(int side)
{
    LifeReader reader;
    if (const LifeReadError error = reader.openStandardInput(); error != LifeReadError::None)
        return {error, {}, {}};
    return readSteps(reader, side);
}

TEST(LifeReaderStandardInput, ReadsAPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes = kHeader + "3\r\n010\r\n111";
    // The 30 bytes fit into the pipe's buffer, so this write does not block although nobody reads
    // yet. The write end is closed right after it; while it stayed open, the reader would wait for
    // more and never see the end.
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    StandardInputFrom input(fds[0]);
    const ReadResult result = readStandardInput(3);
    ASSERT_EQ(result.error, LifeReadError::None);
    EXPECT_EQ(result.sideLine.boardMax, 2);
    EXPECT_EQ(result.rows, (std::vector<std::string>{"010", "111", "000"}));
}

struct StandardInputCase {
    const char* name;
    // Returns an open descriptor, which StandardInputFrom then owns and closes.
    std::function<int(const TempDir&)> openInput;
    LifeReadError error;
};

class StandardInputRefusal : public ::testing::TestWithParam<StandardInputCase> {};

// /dev/zero shows the difference from opening by path: there it is refused as no regular file,
// here a stream is allowed and only the size limit ends it. The zeros hold no line end, so the
// limit has to work in the middle of a line too.
TEST_P(StandardInputRefusal, ReportsItsError)
{
    TempDir dir;
    // Declared after dir and therefore destroyed before it: standard input is restored before the
    // folder object goes.
    StandardInputFrom input(GetParam().openInput(dir));
    EXPECT_EQ(readStandardInput(3).error, GetParam().error);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Streams, StandardInputRefusal,
    ::testing::Values(
        StandardInputCase{"directory",
                          [](const TempDir& d) { return ::open(d.path().c_str(), O_RDONLY); },
                          LifeReadError::NotRegularFile},
        StandardInputCase{"regular_file_over_the_size_limit",
                          [](const TempDir& d) {
                              return ::open(sparseFile(d, kMaxPatternFileBytes + 1).c_str(), O_RDONLY);
                          },
                          LifeReadError::TooLarge},
        StandardInputCase{"endless_stream_cut_at_the_size_limit",
                          [](const TempDir&) { return ::open("/dev/zero", O_RDONLY); },
                          LifeReadError::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- Messages ----

TEST(LifeReadErrorMessage, OneClearSentencePerError)
{
    // clang-format off
    const std::vector<LifeReadError> errors = {
        LifeReadError::NotFound, LifeReadError::NotRegularFile, LifeReadError::TooLarge,
        LifeReadError::Unreadable, LifeReadError::Empty, LifeReadError::NoSideLine};
    // clang-format on
    EXPECT_TRUE(lifeReadErrorMessage(LifeReadError::None).isEmpty());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_FALSE(lifeReadErrorMessage(errors[i]).isEmpty());
        // Comparing with earlier entries only covers each pair once, 15 pairs for six errors, and
        // never compares a message with itself.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(lifeReadErrorMessage(errors[i]), lifeReadErrorMessage(errors[j]));
    }
}

}  // namespace
}  // namespace zellwerk
