// SPDX-License-Identifier: GPL-3.0-or-later
// The layout arithmetic, and the real window laid out by init.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>

#include "picture_surface.h"
#include "ui_test_support.h"
#include "window_layout.h"

namespace zellwerk {
namespace {

struct LayoutCase {
    const char* name;
    // The highest cell index, one less than the cells per side: 59 with cells of 8 pixels gives 60
    // * 8 + 8 = 488, the 8 being a 4-pixel margin on both sides.
    int boardMax;
    int areaSize;
    int side;
    // Equals the side unless side + 6 is below 401; then it is 416, which holds the frame's 8
    // pixels of offset and 401 of width.
    int clientWidth;
};

class WindowGeometryTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowGeometryTest, BoardFrameAndClientArea)
{
    const LayoutCase& c = GetParam();
    const WindowGeometry g = windowGeometry(c.boardMax, c.areaSize);
    EXPECT_EQ(g.boardSide, c.side);
    EXPECT_EQ(g.frameTop, c.side + 4);
    EXPECT_EQ(g.client.width(), c.clientWidth);
    // The board, the 4-pixel gap, the frame and a small margin below it.
    EXPECT_EQ(g.client.height(), c.side + 4 + 81 + kBottomMargin);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowGeometryTest,
    ::testing::Values(LayoutCase{"Default60x8", 59, 8, 488, 488},
                      LayoutCase{"Twenty8Widened", 19, 8, 168, 416},
                      // Outer width S + 6: 400 is below the frame's 401 and widens, 401 does not.
                      LayoutCase{"OuterWidth400Widened", 0, 386, 394, 416},
                      LayoutCase{"OuterWidth401Kept", 0, 387, 395, 395},
                      LayoutCase{"OuterWidth421Kept", 0, 407, 415, 415},
                      LayoutCase{"Largest200x30", 199, 30, 6008, 6008},
                      LayoutCase{"OneCellOfTwo", 0, 2, 10, 416},
                      LayoutCase{"FullPixelExtent", 0, 32759, 32767, 32767}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DesignRect, TwipsToPixels)
{
    // The top of 224 is the design's, not the one used at run time: the window puts the frame at
    // side + 4, which is 492 for the default board. Left, width and height are kept.
    EXPECT_EQ(kFraCommandRect, QRect(8, 224, 401, 81));
    EXPECT_EQ(kCmdStartRect, QRect(8, 16, 57, 25));
    EXPECT_EQ(kCmdHantenRect, QRect(264, 16, 57, 25));
    EXPECT_EQ(kLblCountRect, QRect(328, 24, 65, 17));
    EXPECT_EQ(kHscSpeedRect, QRect(8, 56, 137, 17));
    EXPECT_EQ(kLblSpeedRect, QRect(152, 56, 33, 17));
    EXPECT_EQ(kLblGenRect, QRect(264, 56, 49, 17));
    EXPECT_EQ(kGrayRect, QRect(216, 48, 41, 33));
    EXPECT_EQ(kOrangeRect, QRect(216, 8, 41, 33));
}

// Here the size comes from the config text, where Size counts cells: Size=14 with AreaSize=30
// gives 14 * 30 + 8 = 428, wide enough to stay, while Size=12 gives 368 and is widened to 416.
struct WindowSizeCase {
    const char* name;
    QByteArray config;
    int side;
    int clientWidth;
};

class MainWindowLayoutTest : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(MainWindowLayoutTest, InitLaysOutBackFrameAndFixedWindow)
{
    const WindowSizeCase& c = GetParam();
    // The window is never shown here, so the geometry read below must already be set once the
    // constructor is done.
    test::TestWindow w(&c.config);
    auto* back = w.child<PictureSurface>("back");
    auto* frame = w.child<QGroupBox>("fraCommand");
    ASSERT_TRUE(back && frame);

