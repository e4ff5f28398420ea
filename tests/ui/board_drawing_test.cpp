// SPDX-License-Identifier: GPL-3.0-or-later
// The board image, pixel by pixel: margins, squares, gaps and colours.
#include <gtest/gtest.h>

#include <random>

#include <QScrollArea>
#include <QScrollBar>

#include "board_drawing.h"
#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// Checks the board picture through a whole window, through drawBoard and drawCell on bare indexed
// images, and through PictureSurface at extreme sizes. Whole pictures are compared by
// test::firstWrongPixel, and chosen pixels and rectangles against positions worked out by hand.
// The layout behind these numbers is a margin of 4 pixels, then for each cell a square of areaSize
// - 1 pixels and a gap of one. Several tests draw twice into one image, because drawBoard is
// expected to redraw only what changed.
struct PictureCase {
    const char* name;
    int boardMax;
    int areaSize;
    QRgb live;
};

class BoardPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BoardPictureTest, ImageAndScreenShowEveryCell)
{
    const PictureCase& c = GetParam();
    test::TestWindow w;
    AppState& state = w.state();
    state.boardMax = static_cast<std::int16_t>(c.boardMax);
    state.areaSize = static_cast<std::int16_t>(c.areaSize);
    state.areaR = static_cast<std::int16_t>(qRed(c.live));
    state.areaG = static_cast<std::int16_t>(qGreen(c.live));
    state.areaB = static_cast<std::int16_t>(qBlue(c.live));
    // init() sizes the grids from boardMax, so the state is filled in before it and the cells are
    // set after it.
    w.window().init();
    const int last = c.boardMax;
    // Corners, a value 2 drawn as live, a negative value, and a diagonal.
    state.grids.setBoard(0, 0, 1);
    state.grids.setBoard(last, last, 1);
    state.grids.setBoard(last, 0, 2);
    state.grids.setBoard(0, last, -1);
    // Takes the odd places short of the last corner, for boardMax 59 the cells 1, 3 and so on to
    // 57, so live squares have dead ones beside them.
    for (int i = 1; i < last; i += 2)
        state.grids.setBoard(i, i, 1);
    w.window().displayAll();

