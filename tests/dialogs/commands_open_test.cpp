// SPDX-License-Identifier: GPL-3.0-or-later
// Open on real files: what lands on the board, when the board takes the file's size, and every
// file that is refused with the board, its size and the window left as they were.

#include "pattern_commands.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "app_info.h"
#include "case_names.h"
#include "commands_files.h"
#include "pattern_file_access.h"
#include "settings_range.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::lifeFile;
using test::rowsWith;
using test::StandInWindow;

using test::PrintTo;

// Cells the board holds before the Open, to show that it replaces every one of them.
const std::vector<CellValue> kBefore = {{0, 1, 1}, {1, 1, 1}, {2, 0, 5}};

struct OpenCase {
    const char* name;
    QByteArray file;
    std::int16_t boardMax;  // before the Open
    std::int16_t autoChangeSize;
    std::int16_t expectedBoardMax;
    std::vector<CellValue> expected;  // the non-zero cells afterwards
};

// A 60 x 60 pattern with cells near every corner of the 40 x 40 part.
const std::vector<CellValue> kSpread = {
    {0, 0, 1}, {39, 39, 1}, {40, 0, 1}, {59, 59, 1}, {5, 50, 3}};
const std::vector<CellValue> kSpreadIn40 = {{0, 0, 1}, {39, 39, 1}, {5, 50, 3}};

