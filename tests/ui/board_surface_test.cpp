// SPDX-License-Identifier: GPL-3.0-or-later
// The board surface beyond the screen: an image of only the shown part, repaints of only the
// changed squares, the scroll area of a board that does not fit, and 拡大/縮小 of the cell size.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <map>
#include <random>

#include "board_drawing.h"
#include "picture_surface.h"
#include "repaint_region.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// The scroll area holding `back`, or null when `back` sits in the client area itself.
QScrollArea* backScroll(test::TestWindow& w)
{
    // The name alone does not decide: a `backScroll` that exists but does not hold `back` counts
    // as none, so callers can read null as a board laid out without scrolling.
    auto* scroll = w.child<QScrollArea>("backScroll");
    return scroll && scroll->widget() == w.child<PictureSurface>("back") ? scroll : nullptr;
}

TEST(VisibleImage, LargestBoardFromConfigIniKeepsAnImageOfTheShownPartOnly)
{
    // The number does not fit 32 bits, and the board still comes out with cells 0 to 4093. At 8 px
    // a cell that makes 4094 * 8 + 8 = 32760 px a side.
    const QByteArray config = "Size=99999999999\r\n";
    test::TestWindow w(&config);
    ASSERT_EQ(w.state().boardMax, 4093);
    auto* back = w.child<PictureSurface>("back");
    EXPECT_EQ(back->size(), QSize(32760, 32760));
    QScrollArea* scroll = backScroll(w);
    ASSERT_TRUE(scroll);
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    // An image of the whole surface at 4 bytes a pixel would take about 4 GB, so its size must
    // follow the viewport and not `back`.
    EXPECT_EQ(back->image().size(), scroll->viewport()->size());
    EXPECT_EQ(back->imageOrigin(), QPoint(0, 0));
    EXPECT_TRUE(w.window().screen()->availableGeometry().contains(w.window().frameGeometry()));
}

TEST(VisibleImage, ScrollingShowsTheRightPixels)
{
    const QByteArray config = "Size=400\r\nAreaSize=10\r\n";
    test::TestWindow w(&config);
    Grids& grids = w.state().grids;
    // The cells run from (0, 399) to (399, 0), as 399 is a multiple of 3. The bottom right corner
    // is not on that line, so (399, 399) is set apart for the position with both bars at their
    // maximum.
    for (int i = 0; i < 400; i += 3)
        grids.setBoard(i, 399 - i, 1);
    grids.setBoard(399, 399, 1);
    w.window().displayAll();
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    QScrollArea* scroll = backScroll(w);
    ASSERT_TRUE(scroll);
    auto* back = w.child<PictureSurface>("back");
    // The first position cuts through a cell: 2345 - 4 = 234 * 10 + 1, so the image starts at the
    // second pixel row of cell row 234. The maxima depend on the viewport, so they are read from
    // the bars after the window is shown.
    const QPoint positions[] = {
        {1234, 2345},
        {scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum()},
        {0, 0}};
    for (const QPoint at : positions) {
        // The bars move one after the other, so the image passes through an origin with only x
        // changed. No events are processed before the check: the origin must be up to date when
        // setValue returns.
        scroll->horizontalScrollBar()->setValue(at.x());
        scroll->verticalScrollBar()->setValue(at.y());
        EXPECT_EQ(back->imageOrigin(), at);
        EXPECT_EQ(test::firstWrongPixel(back->image(), grids, 10, test::kDefaultLive, at), "");
        // What the scroll area shows on screen is the same picture.
        const QImage shown = scroll->viewport()->grab().toImage();
        // The viewport's top left pixel is the surface's pixel `at`, so the grab is compared with
        // the same origin as the image.
        EXPECT_EQ(test::firstWrongPixel(shown, grids, 10, test::kDefaultLive, at), "")
            << at.x() << ", " << at.y();
    }
}

// Records the region of every paint event of a widget.
class PaintRecorder : public QObject {
public:
    // The recorder does not own the widget. Qt drops an event filter when the filter object is
    // destroyed, so a recorder on the stack may go before the widget it watches.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // The union over the paint events so far: an area painted twice counts once.
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        // False passes the event on, so the widget still paints itself while it is watched.
        return false;
    }
};

