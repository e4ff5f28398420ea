// SPDX-License-Identifier: GPL-3.0-or-later
// Open through the real main window: the board surface and the window follow the file when resizing
// is on, the live count is shown afresh, and the generation counter keeps its number.

#include "pattern_commands.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "case_names.h"
#include "commands_files.h"
#include "frmmain.h"
#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::PrintTo;

struct WindowOpenCase {
    const char* name;
    std::int16_t autoChangeSize;
    bool cancelled;
    int side;       // cells per side afterwards
    int liveShown;  // lblCount afterwards
};

class OpenInMainWindow : public ::testing::TestWithParam<WindowOpenCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(OpenInMainWindow, BoardAndWindowFollowAndGenerationStays)
{
    const WindowOpenCase& c = GetParam();
    // A 20 x 20 pattern with three live cells and a 2, one of them in the bottom-right corner.
    const std::vector<CellValue> pattern = {{0, 0, 1}, {5, 7, 1}, {19, 19, 1}, {3, 3, 2}};
    const QString path = m_dir.filePath(QStringLiteral("twenty.life"));
    test::writeFile(path, test::lifeFile("20", test::rowsWith(20, pattern)));

    frmMain window(test::quietServices());
    window.show();
    window.state().autoChangeSize = c.autoChangeSize;
    window.state().grids.setBoard(40, 40, 1);  // outside the pattern: gone after an Open
    window.displayAll();
    auto* lblGen = window.findChild<QLabel*>(QStringLiteral("lblGen"));
    auto* lblCount = window.findChild<QLabel*>(QStringLiteral("lblCount"));
    auto* back = window.findChild<PictureSurface*>(QStringLiteral("back"));
    ASSERT_TRUE(lblGen && lblCount && back);
    lblGen->setText(QStringLiteral("17"));  // as after a run
    lblCount->setText(QStringLiteral("99"));
    const QSize windowBefore = window.size();

    onMenuOpen(window, test::answer(c.cancelled ? QString() : path));

    EXPECT_EQ(window.state().grids.side(), c.side);
    EXPECT_EQ(back->size(), QSize(c.side * 8 + 8, c.side * 8 + 8));
    EXPECT_EQ(window.size() == windowBefore, c.side == 60)
        << "the window is laid out for the board";
    EXPECT_EQ(lblGen->text(), QStringLiteral("17"));
    EXPECT_EQ(lblCount->text(), QString::number(c.liveShown));
    EXPECT_EQ(window.state().liveCount, c.liveShown);
    const auto shown = [&](int x, int y) { return test::squareColour(back->image(), x, y, 8); };
    if (!c.cancelled) {
        EXPECT_EQ(shown(19, 19), test::kDefaultLive);
        EXPECT_EQ(shown(3, 3), test::kDefaultLive) << "a 2 is drawn in the live colour";
        EXPECT_NE(shown(1, 0), test::kDefaultLive);
    }
    if (c.side > 40) {
        EXPECT_EQ(shown(40, 40) == test::kDefaultLive, c.cancelled);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenInMainWindow,
    ::testing::Values(WindowOpenCase{"resize_on_takes_the_file_side", 1, false, 20, 3},
                      WindowOpenCase{"resize_off_keeps_the_board_side", 0, false, 60, 3},
                      WindowOpenCase{"cancel_keeps_everything_and_recounts", 1, true, 60, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