    EXPECT_EQ(back->geometry(), QRect(0, 0, c.side, c.side));
    // The image must have the widget's size too, or board pixels and widget pixels would no longer
    // correspond one to one.
    EXPECT_EQ(back->image().size(), QSize(c.side, c.side));
    EXPECT_EQ(frame->geometry(), QRect(8, c.side + 4, 401, 81));
    QWidget* client = w.window().centralWidget();
    EXPECT_EQ(client->size(), QSize(c.clientWidth, c.side + 4 + 81 + kBottomMargin));
    // Directly under the menu bar, and the window cannot be resized.
    EXPECT_EQ(client->y(), w.window().menuBar()->height());
    // Equal minimum and maximum sizes are what fixes a widget's size in Qt.
    EXPECT_EQ(w.window().minimumSize(), w.window().maximumSize());
    EXPECT_EQ(w.window().size().width(), c.clientWidth);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Configs, MainWindowLayoutTest,
    ::testing::Values(WindowSizeCase{"Default", "", 488, 488},
                      WindowSizeCase{"TwentyCellsWidened", "Size=20\r\n", 168, 416},
                      WindowSizeCase{"TwelveOfThirtyWidened", "Size=12\r\nAreaSize=30\r\n", 368,
                                     416},
                      WindowSizeCase{"FourteenOfThirty", "Size=14\r\nAreaSize=30\r\n", 428, 428}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MainWindowFlags, MinimiseAndCloseButNoMaximise)
{
    test::TestWindow w;
    const Qt::WindowFlags flags = w.window().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.window().windowIcon().isNull());
    // value(0) yields an invalid size for an empty list, so an icon without pictures fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(w.window().windowIcon().availableSizes().value(0), QSize(32, 32));
}

TEST(MainWindowFlags, CentredWhenFirstShown)
{
    test::TestWindow w;
    w.window().show();
    const QRect screen = w.window().screen()->availableGeometry();
    const QPoint offset = w.window().frameGeometry().center() - screen.center();
    // One pixel of tolerance, because QRect::center() rounds to whole pixels and the two
    // rectangles may differ in parity.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST(MainWindowFlags, BoardLargerThanTheScreenInAWindowThatFits)
{
    const QByteArray config = "Size=100\r\nAreaSize=30\r\n";
    test::TestWindow w(&config);
    w.window().show();
    const QRect screen = w.window().screen()->availableGeometry();
    // Guards the premise: the board is 100 * 30 + 8 = 3008 pixels wide and keeps that size, so
    // only the window around it can have been limited to the screen.
    ASSERT_GT(w.child<PictureSurface>("back")->width(), screen.width());
    EXPECT_TRUE(screen.contains(w.window().frameGeometry()));
}

// A window near the screen's bottom-right corner that grows (here by 拡大, as Open and the
// settings dialog grow it through the same layout) moves back onto the screen.
TEST(MainWindowFlags, WindowThatGrowsStaysOnTheScreen)
{
    const QByteArray config = "Size=45\r\nAreaSize=8\r\n";
    test::TestWindow w(&config);
    w.window().show();
    const QRect screen = w.window().screen()->availableGeometry();
    const QSize before = w.window().frameGeometry().size();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: on a screen with x
    // from 0 to 799, a frame 416 wide goes to 384 and covers 384 to 799.
    w.window().move(screen.right() - before.width() + 1, screen.bottom() - before.height() + 1);
    ASSERT_TRUE(screen.contains(w.window().frameGeometry()));

    auto* zoomIn = w.window().findChild<QAction*>(QStringLiteral("menuZoomIn"));
    ASSERT_TRUE(zoomIn);
    zoomIn->trigger();
    // The second step matters. The board starts at 45 * 8 + 8 = 368 in a client widened to 416; at
    // 9 pixels a cell its side is 413, still narrower than that, and only at 10 does it reach 458.
    zoomIn->trigger();
    ASSERT_GT(w.window().frameGeometry().width(), before.width());
    EXPECT_TRUE(screen.contains(w.window().frameGeometry()))
        << "window at (" << w.window().frameGeometry().x() << ", " << w.window().frameGeometry().y()
        << ")";
}

}  // namespace
}  // namespace zellwerk
