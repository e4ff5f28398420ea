// SPDX-License-Identifier: GPL-3.0-or-later
// Save on real files: the bytes written, the old file replaced whole or kept whole, and round trips
// through Open.

#include "pattern_commands.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "case_names.h"
#include "child_process.h"
#include "commands_files.h"
#include "pattern_file_access.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::StandInWindow;

using test::PrintTo;

// `count` row lines of `width` zeros, CR LF between them.
QByteArray zeroRows(int count, int width)
{
    // A count and width of 60 give 3600 zeros and 59 separators of two bytes, 3718 bytes in all.
    // The last row gets no separator, as a saved file ends straight after its last cell.
    QByteArray bytes;
    for (int y = 0; y < count; ++y)
        bytes += QByteArray(width, '0') + (y < count - 1 ? "\r\n" : "");
    return bytes;
}

struct SaveCase {
    const char* name;
    // The highest cell index, so the side is one more: 59 means 60 cells, 0 a single cell.
    std::int16_t boardMax;
    std::vector<CellValue> cells;
    QByteArray expected;
};

// Cells are given as x, y, value, and the file runs row by row. In negative_values, -2 at (0, 0)
// makes the first row -200 and -12 at (2, 2) makes the last 00-12: a cell takes as many characters
// as its value needs, so rows may differ in length.
std::vector<SaveCase> saveCases()
{
    // clang-format off
    return {
        {"default_empty_board", 59, {}, "Zellwerk Ver.0.26\r\n60\r\n" + zeroRows(60, 60)},
        {"three_by_three_middle_column", 2, {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}},
         "Zellwerk Ver.0.26\r\n3\r\n010\r\n010\r\n010"},
        {"one_cell", 0, {{0, 0, 1}}, "Zellwerk Ver.0.26\r\n1\r\n1"},
        {"digits_2_to_9", 9,
         {{1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {5, 0, 6}, {6, 0, 7}, {7, 0, 8}, {8, 0, 9}},
         "Zellwerk Ver.0.26\r\n10\r\n0234567890\r\n" + zeroRows(9, 10)},
        {"negative_values", 2, {{0, 0, -2}, {2, 2, -12}},
         "Zellwerk Ver.0.26\r\n3\r\n-200\r\n000\r\n00-12"},
    };
    // clang-format on
}

class SaveFile : public ::testing::TestWithParam<SaveCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(SaveFile, WritesBoardAndChangesNothing)
{
    const SaveCase& c = GetParam();
    const QString path = m_dir.filePath(QStringLiteral("pattern.life"));
    // The window is given this widget as its owner, so it is declared first and destroyed last.
    QWidget windowOwner;
    StandInWindow window(c.boardMax, &windowOwner);
    test::setCells(window.state().grids, c.cells);
    // No case holds seven cells, so a recount during the save would show up as a changed number
    // below.
    window.state().liveCount = 7;
    test::RecordingSink sink;
    QWidget* owner = nullptr;

    onMenuSave(window, test::answer(path, &owner));

    EXPECT_EQ(owner, window.dialogOwner());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(test::readFile(path), c.expected);
    EXPECT_EQ(test::nonZeroCells(window.state().grids), test::sortedCells(c.cells));
    EXPECT_EQ(window.state().liveCount, 7);
    EXPECT_EQ(window.inits, 0);
    EXPECT_EQ(window.displays, 0);
    EXPECT_TRUE(window.shownCounts.empty());
}