    auto* back = w.child<PictureSurface>("back");
    ASSERT_TRUE(back);
    // The margins add 4 pixels at each end: 60 cells of 8 give 488, and 41 cells of 2 give 90.
    const int side = (c.boardMax + 1) * c.areaSize + 8;
    ASSERT_EQ(back->image().size(), QSize(side, side));
    EXPECT_EQ(test::firstWrongPixel(back->image(), state.grids, c.areaSize, c.live), "");
    // What the widget paints on screen is the same picture.
    const QImage screen = back->grab().toImage();
    // Holds at a device pixel ratio of 1, since grab() scales its picture by that ratio.
    ASSERT_EQ(screen.size(), QSize(side, side));
    EXPECT_EQ(test::firstWrongPixel(screen, state.grids, c.areaSize, c.live), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, BoardPictureTest,
                         ::testing::Values(PictureCase{"Default", 59, 8, test::kDefaultLive},
                                           PictureCase{"CellSize2", 40, 2, test::kDefaultLive},
                                           PictureCase{"CellSize30", 11, 30, test::kDefaultLive},
                                           PictureCase{"OwnLiveColour", 9, 5, 0xffff0080}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BoardPicture, DefaultCornersAndMarginsByHand)
{
    test::TestWindow w;
    w.state().grids.setBoard(0, 0, 1);
    w.state().grids.setBoard(59, 59, 2);
    w.window().displayAll();
    const QImage& image = w.child<PictureSurface>("back")->image();
    ASSERT_EQ(image.size(), QSize(488, 488));
    // Cell n starts at 4 + 8n and covers 7 pixels, so cell 59 covers 476 to 482. The gap at 483
    // and the margin from 484 to 487 make the five white pixels.
    struct Probe {
        QPoint at;
        QRgb colour;
    };
    // clang-format off
    const Probe probes[] = {
        {{3, 3}, test::kWhite},        // margin of 4 on the left and top
        {{4, 4}, test::kDefaultLive},  // cell (0, 0): 7 x 7 from (4, 4)
        {{10, 10}, test::kDefaultLive},
        {{11, 4}, test::kWhite},           // the gap after it
        {{12, 4}, test::kDead},            // cell (1, 0)
        {{476, 476}, test::kDefaultLive},  // cell (59, 59) holding 2
        {{482, 482}, test::kDefaultLive},
        {{483, 483}, test::kWhite},  // 5 white pixels on the right and bottom
        {{487, 487}, test::kWhite},
    };
    // clang-format on
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixel(p.at) | 0xff000000, p.colour) << p.at.x() << ", " << p.at.y();
}

// An image as the board surface holds it, filled with the background.
QImage boardImage(const Grids& grids, int areaSize)
{
    const int side = boardPixelSide(grids.boardMax(), areaSize);
    QImage image(side, side, QImage::Format_Indexed8);
    // The order is that of the pixel values drawBoard writes: 0 background, 1 dead, 2 live.
    image.setColorTable({test::kWhite, test::kDead, test::kDefaultLive});
    // A new QImage holds undefined bytes, so margins and gaps need this fill to be white.
    image.fill(0u);
    return image;
}

// Swaps dead and live only on boards of 0 and 1; a 2 would become -1, which is still not 0.
void invertEveryCell(Grids& grids)
{
    for (int y = 0; y <= grids.boardMax(); ++y)
        for (int x = 0; x <= grids.boardMax(); ++x)
            grids.setBoard(x, y, Cell(1 - grids.board(x, y)));
}

TEST(DrawBoard, DrawingOnlyChangesGivesTheFullPicture)
{
    Grids grids(79);
    std::mt19937_64 random(7);
    for (int y = 0; y <= 79; ++y)
        for (int x = 0; x <= 79; ++x)
            grids.setBoard(x, y, Cell(random() % 3 == 0));
    grids.setBoard(5, 5, 3);
    QImage kept = boardImage(grids, 6);
    drawBoard(grids, 6, kept);
    // kept is never cleared, so a changed cell that a drawing missed can show up as a difference
    // at the end.
    for (int generation = 0; generation < 60; ++generation) {
        grids.computeNext();
        grids.copyNext();
        drawBoard(grids, 6, kept);
    }
    // A blank image must receive the full picture even though the same grids were just drawn into
    // kept.
    QImage fresh = boardImage(grids, 6);
    drawBoard(grids, 6, fresh);
    EXPECT_TRUE(kept == fresh);
    EXPECT_EQ(test::firstWrongPixel(kept, grids, 6, test::kDefaultLive), "");
}

class DrawBoardCellSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(DrawBoardCellSizeTest, EverySquareExactlyInItsPlace)
{
    const int areaSize = GetParam();
    Grids grids(12);
    // Live where x - y is a multiple of 5: (1, 1) gives 10 and (5, 0) gives 35, both live, while
    // (1, 0) gives 7 and is dead.
    for (int y = 0; y <= 12; ++y)
        for (int x = 0; x <= 12; ++x)
            grids.setBoard(x, y, Cell((x * 7 + y * 3) % 5 == 0));
    QImage image = boardImage(grids, areaSize);
    drawBoard(grids, areaSize, image);
    EXPECT_EQ(test::firstWrongPixel(image, grids, areaSize, test::kDefaultLive), "");
    // Redrawing after every cell changed gives the picture of the new board.
    invertEveryCell(grids);
    drawBoard(grids, areaSize, image);
    EXPECT_EQ(test::firstWrongPixel(image, grids, areaSize, test::kDefaultLive), "");
}

// The end of Range is left out, so the sizes are 2 to 11; at 2 each square is a single pixel.
INSTANTIATE_TEST_SUITE_P(CellSizes, DrawBoardCellSizeTest, ::testing::Range(2, 12));

TEST(DrawBoard, ReturnsTheSquaresItDrew)
{
    Grids grids(9);
    QImage image = boardImage(grids, 4);
    // Ten cells of 4 pixels span 40, and the adjustment takes off the gap after the last one,
    // leaving 4 to 42 each way.
    EXPECT_EQ(drawBoard(grids, 4, image), QRect(4, 4, 40, 40).adjusted(0, 0, -1, -1));
    EXPECT_TRUE(drawBoard(grids, 4, image).isEmpty());  // nothing changed since
    grids.setBoard(2, 3, 1);
    grids.setBoard(5, 1, 1);
    // Cell (2, 3) covers x 12 to 14 and y 16 to 18, cell (5, 1) covers x 24 to 26 and y 8 to 10;
    // the result is the rectangle around both.
    EXPECT_EQ(drawBoard(grids, 4, image), QRect(QPoint(12, 8), QPoint(26, 18)));
    // A single cell is drawn whether or not it changed.
    EXPECT_EQ(drawCell(grids, 2, 3, 4, image), QRect(12, 16, 3, 3));
}

struct UndrawableCase {
    const char* name;
    QImage image;
    int areaSize;
};

class UndrawableTest : public ::testing::TestWithParam<UndrawableCase> {};

TEST_P(UndrawableTest, DrawsNothingAndDoesNotFail)
{
    Grids grids(9);
    grids.setBoard(0, 0, 1);
    // Works on a copy, so the parameter stays as the untouched picture to compare with.
    QImage image = GetParam().image;
    EXPECT_TRUE(drawBoard(grids, GetParam().areaSize, image).isEmpty());
    EXPECT_TRUE(drawCell(grids, 0, 0, GetParam().areaSize, image).isEmpty());
    EXPECT_TRUE(image == GetParam().image);
}

// The side is given directly so that cases can miss or meet the needed size. Ten cells of 8 need
// 88 pixels, so 87 is one short; 18 is exactly enough for cells of 1, so there the cell size
// itself must be refused.
QImage filledIndexed(int side)
{
    QImage image(side, side, QImage::Format_Indexed8);
    image.setColorTable({test::kWhite, test::kDead, test::kDefaultLive});
    image.fill(0u);
    return image;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UndrawableTest,
                         ::testing::Values(UndrawableCase{"NullImage", QImage(), 8},
                                           UndrawableCase{"ImageTooSmall", filledIndexed(87), 8},
                                           UndrawableCase{"CellSizeOne", filledIndexed(18), 1},
                                           UndrawableCase{"CellSizeZero", filledIndexed(8), 0},
                                           UndrawableCase{"CellSizeNegative", filledIndexed(8),
                                                          -3}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PictureSurface, SizeBeyondTheExtentLeavesANullImageShownAsBackground)
{
    // No TestWindow is made here, and a widget needs the QApplication to exist first.
    test::application();
    PictureSurface surface;
    surface.setBackgroundColor(QColor(1, 2, 3));
    surface.setSurfaceSize(PictureSurface::kMaxImageSide + 1, 4);
    EXPECT_TRUE(surface.image().isNull());
    surface.clear();
    // Grabs a small corner, since the whole surface is wider than the largest image side.
    const QImage shown = surface.grab(QRect(0, 0, 16, 4)).toImage();
    EXPECT_EQ(shown.pixel(5, 2) | 0xff000000, qRgb(1, 2, 3));
}

TEST(BoardPicture, LargestPixelExtentIsDrawnWhereShown)
{
    test::TestWindow w;
    w.state().boardMax = 0;
    // One cell of 32759 pixels and the margins of 8 make 32767.
    w.state().areaSize = 32759;
    w.window().init();
    auto* back = w.child<PictureSurface>("back");
    auto* scroll = w.child<QScrollArea>("backScroll");
    ASSERT_TRUE(scroll);
    const QImage& image = back->image();
    // The image must hold just a part of that extent, which imageOrigin() then places within the
    // whole.
    ASSERT_LT(image.width(), 2000);
    EXPECT_EQ(image.pixel(3, 3) | 0xff000000, test::kWhite);
    EXPECT_EQ(image.pixel(4, 4) | 0xff000000, test::kDead);
    w.window().show();
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QPoint origin = back->imageOrigin();
    ASSERT_EQ(origin + QPoint(image.width(), image.height()), QPoint(32767, 32767));
    // The square covers 4 to 32761, one pixel less than the cell size, so 32762 is already the
    // gap. Subtracting origin turns a position in the whole picture into one in the image.
    EXPECT_EQ(image.pixel(QPoint(32761, 32761) - origin) | 0xff000000, test::kDead);
    EXPECT_EQ(image.pixel(QPoint(32762, 32762) - origin) | 0xff000000, test::kWhite);
}

}  // namespace
}  // namespace zellwerk
