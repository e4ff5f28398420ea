// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands with their real file dialogs: what the dialogs show, and a drawing saved and
// opened again by typing names, as a person does.

#include "pattern_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app_info.h"
#include "stand_in_window.h"
#include "commands_files.h"
#include "commands_modal_driver.h"

namespace zellwerk {
namespace {

using test::ModalDriver;
using test::StandInWindow;

struct Seen {
    QString title;
    QString folder;
    QStringList offered;
    QString selected;
    QWidget* parent = nullptr;
};

// Fills the record by position, so the order must follow the members of Seen. It has to be called
// while the dialog is open.
Seen look(const QFileDialog& dialog)
{
    return {dialog.windowTitle(), dialog.directory().absolutePath(), test::offeredFilters(dialog),
            test::selectedFilter(dialog), dialog.parentWidget()};
}

// The first entry is also the one expected to be selected in both menus.
const QStringList kOffered = {QStringLiteral("ライフゲームファイル (*.life)"),
                              QStringLiteral("全てのファイル (*.*)")};
// Open offers Save's two filters first, then the community formats.
const QStringList kOpenOffered =
    kOffered + QStringList{QStringLiteral("RLE (*.rle)"),
                           QStringLiteral("プレーンテキスト (*.cells)"),
                           QStringLiteral("Life 1.05/1.06 (*.lif *.life)"),
                           QStringLiteral("マクロセル (*.mc)"),
                           QStringLiteral("gzip で圧縮したパターン (*.gz)")};

struct MenuCase {
    const char* name;
    // A plain function pointer; the lambdas in the case list convert to it because they capture
    // nothing.
    void (*command)(BoardWindow&);
    const char* title;
    QStringList offered;
    std::vector<std::int32_t> countsShown;  // Open recounts, also after a cancel; Save does not
};

class MenuDialogTest : public ::testing::TestWithParam<MenuCase> {};

// Each command opens its own dialog, which is looked at and cancelled. The folder must be the
// application directory, and the parent must be the widget the window names as dialog owner.
TEST_P(MenuDialogTest, AsksInApplicationDirectory)
{
    const MenuCase& c = GetParam();
    QWidget owner;
    StandInWindow window(2, &owner);
    Seen seen;
    ModalDriver driver;
    driver.onFileDialog([&](QFileDialog& dialog) {
        seen = look(dialog);
        test::pressCancel(dialog);
    });
    c.command(window);
    ASSERT_TRUE(driver.allStepsRan());
    EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
    EXPECT_EQ(seen.folder, QDir(applicationDirectory()).absolutePath());
    EXPECT_EQ(seen.offered, c.offered);
    EXPECT_EQ(seen.selected, kOffered[0]);
    EXPECT_EQ(seen.parent, window.dialogOwner());
    // After a cancelled Open the empty board is counted once, giving {0}; a cancelled Save leaves
    // the list empty.
    EXPECT_EQ(window.shownCounts, c.countsShown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Menus, MenuDialogTest,
                         ::testing::Values(MenuCase{"Save", [](BoardWindow& w) { onMenuSave(w); },
                                                    "ファイルを保存", kOffered, {}},
                                           MenuCase{"Open", [](BoardWindow& w) { onMenuOpen(w); },
                                                    "ファイルを開く", kOpenOffered, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A drawing saved under a name typed without an extension, then opened by that name with .life.
TEST(MenuDialogs, SavedDrawingOpensAgain)
{
    QTemporaryDir dir;
    // Three cells, one in each row and all in the middle column, which the file shows as "010"
    // three times.
    const std::vector<test::CellValue> drawing = {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}};
    QWidget drawnOwner;
    StandInWindow drawn(2, &drawnOwner);
    test::setCells(drawn.state().grids, drawing);
    // Lives through both the saving and the opening, so the later check for no messages covers
    // both.
    test::RecordingSink sink;
    {
        ModalDriver driver;
        driver.onFileDialog([&](QFileDialog& dialog) {
            // The dialog starts in the application directory; typing a full path takes the file to
            // the temporary folder instead.
            test::typeFileName(dialog, dir.filePath(QStringLiteral("glider")));
            test::pressAccept(dialog);
        });
        onMenuSave(drawn);
        ASSERT_TRUE(driver.allStepsRan());
    }
    // Compared byte for byte: a header line, the side length 3, then the rows. CR LF stands
    // between lines and none follows the last.
    EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("glider.life"))),
              "Zellwerk Ver.0.26\r\n3\r\n010\r\n010\r\n010");

    QWidget openedOwner;

    // Made with 9 where the drawn window had 2, so a boardMax of 2 after opening shows that the
    // size came from the file. Side length 3 means indices 0 to 2.
    StandInWindow opened(9, &openedOwner);
    opened.state().autoChangeSize = 1;
    {
        // A new driver for the second dialog; the first one ended with its block.
        ModalDriver driver;
        driver.onFileDialog([&](QFileDialog& dialog) {
            test::typeFileName(dialog, dir.filePath(QStringLiteral("glider.life")));
            test::pressAccept(dialog);
        });
        onMenuOpen(opened);
        ASSERT_TRUE(driver.allStepsRan());
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(opened.state().boardMax, 2);
    EXPECT_EQ(test::nonZeroCells(opened.state().grids), drawing);
    // One count of 3 for the three cells: the board is counted once after loading.
    EXPECT_EQ(opened.shownCounts, std::vector<std::int32_t>{3});
}

}  // namespace
}  // namespace zellwerk
