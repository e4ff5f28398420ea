// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save with RLE, plaintext, Life 1.05/1.06, macrocell and gzip files: chosen by content and
// name, placed in the middle of the board, the board resized as the file asks or grown to give the
// pattern room, and every refusal with the board left as it was.

#include "pattern_commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "app_info.h"
#include "case_names.h"
#include "commands_files.h"
#include "pattern_file_access.h"
#include "settings_range.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::PrintTo;
using test::StandInWindow;

const QByteArray kGliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n";
const QByteArray kGliderCells = "!Name: Glider\n.O\n..O\nOOO\n";

// The glider's cells with its top-left corner at (x, y).
std::vector<CellValue> gliderAt(int x, int y)
{
    return {{x + 1, y, 1}, {x + 2, y + 1, 1}, {x, y + 2, 1}, {x + 1, y + 2, 1}, {x + 2, y + 2, 1}};
}

// Cells the board holds before the Open, to show that it replaces every one of them.
const std::vector<CellValue> kBefore = {{0, 1, 1}, {1, 1, 1}, {2, 0, 5}};

struct CommunityOpenCase {
    const char* name;
    const char* fileName;
    QByteArray file;
    std::int16_t boardMax;  // before the Open
    std::int16_t autoChangeSize;
    std::int16_t expectedBoardMax;
    std::vector<CellValue> expected;
};

std::vector<CommunityOpenCase> communityOpenCases()
{
    // clang-format off
    return {
        {"rle_centred_in_board", "g.rle", kGliderRle, 9, 0, 9, gliderAt(3, 3)},
        {"rle_extension_in_capitals", "G.RLE", kGliderRle, 9, 0, 9, gliderAt(3, 3)},
        {"rle_margins_rounded_down", "g.rle", kGliderRle, 10, 0, 10, gliderAt(4, 4)},
        {"rle_pattern_as_large_as_board", "g.rle", kGliderRle, 2, 0, 2, gliderAt(0, 0)},
        // With resize-on-open: the larger of the board's side and twice the pattern's larger dimension.
        {"rle_resize_keeps_a_larger_board", "g.rle", kGliderRle, 9, 1, 9, gliderAt(3, 3)},
        {"rle_resize_twice_the_pattern", "g.rle", kGliderRle, 1, 1, 5, gliderAt(1, 1)},
        {"rle_resize_takes_torus_side", "g.rle",
         "x = 3, y = 3, rule = B3/S23:T20,20\nbob$2bo$3o!", 9, 1, 19, gliderAt(8, 8)},
        {"rle_torus_side_unused_without_resize", "g.rle",
         "x = 3, y = 3, rule = B3/S23:T20,20\nbob$2bo$3o!", 9, 0, 9, gliderAt(3, 3)},
        {"rle_resize_twice_the_larger_dimension", "row.rle", "x = 6, y = 1\n6o!", 9, 1, 11,
         {{3, 5, 1}, {4, 5, 1}, {5, 5, 1}, {6, 5, 1}, {7, 5, 1}, {8, 5, 1}}},
        // Without it, a pattern larger than the board gets twice its larger dimension.
        {"rle_larger_than_board_gets_room", "lwss.rle", "x = 5, y = 4\nbo2bo$o4b$o3bo$4o!", 2, 0, 9,
         {{3, 3, 1}, {6, 3, 1}, {2, 4, 1}, {2, 5, 1}, {6, 5, 1}, {2, 6, 1}, {3, 6, 1}, {4, 6, 1}, {5, 6, 1}}},
        {"cells_larger_than_board_gets_room", "row.cells", "OOOO", 2, 0, 7,
         {{2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}}},
        {"cells_centred_in_board", "g.cells", kGliderCells, 9, 0, 9, gliderAt(3, 3)},
        {"cells_extension_in_capitals", "g.Cells", kGliderCells, 9, 0, 9, gliderAt(3, 3)},
        {"cells_resize_twice_the_pattern", "g.cells", kGliderCells, 1, 1, 5, gliderAt(1, 1)},
        {"life106_centred_in_board", "g.lif", "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", 9, 0, 9, gliderAt(3, 3)},
        {"life105_named_life", "g.life", "#Life 1.05\n#N\n#P -1 -1\n.*.\n..*\n***\n", 9, 1, 9, gliderAt(3, 3)},
        {"macrocell_centred_in_board", "g.mc", "[M2]\n.*$..*$***$\n4 1 0 0 0\n", 9, 0, 9, gliderAt(3, 3)},
        {"rle_gzip_compressed", "g.rle.gz",
         QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xab\x50\xb0\x55\x30\xd6\x51\xa8\x04\x51\x5c\x49"
                    "\xf9\x2a\x46\x40\x6c\x9c\xaf\xc8\x05\x00\x1c\x8f\xfa\xcd\x18\x00\x00\x00",
                    40),
         9, 0, 9, gliderAt(3, 3)},
    };
    // clang-format on
}