// Tests of which part of a shown window is painted again. The window must be on screen, since Qt
// sends no paint events to a hidden widget.
class RegionRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
        // Lets paint events left over from showing the window run out here; a late one would put
        // the whole surface into a recorder's region.
        QTest::qWait(20);
    }
    // The squares repainted after the cells were set and the board redrawn.
    QRegion repaintAfterSetting(std::initializer_list<QPoint> cells)
    {
        PaintRecorder recorder(w.child<PictureSurface>("back"));
        // Turns a cell over between 0 and 1, so that it differs from what was drawn. A cell listed
        // twice would be turned back and count as unchanged.
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1 - w.state().grids.board(p.x(), p.y()));
        w.window().displayAll();
        // The paint event may come only with the event loop. The wait ends at the first one, and
        // the 20 ms after it collect any that follow.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.events > 0; }));
        QTest::qWait(20);
        return recorder.painted;
    }
    test::TestWindow w;
};

TEST_F(RegionRepaintTest, OnlyTheChangedSquaresNotTheirBoundingBox)
{
    const QRegion painted = repaintAfterSetting({{3, 3}, {40, 50}, {41, 50}});
    // At 8 px cell (3, 3) is the 7 px square at (28, 28). Cells 40 and 41 of row 50 lie side by
    // side, so one rectangle from x = 324 to 338 covers both and the gap column 331 between them.
    // The bounding box of all three would reach from (28, 28) to (338, 410).
    const QRegion squares =
        QRegion(cellSquare(3, 3, 8)) + QRegion(cellSquare(40, 50, 8).united(cellSquare(41, 50, 8)));
    EXPECT_EQ(painted, squares);
    // Painting so little must still leave the whole picture right, so all of `back` is compared
    // and not only the region.
    EXPECT_EQ(test::firstWrongPixel(w.child<PictureSurface>("back")->grab().toImage(),
                                    w.state().grids, 8, test::kDefaultLive),
              "");
}

TEST_F(RegionRepaintTest, NothingChangedNothingRepainted)
{
    PaintRecorder recorder(w.child<PictureSurface>("back"));
    w.window().displayAll();
    // There is no event to wait for here, so a fixed time is given in which an unwanted repaint
    // would show up. repaintAfterSetting cannot serve, as it fails without a paint event.
    QTest::qWait(50);
    EXPECT_EQ(recorder.events, 0);
}

class PaintTargetTest : public ::testing::TestWithParam<QImage::Format> {};

// The image is copied straight into a target holding pixels as it does, and drawn by the painter
// into any other: the same picture either way.
TEST_P(PaintTargetTest, TheSamePictureInEveryFormat)
{
    test::TestWindow w;
    for (int i = 0; i < 60; i += 7)
        w.state().grids.setBoard(i, (i * 5) % 60, 1);
    w.window().displayAll();
    auto* back = w.child<PictureSurface>("back");
    const QPoint at(5, 3);
    // The target is larger than `back` by the offset, 5 px on the left and 3 px above, and black
    // there, so drawing that ignores the offset can be seen.
    QImage target(back->size() + QSize(at.x(), at.y()), GetParam());
    target.fill(Qt::black);
    back->render(&target, at);
    // Cuts the part of `back` out again and brings it to RGB32, so one comparison serves the three
    // formats.
    const QImage shown = target.copy(QRect(at, back->size())).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(test::firstWrongPixel(shown, w.state().grids, 8, test::kDefaultLive), "");
    // Pixel (4, 2) is diagonally next to the corner of `back` at (5, 3) and must stay black. The
    // alpha bits are set first so that only the colour counts.
    EXPECT_EQ(target.pixel(4, 2) | 0xff000000, qRgb(0, 0, 0));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, PaintTargetTest,
                         ::testing::Values(QImage::Format_RGB32,
                                           QImage::Format_ARGB32_Premultiplied,
                                           QImage::Format_RGB888));
// clang-format on