std::vector<OpenCase> openCases()
{
    const QByteArray file60 = lifeFile("60", rowsWith(60, kSpread));
    const std::int16_t largestAt8 = maxBoardMaxFor(8);
    // clang-format off
    return {
        {"file_60_into_40_resize_off", file60, 39, 0, 39, {{0, 0, 1}, {39, 39, 1}}},
        {"file_60_into_80_resize_off", file60, 79, 0, 79, kSpread},
        {"file_60_into_40_resize_on", file60, 39, 1, 59, kSpread},
        {"file_60_into_80_resize_on", file60, 79, 1, 59, kSpread},
        {"resize_value_2_is_off", file60, 39, 2, 39, {{0, 0, 1}, {39, 39, 1}}},
        {"only_two_lines", lifeFile("3", {}), 2, 0, 2, {}},
        {"only_two_lines_resize_on", lifeFile("3", {}), 9, 1, 2, {}},
        {"side_line_then_line_end", lifeFile("3", {}) + "\r\n", 2, 0, 2, {}},
        {"row_of_single_1", lifeFile("3", {"1", "1"}), 2, 0, 2, {{0, 0, 1}, {0, 1, 1}}},
        {"row_x1x", lifeFile("3", {"x1x"}), 2, 0, 2, {{1, 0, 1}}},
        {"blanks_read_as_0", lifeFile("4", {" 1\t1"}), 3, 0, 3, {{1, 0, 1}, {3, 0, 1}}},
        {"digits_2_to_9_kept", lifeFile("10", {"0123456789"}), 9, 0, 9,
         {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5}, {6, 0, 6}, {7, 0, 7}, {8, 0, 8},
          {9, 0, 9}}},
        {"saved_negative_shifts_row", lifeFile("3", {"-210", "010", "010"}), 2, 0, 2,
         {{1, 0, 2}, {2, 0, 1}, {1, 1, 1}, {1, 2, 1}}},
        {"long_rows_cut", lifeFile("3", {"0101111", "1111111"}), 2, 0, 2,
         {{1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}}},
        {"short_and_missing_rows", lifeFile("4", {"1", "01"}), 3, 0, 3, {{0, 0, 1}, {1, 1, 1}}},
        {"rows_past_side_unread", lifeFile("2", {"11", "11", "11", "11"}), 1, 0, 1,
         {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
        {"header_never_examined", lifeFile("3", {"111"}, "anything at all"), 2, 0, 2,
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"lone_lf_line_ends", lifeFile("3", {"100", "010"}, test::kHeader, "\n"), 2, 0, 2,
         {{0, 0, 1}, {1, 1, 1}}},
        {"japanese_character_is_one_cell", lifeFile("3", {"あ1"}), 2, 0, 2, {{1, 0, 1}}},
        {"blanks_around_side_resize_on", lifeFile(" \t60 \t", rowsWith(60, kSpread)), 39, 1, 59,
         kSpread},
        {"side_rounds_half_to_even", lifeFile("3.5", {"111"}), 9, 1, 2,
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"one_cell_side_resize_on", lifeFile("1", {"1"}), 9, 1, 0, {{0, 0, 1}}},
        {"half_side_rounds_to_one_cell", lifeFile("0.5", {"1"}), 9, 1, 0, {{0, 0, 1}}},
        {"largest_side_resize_on", lifeFile(QByteArray::number(largestAt8 + 1), {"1"}), 59, 1,
         largestAt8, {{0, 0, 1}}},
        {"text_side_resize_off", lifeFile("abc", {"111"}), 2, 0, 2, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"empty_side_resize_off", lifeFile("", {"111"}), 2, 0, 2, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"zero_side_resize_off", lifeFile("0", {"111"}), 2, 0, 2, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"negative_side_resize_off", lifeFile("-7", {"111"}), 2, 0, 2,
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
        {"huge_side_resize_off", lifeFile("99999999999", {"111"}), 2, 0, 2,
         {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}},
    };
    // clang-format on
}

class OpenFile : public ::testing::TestWithParam<OpenCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(OpenFile, FillsBoardFromFile)
{
    const OpenCase& c = GetParam();
    const QString path = m_dir.filePath(QStringLiteral("pattern.life"));
    test::writeFile(path, c.file);
    test::expectOpened(path, c.boardMax, c.autoChangeSize, kBefore, c.expectedBoardMax, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFile, ::testing::ValuesIn(openCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Files Open refuses. The board keeps its cells and size, the window is not laid out or drawn again,
// the user is told why, and the live count is still recounted.
struct BadOpenCase {
    const char* name;
    std::function<QString(const QString& dir)> makePath;  // makes what the path names
    std::int16_t autoChangeSize;
    std::int16_t areaSize;
    QString reason;
};

QString fileHolding(const QString& dir, const QByteArray& bytes)
{
    const QString path = dir + QStringLiteral("/bad.life");
    test::writeFile(path, bytes);
    return path;
}

std::function<QString(const QString&)> holding(const QByteArray& bytes)
{
    return [bytes](const QString& dir) { return fileHolding(dir, bytes); };
}

QString tooSmall()
{
    return QStringLiteral("盤面の一辺のマスの数が 1 より小さいため、ファイルは開きませんでした。");
}
QString noSide()
{
    return QStringLiteral("2行目に盤面の一辺のマスの数がないため、盤面の大きさを合わせられません。"
                          "ファイルは開きませんでした。");
}
QString tooLarge(int areaSize, int largestSide)
{
    return QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                          "マスの大きさが %1 のときは、一辺 %2 マスまでの盤面を開けます。")
        .arg(areaSize)
        .arg(largestSide);
}

std::vector<BadOpenCase> badOpenCases()
{
    using E = LifeReadError;
    // clang-format off
    return {
        {"missing_file", [](const QString& d) { return d + QStringLiteral("/none.life"); }, 0, 8,
         lifeReadErrorMessage(E::NotFound)},
        {"missing_folder", [](const QString& d) { return d + QStringLiteral("/nosuch/x.life"); }, 0,
         8, lifeReadErrorMessage(E::NotFound)},
        {"directory",
         [](const QString& d) {
             QDir(d).mkdir(QStringLiteral("folder.life"));
             return d + QStringLiteral("/folder.life");
         },
         0, 8, lifeReadErrorMessage(E::NotRegularFile)},
        {"fifo",
         [](const QString& d) {
             const QString path = d + QStringLiteral("/fifo.life");
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
             return path;
         },
         0, 8, lifeReadErrorMessage(E::NotRegularFile)},
        {"device", [](const QString&) { return QStringLiteral("/dev/zero"); }, 0, 8,
         lifeReadErrorMessage(E::NotRegularFile)},
        {"read_fails", [](const QString&) { return QStringLiteral("/proc/self/mem"); }, 0, 8,
         lifeReadErrorMessage(E::Unreadable)},
        {"too_large",
         [](const QString& d) {
             const QString path = fileHolding(d, "Zellwerk Ver.0.26\r\n3\r\n111");
             QFile(path).resize(kMaxPatternFileBytes + 1);  // sparse: takes no disk space
             return path;
         },
         0, 8, lifeReadErrorMessage(E::TooLarge)},
        {"empty_file", holding(""), 0, 8, lifeReadErrorMessage(E::Empty)},
        {"header_only", holding("Zellwerk Ver.0.26"), 0, 8, lifeReadErrorMessage(E::NoSideLine)},
        {"header_only_with_line_end", holding("Zellwerk Ver.0.26\r\n"), 0, 8,
         lifeReadErrorMessage(E::NoSideLine)},
        {"header_only_resize_on", holding("Zellwerk Ver.0.26\r\n"), 1, 8,
         lifeReadErrorMessage(E::NoSideLine)},
        {"side_zero", holding(lifeFile("0", {"111"})), 1, 8, tooSmall()},
        {"side_below_one_after_rounding", holding(lifeFile("0.4", {"111"})), 1, 8, tooSmall()},
        {"side_negative", holding(lifeFile("-5", {"111"})), 1, 8, tooSmall()},
        {"side_text", holding(lifeFile("abc", {"111"})), 1, 8, noSide()},
        {"side_empty", holding(lifeFile("", {"111"})), 1, 8, noSide()},
        {"side_sign_only", holding(lifeFile(" +", {"111"})), 1, 8, noSide()},
        {"side_past_16_bits", holding(lifeFile("99999999999", {"111"})), 1, 8, tooLarge(8, 4094)},
        {"side_one_past_extent", holding(lifeFile("4095", {"111"})), 1, 8, tooLarge(8, 4094)},
        {"side_past_extent_large_cells", holding(lifeFile("328", {"111"})), 1, 100,
         tooLarge(100, 327)},
    };
    // clang-format on
}

class OpenRefused : public ::testing::TestWithParam<BadOpenCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(OpenRefused, ShowsWhyAndChangesNothing)
{
    const BadOpenCase& c = GetParam();
    const QString path = c.makePath(m_dir.path());
    QWidget windowOwner;
    StandInWindow window(9, &windowOwner);
    window.state().autoChangeSize = c.autoChangeSize;
    window.state().areaSize = c.areaSize;
    test::setCells(window.state().grids, kBefore);
    test::RecordingSink sink;

    onMenuOpen(window, test::answer(path));

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, test::fileMessage(path, c.reason));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(sink.messages[0].title, appTitle());
    const AppState& state = window.state();
    EXPECT_EQ(state.boardMax, 9);
    EXPECT_EQ(state.grids.side(), 10);
    EXPECT_EQ(test::nonZeroCells(state.grids), test::sortedCells(kBefore));
    EXPECT_EQ(window.inits, 0);
    EXPECT_EQ(window.displays, 0);
    EXPECT_EQ(window.shownCounts, std::vector<std::int32_t>{2});
}

INSTANTIATE_TEST_SUITE_P(Files, OpenRefused, ::testing::ValuesIn(badOpenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenCancelled, LeavesBoardAndStillRecounts)
{
    QWidget windowOwner;
    StandInWindow window(9, &windowOwner);
    window.state().autoChangeSize = 1;
    test::setCells(window.state().grids, kBefore);
    window.state().liveCount = 99;  // stale, as after mouse edits the count was not told about
    test::RecordingSink sink;
    QWidget* owner = nullptr;

    onMenuOpen(window, test::answer(QString(), &owner));

    EXPECT_EQ(owner, window.dialogOwner());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(window.state().boardMax, 9);
    EXPECT_EQ(test::nonZeroCells(window.state().grids), test::sortedCells(kBefore));
    EXPECT_EQ(window.inits, 0);
    EXPECT_EQ(window.displays, 0);
    EXPECT_EQ(window.state().liveCount, 2);
    EXPECT_EQ(window.shownCounts, std::vector<std::int32_t>{2});
}

TEST(OpenDuringRun, DoesNothing)
{
    QWidget windowOwner;
    StandInWindow window(9, &windowOwner);
    window.state().running = true;
    bool asked = false;
    onMenuOpen(window, [&](QWidget*) {
        asked = true;
        return QString();
    });
    EXPECT_FALSE(asked);
    EXPECT_TRUE(window.shownCounts.empty());
}

}  // namespace
}  // namespace zellwerk