class CommunityOpen : public ::testing::TestWithParam<CommunityOpenCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(CommunityOpen, PlacesPatternInTheMiddle)
{
    const CommunityOpenCase& c = GetParam();
    const QString path = m_dir.filePath(QString::fromLatin1(c.fileName));
    test::writeFile(path, c.file);
    test::expectOpened(path, c.boardMax, c.autoChangeSize, kBefore, c.expectedBoardMax, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, CommunityOpen, ::testing::ValuesIn(communityOpenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Refused files: the board keeps its cells and size, the window is neither laid out nor drawn
// again, and the user is told why, after the file's path.
struct CommunityRefusalCase {
    const char* name;
    const char* fileName;
    std::optional<QByteArray> file;  // nothing: no file at the path
    std::int16_t autoChangeSize;
    QString reason;
};

// A macrocell file of two cells at opposite corners of a level-13 square (8185 cells apart).
QByteArray wideMacrocell()
{
    QByteArray file = "[M2]\n*$\n";
    for (int level = 4, node = 1; level <= 13; ++level, ++node)
        file += QByteArray::number(level) + ' ' + QByteArray::number(node) + " 0 0 " +
                QByteArray::number(node) + '\n';
    return file;
}

std::vector<CommunityRefusalCase> communityRefusalCases()
{
    const int largestAt8 = maxBoardMaxFor(8) + 1;
    // clang-format off
    return {
        {"pattern_too_large_for_window", "row.rle", "x = 4095, y = 1\n4095o!", 0,
         QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                        "マスの大きさが 8 のときは、一辺 %1 マスまでの盤面を開けます。")
             .arg(largestAt8)},
        {"torus_smaller_than_pattern", "lwss.rle", "x = 5, y = 4, rule = B3/S23:T4,4\nbo2bo$o4b$o3bo$4o!", 1,
         QStringLiteral("パターン（幅 5、高さ 4）が盤面（一辺 4）より大きいため置けません。")},
        {"torus_too_large_for_window", "g.rle",
         "x = 3, y = 3, rule = B3/S23:T8192,8192\nbob$2bo$3o!", 1,
         QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                        "マスの大きさが 8 のときは、一辺 %1 マスまでの盤面を開けます。")
             .arg(largestAt8)},
        {"rule_other_than_conways", "highlife.rle", "x = 3, y = 3, rule = B36/S23\nbob$2bo$3o!", 0,
         QStringLiteral("規則「B36/S23」は扱えません。このプログラムはコンウェイの規則 B3/S23 だけで動きます。")},
        {"rule_refused_with_resize", "highlife.rle", "x = 3, y = 3, rule = B36/S23\nbob$2bo$3o!", 1,
         QStringLiteral("規則「B36/S23」は扱えません。このプログラムはコンウェイの規則 B3/S23 だけで動きます。")},
        {"missing_file", "none.rle", std::nullopt, 0, lifeReadErrorMessage(LifeReadError::NotFound)},
        {"macrocell_beyond_the_window", "wide.mc", wideMacrocell(), 1,
         QStringLiteral("マクロセルのパターン（幅 8185、高さ 8185）は、一辺 %1 セルまでの盤面に収まりません。").arg(largestAt8)},
        {"no_known_format", "notes", "Zellwerk Ver.0.26", 0,
         QStringLiteral("読める形式のファイルではありません。読めるのは、このプログラムの .life、RLE（.rle）、"
                        "プレーンテキスト（.cells）、Life 1.05/1.06（.lif）、マクロセル（.mc）と、それらを gzip で圧縮したものです。")},
        {"gzip_cut_off", "g.rle.gz", QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xab\x50", 12), 0,
         lifeReadErrorMessage(LifeReadError::CompressedTruncated)},
    };
    // clang-format on
}

class CommunityRefusal : public ::testing::TestWithParam<CommunityRefusalCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(CommunityRefusal, LeavesBoardAndSaysWhy)
{
    const CommunityRefusalCase& c = GetParam();
    const QString path = m_dir.filePath(QString::fromLatin1(c.fileName));
    if (c.file)
        test::writeFile(path, *c.file);
    QWidget owner;
    StandInWindow window(2, &owner);
    window.state().autoChangeSize = c.autoChangeSize;
    test::setCells(window.state().grids, kBefore);
    test::RecordingSink sink;

    onMenuOpen(window, test::answer(path));