// A board drawn, changed and drawn again: the region the second drawing returns.
struct RegionCase {
    const char* name;
    // The highest cell index, so the board has boardMax + 1 cells a side.
    int boardMax;
    int areaSize;
    void (*start)(Grids&);  // the board first drawn; null: all cells 0
    // Must change at least one square inside `shown`, or the test fails at its check for an empty
    // list.
    void (*change)(Grids&);
    std::vector<QRect> rects = {};  // the region exactly, in row order; empty: the bounds only
    QRect shown = {};               // the part of the surface the image covers; null: all of it
};

void setRuns(Grids& grids, int y)
{
    // Three runs of three cells, at both ends and in the middle of a board with boardMax 99. At 8
    // px they start at x = 4, 404 and 780 and are 3 * 8 - 1 = 23 px wide; joining two would
    // repaint more than 350 unchanged pixel columns.
    for (int x : {0, 1, 2, 50, 51, 52, 97, 98, 99})
        grids.setBoard(x, y, 1);
}

void randomHalfLive(Grids& grids)
{
    // A fixed seed gives the same board on each run, as the C++ standard fixes the output of this
    // engine. The shift below keeps the top bit alone, so a cell is 0 or 1.
    std::mt19937_64 random(2024);
    for (int y = 0; y <= grids.boardMax(); ++y)
        for (int x = 0; x <= grids.boardMax(); ++x)
            grids.setBoard(x, y, Cell(random() >> 63));
}

void nextGeneration(Grids& grids)
{
    grids.computeNext();
    grids.copyNext();
}

std::vector<bool> liveCells(const Grids& grids)
{
    // Filled row by row, so cell (x, y) is at y * (boardMax + 1) + x, the index the drawing test
    // computes. A value other than 0 counts as live.
    std::vector<bool> live;
    for (int y = 0; y <= grids.boardMax(); ++y)
        for (int x = 0; x <= grids.boardMax(); ++x)
            live.push_back(grids.board(x, y) != 0);
    return live;
}

class DrawnRegionTest : public ::testing::TestWithParam<RegionCase> {};

// Every changed square is repainted and nothing outside the bounding box of the changed squares of
// its band; a band has at most one rectangle more than its box has kRectangleCost pixels.
TEST_P(DrawnRegionTest, CoversTheChangedSquaresInFewRectanglesWithinTheirBands)
{
    const RegionCase& c = GetParam();
    Grids grids(static_cast<std::int16_t>(c.boardMax));
    const int side = boardPixelSide(c.boardMax, c.areaSize);
    // A null rectangle stands for the whole surface, which is 20 * 6 + 8 = 128 px a side for
    // boardMax 19 at 6 px.
    const QRect shown = c.shown.isNull() ? QRect(0, 0, side, side) : c.shown;
    QImage image(shown.size(), QImage::Format_RGB32);
    image.fill(test::kWhite);
    const BoardColours colours{test::kDead, test::kDefaultLive};
    if (c.start)
        c.start(grids);
    // The first drawing brings the image into line with the board, and its region is not looked
    // at. Without it the second drawing could not return just the difference.
    drawBoard(grids, c.areaSize, colours, image, shown.topLeft());
    const std::vector<bool> before = liveCells(grids);
    c.change(grids);
    const QRegion drawn = drawBoard(grids, c.areaSize, colours, image, shown.topLeft());
    EXPECT_EQ(test::firstWrongPixel(image, grids, c.areaSize, test::kDefaultLive, shown.topLeft()),
              "");

    // The changed squares in row order, and the bounding box of those of each band.
    std::vector<QRect> squares;
    std::map<int, QRect> bandBoxes;
    const std::vector<bool> after = liveCells(grids);
    for (int y = 0; y <= c.boardMax; ++y)
        for (int x = 0; x <= c.boardMax; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(c.boardMax + 1) + std::size_t(x);
            // Clipped to the part the image covers: a square cut by the edge counts with what is
            // left, and one outside is dropped even if its cell changed.
            const QRect square = cellSquare(x, y, c.areaSize) & shown;
            if (before[at] != after[at] && !square.isEmpty()) {
                squares.push_back(square);
                // A band missing from the map starts as a null QRect, and uniting with that gives
                // the square itself. Row 10 at 8 px is in band 10 / 4 = 2.
                bandBoxes[y / repaintBandRows(c.areaSize)] |= square;
            }
        }
    // With no changed square the coverage check below would pass without testing anything.
    ASSERT_FALSE(squares.empty());
    QRegion changed;
    // setRects needs rectangles that do not overlap, sorted by y and then x. The loops above
    // deliver them in this order, and the gap between cells keeps neighbours from touching.
    changed.setRects(squares.data(), int(squares.size()));
    QRegion allowed;
    qint64 mostRectangles = 0;
    for (const auto& [band, box] : bandBoxes) {
        allowed += box;
        // The division drops the remainder, so a box of fewer than kRectangleCost pixels allows a
        // single rectangle.
        mostRectangles += 1 + qint64(box.width()) * box.height() / kRectangleCost;
    }
    EXPECT_TRUE((changed - drawn).isEmpty());
    EXPECT_TRUE((drawn - allowed).isEmpty());
    EXPECT_LE(drawn.rectCount(), mostRectangles);
    if (!c.rects.empty()) {
        // A QRegion yields its rectangles from top to bottom and, within the same rows, from left
        // to right, so the expected lists must be in that order.
        EXPECT_EQ(std::vector<QRect>(drawn.begin(), drawn.end()), c.rects);
    }
}