// GoogleTest makes this part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within the list.
INSTANTIATE_TEST_SUITE_P(Boards, SaveFile, ::testing::ValuesIn(saveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileSizes, MatchTheKnownFiles)
{
    const std::vector<SaveCase> cases = saveCases();
    EXPECT_EQ(cases[0].expected.size(), 3741);
    EXPECT_EQ(cases[0].expected.count("\r\n") + 1, 62);
    EXPECT_EQ(cases[1].expected.size(), 35);
}

TEST(SaveReplacing, LongerOldFileLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.life"));
    // The new file is 35 bytes, so writing over the start of these 10000 without cutting off the
    // rest would leave sevens behind.
    test::writeFile(path, QByteArray(10000, '7'));
    QWidget windowOwner;
    StandInWindow window(2, &windowOwner);
    test::RecordingSink sink;
    onMenuSave(window, test::answer(path));
    EXPECT_EQ(test::readFile(path), "Zellwerk Ver.0.26\r\n3\r\n000\r\n000\r\n000");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pattern.life")});
}

TEST(SaveCancelled, WritesNothing)
{
    QTemporaryDir dir;
    QWidget windowOwner;
    StandInWindow window(2, &windowOwner);
    test::RecordingSink sink;
    // Without this flag the test would also pass if Save never asked for a path.
    bool asked = false;
    onMenuSave(window, [&](QWidget*) {
        asked = true;
        return QString();
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Paths that cannot be written: the user is told, and nothing is written anywhere.
struct BadSaveCase {
    const char* name;
    QString relative;  // under the temporary folder, which holds plain.txt and folder.life/
};

class SaveRefused : public ::testing::TestWithParam<BadSaveCase> {};

// All three paths must give the same CannotOpen message: one has a plain file where a folder is
// needed, one lies in a folder that does not exist, and one names a folder itself.
TEST_P(SaveRefused, ShowsWhyAndWritesNothing)
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath(QStringLiteral("plain.txt")), "plain");
    QDir(dir.path()).mkdir(QStringLiteral("folder.life"));
    const QString path = dir.filePath(GetParam().relative);
    QWidget windowOwner;
    StandInWindow window(2, &windowOwner);
    test::RecordingSink sink;

    onMenuSave(window, test::answer(path));

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              test::fileMessage(path, writeResultMessage(AtomicWriteResult::CannotOpen)));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("plain.txt"))), "plain");
    // Hidden is included so that a leftover temporary file with a dotted name is caught too.
    // entryList sorts by name, hence folder.life before plain.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder.life"), QStringLiteral("plain.txt")}));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder.life"))).isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, SaveRefused,
                         ::testing::Values(BadSaveCase{"folder_is_a_file", "plain.txt/x.life"},
                                           BadSaveCase{"missing_folder", "nosuch/x.life"},
                                           BadSaveCase{"directory_at_path", "folder.life"}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Saves the default board, 3741 bytes, with the file size limit at 1000 bytes, as on a disk that
// fills part-way through the write, and returns what the user was told. Lowers the limit of the
// process it runs in: only for a death test's child.
std::vector<test::RecordedMessage> saveUnderFileLimit(const QString& path)
{
    test::holdBack(test::childWithFileSizeLimit(1000));
    QWidget windowOwner;
    StandInWindow window(59, &windowOwner);
    test::RecordingSink sink;
    onMenuSave(window, test::answer(path));
    return sink.messages;
}

// Ends the process: 0 when the user was told.
[[noreturn]] void saveOverFileUnderFileLimit(const QString& path)
{
    // The child reports by its exit code alone, so the messages are judged here. The size is
    // tested first because told[0] may be read only when there is a message.
    const std::vector<test::RecordedMessage> told = saveUnderFileLimit(path);
    const bool clear = told.size() == 1 && told[0].icon == MessageIcon::Exclamation &&
                       told[0].text.startsWith(path + u'\n');
    std::_Exit(clear ? 0 : 1);
}

// A failed write shows the message and leaves the old file whole. The limit is lowered in a child
// process only.
TEST(SaveDiskFull, KeepsOldFileWhole)
{
    // EXPECT_EXIT reads this flag when it starts the child, so it must be set first. In this style
    // the child is a fresh run of the test program, not a bare fork of a process that may have
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.life"));
    const QByteArray old = "Zellwerk Ver.0.26\r\n3\r\n010\r\n010\r\n010";
    test::writeFile(path, old);
    EXPECT_EXIT(saveOverFileUnderFileLimit(path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("pattern.life")});
}

// The same where no file was there before: the message says nothing of an original file.
[[noreturn]] void saveNewFileUnderFileLimit(const QString& path)
{
    const std::vector<test::RecordedMessage> told = saveUnderFileLimit(path);
    // Compares the whole text, since the wording is the point here: false tells writeResultMessage
    // that no file was there before.
    const bool clear =
        told.size() == 1 &&
        told[0].text ==
            test::fileMessage(path, writeResultMessage(AtomicWriteResult::WriteFailed, false));
    std::_Exit(clear ? 0 : 1);
}

TEST(SaveDiskFull, ANewFileSaysNothingOfAnOriginal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.life"));
    EXPECT_EXIT(saveNewFileUnderFileLimit(path), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Save, then Open into a board that holds something else: the board comes back cell for cell.
struct RoundTripCase {
    const char* name;
    // Highest cell indices, as in SaveCase: first of the board that is saved, then of the board
    // that opens the file.
    std::int16_t savedBoardMax;
    std::int16_t openingBoardMax;
    std::int16_t autoChangeSize;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, GivesBackTheSameBoard)
{
    const RoundTripCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.life"));
    QWidget savedOwner;
    StandInWindow saved(c.savedBoardMax, &savedOwner);
    // Seeded from the size, so running a case again on the same build gives the same board.
    std::mt19937 random(c.savedBoardMax);
    // One digit per cell covers zero, 1 and the other values while keeping each row as long as the
    // board is wide.
    std::uniform_int_distribution<int> digit(0, 9);
    for (int y = 0; y <= c.savedBoardMax; ++y)
        for (int x = 0; x <= c.savedBoardMax; ++x)
            saved.state().grids.setBoard(x, y, static_cast<Cell>(digit(random)));
    test::RecordingSink sink;
    onMenuSave(saved, test::answer(path));

    QWidget openedOwner;

    StandInWindow opened(c.openingBoardMax, &openedOwner);
    opened.state().autoChangeSize = c.autoChangeSize;
    // Something for Open to replace: if the file has 0 in its top left cell, this one must be gone
    // afterwards.
    test::setCells(opened.state().grids, {{0, 0, 1}});
    onMenuOpen(opened, test::answer(path));

    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(opened.state().boardMax, c.savedBoardMax);
    EXPECT_EQ(test::nonZeroCells(opened.state().grids), test::nonZeroCells(saved.state().grids));
    // The count must match the loaded cells, so the expected number is a fresh count of the saved
    // board.
    EXPECT_EQ(opened.state().liveCount, saved.state().grids.countLive());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip,
                         ::testing::Values(RoundTripCase{"one_cell", 0, 0, 0},
                                           RoundTripCase{"default_size", 59, 59, 0},
                                           RoundTripCase{"large", 199, 199, 0},
                                           RoundTripCase{"into_smaller_resize_on", 59, 9, 1},
                                           RoundTripCase{"into_larger_resize_on", 59, 99, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