    EXPECT_EQ(sink.messages,
              (std::vector<test::RecordedMessage>{
                  {test::fileMessage(path, c.reason), MessageIcon::Exclamation, appTitle()}}));
    EXPECT_EQ(window.state().boardMax, 2);
    EXPECT_EQ(test::nonZeroCells(window.state().grids), test::sortedCells(kBefore));
    EXPECT_EQ(window.inits, 0);
    EXPECT_EQ(window.displays, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, CommunityRefusal, ::testing::ValuesIn(communityRefusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommunitySaveCase {
    const char* name;
    const char* fileName;
    QByteArray expected;
};

class CommunitySave : public ::testing::TestWithParam<CommunitySaveCase> {
protected:
    QTemporaryDir m_dir;
};

// A glider at the top left of a 5-cell board, written in the format the name asks for, and opened
// again onto the same board.
TEST_P(CommunitySave, WritesFormatOfName)
{
    const CommunitySaveCase& c = GetParam();
    const QString path = m_dir.filePath(QString::fromLatin1(c.fileName));
    QWidget owner;
    StandInWindow window(4, &owner);
    test::setCells(window.state().grids, gliderAt(0, 0));
    test::RecordingSink sink;

    onMenuSave(window, test::answer(path));
    EXPECT_TRUE(sink.messages.empty()) << qPrintable(sink.messages.front().text);
    EXPECT_EQ(test::readFile(path), c.expected);

    QWidget reopenedOwner;

    StandInWindow reopened(4, &reopenedOwner);
    onMenuOpen(reopened, test::answer(path));
    EXPECT_EQ(test::nonZeroCells(reopened.state().grids), test::sortedCells(gliderAt(0, 0)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, CommunitySave,
    ::testing::Values(
        CommunitySaveCase{"rle", "glider.rle", "x = 5, y = 5, rule = B3/S23:T5,5\nbo$2bo$3o!\n"},
        CommunitySaveCase{"rle_in_capitals", "glider.RLE", "x = 5, y = 5, rule = B3/S23:T5,5\nbo$2bo$3o!\n"},
        CommunitySaveCase{"cells", "glider.cells", "!Name: glider\n.O...\n..O..\nOOO..\n.....\n.....\n"},
        CommunitySaveCase{"cells_named_by_last_extension", "my.glider.cells",
                          "!Name: my.glider\n.O...\n..O..\nOOO..\n.....\n.....\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The counter goes into RLE as Golly's `#CXRLE Gen=` line when it is not 0, and into no other
// format; opening the file reads the pattern as before and leaves the counter as it was.
TEST(CommunitySaveGeneration, RleCarriesTheCounter)
{
    struct Case {
        const char* fileName;
        std::int64_t generation;
        QByteArray expected;
    };
    // clang-format off
    const Case cases[] = {
        {"glider.rle", 0, "x = 5, y = 5, rule = B3/S23:T5,5\nbo$2bo$3o!\n"},
        {"glider.rle", 130, "#CXRLE Gen=130\nx = 5, y = 5, rule = B3/S23:T5,5\nbo$2bo$3o!\n"},
        {"glider.rle", 9223372036854775807,
         "#CXRLE Gen=9223372036854775807\nx = 5, y = 5, rule = B3/S23:T5,5\nbo$2bo$3o!\n"},
        {"glider.cells", 130, "!Name: glider\n.O...\n..O..\nOOO..\n.....\n.....\n"},
    };
    // clang-format on
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileName << " " << c.generation);
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        QWidget owner;
        StandInWindow window(4, &owner);
        test::setCells(window.state().grids, gliderAt(0, 0));
        window.state().generation = c.generation;
        test::RecordingSink sink;
        onMenuSave(window, test::answer(path));
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(test::readFile(path), c.expected);

        QWidget reopenedOwner;
        StandInWindow reopened(4, &reopenedOwner);
        reopened.state().generation = 7;
        onMenuOpen(reopened, test::answer(path));
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(test::nonZeroCells(reopened.state().grids), test::sortedCells(gliderAt(0, 0)));
        EXPECT_EQ(reopened.state().generation, 7);
    }
}

// A board holding a digit cannot be written as RLE or plaintext: the user is told which cell, and
// the file already there keeps its bytes.
TEST(CommunitySaveRefusal, DigitsKeepTheOldFile)
{
    QTemporaryDir dir;
    QWidget owner;
    StandInWindow window(4, &owner);
    test::setCells(window.state().grids, {{1, 0, 1}, {3, 2, 5}});
    for (const char* format : {"RLE", "cells"}) {
        const QString path =
            dir.filePath(QStringLiteral("old.") + QString::fromLatin1(format).toLower());
        test::writeFile(path, "old bytes");
        test::RecordingSink sink;
        onMenuSave(window, test::answer(path));
        const QString reason =
            QString::fromLatin1(format) +
            QStringLiteral(" に書けるのは死んだセル（0）と生きたセル（1）だけです。"
                           "セル (3, 2) は 5 です。");
        EXPECT_EQ(sink.messages,
                  (std::vector<test::RecordedMessage>{
                      {test::fileMessage(path, reason), MessageIcon::Exclamation, appTitle()}}))
            << format;
        EXPECT_EQ(test::readFile(path), "old bytes") << format;
    }
}

}  // namespace
}  // namespace zellwerk