// A band is 5 rows of cells at 6 px, 4 at 8 px and 16 at 2 px.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnRegionTest,
    ::testing::Values(
        RegionCase{"OneSquare", 19, 6, nullptr, [](Grids& g) { g.setBoard(2, 1, 1); },
                   {QRect(16, 10, 5, 5)}},
        RegionCase{"RunOfThree", 19, 6, nullptr,
                   [](Grids& g) {
                       // Cells 2 to 4 start at 4 + 2 * 6 = 16 and take 3 * 6 - 1 = 17 px with the
                       // two gaps between them.
                       for (int x = 2; x <= 4; ++x)
                           g.setBoard(x, 1, 1);
                   },
                   {QRect(16, 10, 17, 5)}},
        // Two squares and the one between them cost less than a second rectangle.
        RegionCase{"TwoRunsInARow", 19, 6, nullptr,
                   [](Grids& g) {
                       g.setBoard(2, 1, 1);
                       g.setBoard(4, 1, 1);
                   },
                   {QRect(16, 10, 17, 5)}},
        RegionCase{"Corners", 19, 6, nullptr,
                   [](Grids& g) {
                       // Rows 0 and 19 are in bands 0 and 19 / 5 = 3, so the two squares stay
                       // apart.
                       g.setBoard(0, 0, 1);
                       g.setBoard(19, 19, 1);
                   },
                   {QRect(4, 4, 5, 5), QRect(118, 118, 5, 5)}},
        RegionCase{"RunsFarApartInARow", 99, 8, nullptr, [](Grids& g) { setRuns(g, 10); },
                   {QRect(4, 84, 23, 7), QRect(404, 84, 23, 7), QRect(780, 84, 23, 7)}},
        RegionCase{"EqualRunsInTheRowsOfABand", 99, 8, nullptr,
                   [](Grids& g) {
                       // Rows 8 to 11 are the whole of band 2, from y = 4 + 8 * 8 = 68 and 4 * 8 -
                       // 1 = 31 px high. The equal runs join downwards, gaps included, into three
                       // rectangles in place of twelve.
                       for (int y = 8; y < 12; ++y)
                           setRuns(g, y);
                   },
                   {QRect(4, 68, 23, 31), QRect(404, 68, 23, 31), QRect(780, 68, 23, 31)}},
        RegionCase{"EqualRunsInRowsNotNeighbours", 99, 8, nullptr,
                   [](Grids& g) {
                       // Both rows are in band 2, but row 9 between them is unchanged, so the runs
                       // do not join downwards: six rectangles, at y = 68 and y = 84.
                       setRuns(g, 8);
                       setRuns(g, 10);
                   },
                   {QRect(4, 68, 23, 7), QRect(404, 68, 23, 7), QRect(780, 68, 23, 7),
                    QRect(4, 84, 23, 7), QRect(404, 84, 23, 7), QRect(780, 84, 23, 7)}},
        RegionCase{"Checkerboard", 99, 2, nullptr,
                   [](Grids& g) {
                       // Odd rows start at column 1, so no two changed cells are neighbours in a
                       // row or column. The case lists no rectangles, which leaves the bounds to
                       // be tested.
                       for (int y = 0; y <= 99; ++y)
                           for (int x = y % 2; x <= 99; x += 2)
                               g.setBoard(x, y, 1);
                   }},
        RegionCase{"EveryCell", 99, 2, nullptr,
                   [](Grids& g) {
                       // 100 rows make six bands of 16 rows, each 31 px high, and a last one of 4
                       // rows, 7 px high from y = 4 + 96 * 2 = 196.
                       for (int y = 0; y <= 99; ++y)
                           for (int x = 0; x <= 99; ++x)
                               g.setBoard(x, y, 1);
                   },
                   {QRect(4, 4, 199, 31), QRect(4, 36, 199, 31), QRect(4, 68, 199, 31),
                    QRect(4, 100, 199, 31), QRect(4, 132, 199, 31), QRect(4, 164, 199, 31),
                    QRect(4, 196, 199, 7)}},
        RegionCase{"SoupGeneration", 199, 2, randomHalfLive, nextGeneration},
        RegionCase{"SoupGenerationInPartOfTheSurface", 79, 6, randomHalfLive, nextGeneration, {},
                   QRect(33, 45, 301, 203)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DrawnRegion, AnImageOfPartOfTheSurfaceDrawsOnlyThePartsOfSquaresInIt)
{
    Grids grids(19);
    grids.setBoard(2, 2, 1);
    // With the origin below, the image covers x from 18 to 27 and y from 19 to 27. Cell (3, 3) is
    // whole in it, at (22, 22) to (26, 26).
    QImage image(10, 9, QImage::Format_RGB32);
    image.fill(test::kWhite);
    const QPoint origin(18, 19);  // cuts cell (2, 2), whose square is (16, 16) to (20, 20)
    const QRegion drawn = drawBoard(grids, 6, {test::kDead, test::kDefaultLive}, image, origin);
    // Column 27 and row 27 of the surface are gap and not part of the region. Dead squares belong
    // to it too, since this is the first drawing of the board.
    EXPECT_EQ(drawn.boundingRect(), QRect(QPoint(18, 19), QPoint(26, 26)));
    EXPECT_EQ(test::firstWrongPixel(image, grids, 6, test::kDefaultLive, origin), "");
    // What drawCell returns is clipped as well: 3 by 2 px are left of the 5 by 5 square.
    EXPECT_EQ(drawCell(grids, 2, 2, 6, {test::kDead, test::kDefaultLive}, image, origin),
              QRect(QPoint(18, 19), QPoint(20, 20)));
    EXPECT_TRUE(
        drawCell(grids, 0, 0, 6, {test::kDead, test::kDefaultLive}, image, origin).isEmpty());
}

// A configuration and the layout it must lead to. The two bar fields count only when `scrolled` is
// true, as the test otherwise returns before it reads them.
struct FitCase {
    const char* name;
    QByteArray config;
    bool scrolled;
    bool horizontalBar;
    bool verticalBar;
};

class ScrollAreaTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScrollAreaTest, OnlyWhenTheWindowWouldNotFitTheScreen)
{
    // Size=84 makes a surface of 84 * 8 + 8 = 680 px a side, 95 one of 768 px, and 100 cells of 30
    // px one of 3008 px. Which of them fit depends on the screen the tests run on.
    const FitCase& c = GetParam();
    test::TestWindow w(&c.config);
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    auto* back = w.child<PictureSurface>("back");
    QScrollArea* scroll = backScroll(w);
    // Has to stop the test on failure: the lines after the early return use `scroll` without a
    // check for null.
    ASSERT_EQ(scroll != nullptr, c.scrolled);
    const QRect screen = w.window().screen()->availableGeometry();
    // The board view holds `back` or the scroll area, no more and no less.
    const QRect view = w.child<QWidget>("boardView")->geometry();
    if (!c.scrolled) {
        EXPECT_EQ(back->parentWidget(), w.child<QWidget>("boardView"));
        EXPECT_EQ(back->mapTo(w.window().centralWidget(), QPoint(0, 0)), QPoint(0, 0));
        EXPECT_EQ(view, QRect(QPoint(0, 0), back->size()));
        return;
    }
    EXPECT_EQ(view, QRect(QPoint(0, 0), scroll->size()));
    EXPECT_TRUE(screen.contains(w.window().frameGeometry()));
    EXPECT_EQ(scroll->mapTo(w.window().centralWidget(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), c.horizontalBar);
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.verticalBar);
    // The frame follows the scroll area as it follows `back`, and is whole in the window.
    auto* frame = w.child<QWidget>("fraCommand");
    EXPECT_EQ(frame->geometry().top(), scroll->height() + 4);
    EXPECT_TRUE(w.window().centralWidget()->rect().contains(frame->geometry()));
    // The window takes the largest size that fits along the side the board does not fit.
    if (c.verticalBar) {
        EXPECT_EQ(w.window().frameGeometry().height(), screen.height());
    }
    if (c.horizontalBar) {
        EXPECT_EQ(w.window().frameGeometry().width(), screen.width());
    }
    EXPECT_EQ(back->image().size(), scroll->viewport()->size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Configs, ScrollAreaTest,
    ::testing::Values(FitCase{"Default", "", false, false, false},
                      FitCase{"LargestThatFits", "Size=84\r\n", false, false, false},
                      FitCase{"TooTallOnly", "Size=95\r\n", true, false, true},
                      FitCase{"TooWideAndTall", "Size=100\r\nAreaSize=30\r\n", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ScrollArea, GoesWhenTheBoardFitsAgainAndTheLayoutIsAsBefore)
{
    // Has the default board from the start, as the measure for the window that gets there from a
    // larger one.
    test::TestWindow fitting;
    const QByteArray large = "Size=150\r\n";
    test::TestWindow w(&large);
    w.window().show();
    // Makes sure that the test begins with a scrolled board, 150 * 8 + 8 = 1208 px a side;
    // otherwise the missing scroll area later would prove nothing.
    ASSERT_TRUE(backScroll(w));
    w.state().boardMax = 59;
    w.window().init();
    EXPECT_FALSE(backScroll(w));
    auto* back = w.child<PictureSurface>("back");
    EXPECT_EQ(back->parentWidget(), w.child<QWidget>("boardView"));
    EXPECT_EQ(w.child<QWidget>("boardView")->geometry(), QRect(QPoint(0, 0), back->size()));
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->geometry(), fitting.child<PictureSurface>("back")->geometry());
    EXPECT_EQ(w.window().size(), fitting.window().size());
    EXPECT_EQ(w.child<QWidget>("fraCommand")->geometry(),
              fitting.child<QWidget>("fraCommand")->geometry());
    EXPECT_TRUE(back->image() == fitting.child<PictureSurface>("back")->image());
}

// One trigger of a zoom action, looked up by its object name in `action`. `areaSize` is the cell
// size expected after it, also where the step is refused or there is none to take.
struct ZoomCase {
    const char* name;
    QByteArray config;
    const char* action;
    int areaSize;         // afterwards
    const char* message;  // the refusal, empty when none
};

class ZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTest, StepsThroughTheDialogsCellSizes)
{
    const ZoomCase& c = GetParam();
    test::TestWindow w(&c.config);
    w.state().grids.setBoard(1, 2, 1);
    w.state().grids.setBoard(5, 5, 1);
    // The count is set in the model by hand, and lblCount goes on showing 0 until a rebuild writes
    // it. Its text thus tells further down whether a rebuild took place.
    w.state().liveCount = 2;
    w.window().displayAll();
    const int before = w.state().areaSize;
    // Has to exist before the action is triggered, to collect the message it may show.
    test::RecordingSink sink;
    w.child<QAction>(c.action)->trigger();
    EXPECT_EQ(w.state().areaSize, c.areaSize);
    if (*c.message) {
        ASSERT_EQ(sink.messages.size(), 1u);
        // 2000 cells of 16 px make 32008 px, and 17 px would make 34008. The 1927 in the refusal
        // fits the same sum: 1927 * 17 + 8 = 32767, while 1928 would give 32784.
        EXPECT_EQ(sink.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    } else {
        EXPECT_TRUE(sink.messages.empty());
    }
    auto* back = w.child<PictureSurface>("back");
    EXPECT_EQ(back->width(), boardPixelSide(w.state().boardMax, c.areaSize));
    EXPECT_EQ(w.state().grids.board(5, 5), 1);
    // Rebuilt as by the dialog's OK, which counts the live cells; else nothing happened.
    EXPECT_EQ(w.child<QLabel>("lblCount")->text(),
              c.areaSize != before ? QStringLiteral("2") : QStringLiteral("0"));
    EXPECT_EQ(test::firstWrongPixel(back->image(), w.state().grids, c.areaSize, test::kDefaultLive,
                                    back->imageOrigin()),
              "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomTest,
    ::testing::Values(
        ZoomCase{"InFromTheDefault", "", "menuZoomIn", 9, ""},
        ZoomCase{"OutFromTheDefault", "", "menuZoomOut", 7, ""},
        ZoomCase{"OutToTheSmallest", "AreaSize=3\r\n", "menuZoomOut", 2, ""},
        ZoomCase{"OutAtTheSmallest", "AreaSize=2\r\n", "menuZoomOut", 2, ""},
        ZoomCase{"InAtTheLargest", "Size=10\r\nAreaSize=30\r\n", "menuZoomIn", 30, ""},
        ZoomCase{"OutFromBeyondTheList", "Size=10\r\nAreaSize=40\r\n", "menuZoomOut", 30, ""},
        ZoomCase{"InFromBeyondTheList", "Size=10\r\nAreaSize=40\r\n", "menuZoomIn", 40, ""},
        ZoomCase{"InRefusedWhereTheBoardWouldNotFit", "Size=2000\r\nAreaSize=16\r\n",
                 "menuZoomIn", 16,
                 "一辺のマスの数が大きすぎます。\nマスの大きさが 17 のときは 1927 以下にしてください。"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Zoom, TheNewCellSizeIsSavedAtClose)
{
    test::TestWindow w;
    w.child<QAction>("menuZoomIn")->trigger();
    w.child<QAction>("menuZoomIn")->trigger();
    w.window().close();
    QFile saved(w.configPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The line end belongs to the text searched for; without it AreaSize=100 would match too.
    EXPECT_TRUE(saved.readAll().contains("AreaSize=10\r\n"));
}

TEST(Zoom, DisabledDuringARun)
{
    test::TestWindow w;
    w.child<QScrollBar>("hscSpeed")->setValue(10);
    // Under Conway's rules three cells in a line keep turning and never die out, so such a board
    // does not end the run by itself.
    w.state().grids.setBoard(1, 0, 1);
    w.state().grids.setBoard(1, 1, 1);
    w.state().grids.setBoard(1, 2, 1);
    // Both start as true, so the test fails if the timer does not fire during the run.
    bool inEnabled = true, outEnabled = true;
    // Must be set before cmdStart is clicked, as that click returns only when the run is over. The
    // run handles events meanwhile, so the timer fires inside it, reads both actions and ends the
    // run through cmdStop.
    QTimer::singleShot(50, &w.window(), [&] {
        inEnabled = w.child<QAction>("menuZoomIn")->isEnabled();
        outEnabled = w.child<QAction>("menuZoomOut")->isEnabled();
        w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(inEnabled);
    EXPECT_FALSE(outEnabled);
    EXPECT_TRUE(w.child<QAction>("menuZoomIn")->isEnabled());
    EXPECT_TRUE(w.child<QAction>("menuZoomOut")->isEnabled());
}

}  // namespace
}  // namespace zellwerk
