// SPDX-License-Identifier: GPL-3.0-or-later
// The board's view through the real window: 全体を表示 (of the pattern or the selection),
// 中央に移動, zoom about the pointer and about the middle of the view, the arrow keys, the wheel and
// a drag with Ctrl; none of them changes the board, the counter or the undo history, and a plain
// drag still edits. And the arithmetic that keeps a point of the board in its cell across a zoom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "board_image.h"
#include "board_view.h"
#include "cell_editing.h"
#include "picture_surface.h"
#include "ui_test_support.h"
#include "view_navigation.h"

namespace zellwerk {
namespace {

// A shown window on `config` with live cells, and what the view shows of it.
class ViewWindow {
public:
    ViewWindow(QByteArray config, const std::vector<QPoint>& live)
        : m_config(std::move(config)), m_w(&m_config)
    {
        for (const QPoint& cell : live)
            m_w.state().grids.setBoard(cell.x(), cell.y(), 1);
        m_w.state().liveCount = std::int32_t(live.size());
        m_w.window().showLiveCount(m_w.state().liveCount);
        m_w.window().displayAll();
        m_w.window().show();
        m_w.window().activateWindow();
    }

    test::TestWindow& w() { return m_w; }
    BoardView* view() { return m_w.child<BoardView>("boardView"); }
    PictureSurface* back() { return m_w.child<PictureSurface>("back"); }
    QScrollArea* scroll()
    {
        auto* area = m_w.child<QScrollArea>("backScroll");
        return area && area->isVisible() ? area : nullptr;
    }
    QPoint scrolled()
    {
        auto* area = m_w.child<QScrollArea>("backScroll");
        return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    }
    void scrollTo(QPoint at)
    {
        scroll()->horizontalScrollBar()->setValue(at.x());
        scroll()->verticalScrollBar()->setValue(at.y());
    }
    int areaSize() { return m_w.state().areaSize; }
    // The cell shown at a point of the view (its own coordinates), or at the view's middle.
    std::optional<QPoint> cellAtView(QPoint viewPosition)
    {
        return view()->cellAt(back()->mapFrom(view(), QPointF(viewPosition)));
    }
    QPoint viewMiddle()
    {
        const QSize shown = scroll() ? scroll()->viewport()->size() : back()->size();
        return QPoint(shown.width() / 2, shown.height() / 2);
    }
    // Whether the view shows the whole square of cell (x, y).
    bool showsCell(QPoint cell)
    {
        const int s = areaSize();
        const QRect square(4 + cell.x() * s, 4 + cell.y() * s, s - 1, s - 1);
        const QRect shown(back()->mapFrom(view(), QPoint(0, 0)),
                          scroll() ? scroll()->viewport()->size() : back()->size());
        return shown.contains(square);
    }
    void trigger(const char* name)
    {
        if (QAction* action = m_w.child<QAction>(name))
            action->trigger();
        else
            ADD_FAILURE() << "no action " << name;
    }

    // What none of the view's commands may change.
    struct Kept {
        BoardImage cells;
        QString liveCount;
        QString generation;
        bool undo = false;
        bool redo = false;
        bool operator==(const Kept&) const = default;
    };
    Kept kept()
    {
        return {captureBoard(m_w.state().grids), m_w.child<QLabel>("lblCount")->text(),
                m_w.child<QLabel>("lblGen")->text(), m_w.child<QAction>("menuUndo")->isEnabled(),
                m_w.child<QAction>("menuRedo")->isEnabled()};
    }

private:
    QByteArray m_config;
    test::TestWindow m_w;
};

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers, QPoint globalPosition)
{
    const QPointF local = target->mapFromGlobal(QPointF(globalPosition));
    QMouseEvent event(type, local, QPointF(globalPosition), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

void sendWheel(QWidget* target, QPoint globalPosition, int turn, Qt::KeyboardModifiers modifiers)
{
    const QPointF local = target->mapFromGlobal(QPointF(globalPosition));
    QWheelEvent event(local, QPointF(globalPosition), QPoint(), QPoint(0, turn), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // As from the window system: an event the widget ignores goes on to its parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(target, &event);
}

// A point of the board kept across a change of cell size stays in its cell, wherever in the cell
// (the gap included) it was taken.
TEST(CellPoint, StaysInItsCellAtEverySize)
{
    for (int from = 2; from <= 30; ++from) {
        for (int pixel = 4 + 7 * from; pixel < 4 + 8 * from; ++pixel) {
            const QPointF point = cellPointOfPixel(QPoint(pixel, pixel), from);
            for (int to = 2; to <= 30; ++to) {
                const QPoint there = pixelOfCellPoint(point, to);
                ASSERT_EQ(cellAtPixel(there.x(), there.y(), to, 99), QPoint(7, 7))
                    << "pixel " << pixel << " from " << from << " to " << to;
            }
        }
    }
}

const std::vector<QPoint> kGliderInTheFarCorner = {
    {1021, 1019}, {1022, 1020}, {1020, 1021}, {1021, 1021}, {1022, 1021}};

struct ShowWholeCase {
    const char* name;
    QByteArray config;
    std::vector<QPoint> live;
    int areaSize;  // chosen
    // The cell at the view's middle; none where the whole board is shown or the scroll bars stop
    // at their end before the pattern's middle reaches it.
    std::optional<QPoint> middleCell;
    // Selected before 全体を表示, which then shows the selection rather than the pattern.
    std::optional<CellBox> selection = std::nullopt;
};

class ShowWholeTest : public ::testing::TestWithParam<ShowWholeCase> {};

TEST_P(ShowWholeTest, ShowsThePatternWholeAtTheLargestSizeThatFits)
{
    const ShowWholeCase& c = GetParam();
    ViewWindow v(c.config, c.live);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.w().window()));
    std::vector<QPoint> shown = c.live;
    if (c.selection) {
        v.view()->select(*c.selection);
        const CellBox& box = *c.selection;
        shown = {{box.x, box.y}, {box.x + box.width - 1, box.y + box.height - 1}};
    }
    const ViewWindow::Kept before = v.kept();
    test::RecordingSink sink;
    v.trigger("menuShowWhole");
    EXPECT_EQ(v.areaSize(), c.areaSize);
    for (const QPoint& cell : shown)
        EXPECT_TRUE(v.showsCell(cell)) << cell.x() << "," << cell.y();
    EXPECT_EQ(v.view()->selection(), c.selection);
    if (c.middleCell) {
        ASSERT_TRUE(v.scroll());
        EXPECT_EQ(v.cellAtView(v.viewMiddle()), c.middleCell);
    }
    EXPECT_EQ(v.kept(), before);
    EXPECT_TRUE(sink.messages.empty());
}

// The offscreen screen is 800 × 600 pixels: a box of 300 × 200 cells shows whole at 2 pixels only;
// 2000 cells fit 16-bit pixels at 16 pixels at most.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Patterns, ShowWholeTest,
    ::testing::Values(
        ShowWholeCase{"GliderInTheMiddleOf1024", "Size=1024\r\n",
                      {{501, 499}, {502, 500}, {500, 501}, {501, 501}, {502, 501}}, 30,
                      QPoint(501, 500)},
        ShowWholeCase{"GliderInTheFarCornerOf1024", "Size=1024\r\n", kGliderInTheFarCorner, 30,
                      std::nullopt},
        ShowWholeCase{"LargestSizeTheBoardFitsSixteenBitsAt", "Size=2000\r\n",
                      {{990, 995}, {999, 999}}, 16, QPoint(995, 997)},
        ShowWholeCase{"LimitedByTheView", "Size=1024\r\nAreaSize=20\r\n",
                      {{100, 100}, {399, 299}}, 2, QPoint(250, 200)},
        ShowWholeCase{"TheSelectionRatherThanThePattern", "Size=1024\r\n",
                      {{501, 499}, {502, 500}, {500, 501}, {501, 501}, {502, 501}}, 2,
                      QPoint(250, 200), CellBox{100, 100, 300, 200}},
        ShowWholeCase{"SmallBoardShownWhole", "Size=10\r\n", {{9, 9}}, 30, std::nullopt},
        ShowWholeCase{"EmptyBoardUnchanged", "Size=1024\r\n", {}, 8, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The glider's middle cannot reach the view's middle: the scroll bars stop at their ends.
TEST(ShowWhole, ScrollPositionOnAFarCornerOf1024)
{
    ViewWindow v("Size=1024\r\n", kGliderInTheFarCorner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w().window()));
    QTest::keyClick(&v.w().window(), Qt::Key_F);
    ASSERT_EQ(v.areaSize(), 30);
    ASSERT_TRUE(v.scroll());
    const QSize view = v.scroll()->viewport()->size();
    EXPECT_EQ(v.scrolled(), QPoint(30728 - view.width(), 30728 - view.height()));
}

TEST(ShowWhole, DisabledDuringARun)
{
    ViewWindow v("", {{1, 0}, {1, 1}, {1, 2}});
    v.w().child<QScrollBar>("hscSpeed")->setValue(10);
    bool enabled = true;
    QTimer::singleShot(50, &v.w().window(), [&] {
        enabled = v.w().child<QAction>("menuShowWhole")->isEnabled();
        v.trigger("menuShowWhole");
        v.w().child<QPushButton>("cmdStop")->click();
    });
    v.w().child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(v.areaSize(), 8);
    EXPECT_TRUE(v.w().child<QAction>("menuShowWhole")->isEnabled());
}

struct CentreCase {
    const char* name;
    QByteArray config;
    std::vector<QPoint> live;
    bool moves;  // the view scrolls
    std::optional<QPoint>
        middleCell;  // the cell at the view's middle, where it can be the pattern's
};

class CentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentreTest, ScrollsThePatternsMiddleToTheViewsMiddle)
{
    const CentreCase& c = GetParam();
    ViewWindow v(c.config, c.live);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w().window()));
    const ViewWindow::Kept before = v.kept();
    const QRect backBefore = v.back()->geometry();
    QTest::keyClick(&v.w().window(), Qt::Key_M);
    EXPECT_EQ(v.areaSize(), 8);
    EXPECT_EQ(v.back()->geometry() != backBefore, c.moves);
    for (const QPoint& cell : c.live)
        EXPECT_TRUE(v.showsCell(cell)) << cell.x() << "," << cell.y();
    if (c.middleCell) {
        EXPECT_EQ(v.cellAtView(v.viewMiddle()), c.middleCell);
    }
    EXPECT_EQ(v.kept(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Patterns, CentreTest,
    ::testing::Values(
        CentreCase{"PatternInTheMiddleOf1024", "Size=1024\r\n", {{500, 600}, {540, 610}}, true,
                   QPoint(520, 605)},
        CentreCase{"GliderInTheFarCornerOf1024", "Size=1024\r\n", kGliderInTheFarCorner, true,
                   std::nullopt},
        CentreCase{"WholeBoardShown", "", {{50, 50}}, false, std::nullopt},
        CentreCase{"EmptyBoard", "Size=1024\r\n", {}, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A 1024 board scrolled to its middle, so that no scroll bar stops at an end.
class ScrolledBoardTest : public ::testing::Test {
protected:
    ScrolledBoardTest()
    {
        ready = QTest::qWaitForWindowActive(&v.w().window()) && v.scroll();
        if (ready)
            v.scrollTo(QPoint(3000, 2000));
    }
    QPoint global(QPoint viewPosition) { return v.view()->mapToGlobal(viewPosition); }

    ViewWindow v{"Size=1024\r\n", {{400, 300}, {401, 300}}};
    bool ready = false;
};

struct ZoomAboutCase {
    const char* name;
    int turn;      // eighths of a degree, one event
    QPoint at;     // the pointer in the view
    int areaSize;  // afterwards
};

class ZoomAtPointerTest : public ScrolledBoardTest,
                          public ::testing::WithParamInterface<ZoomAboutCase> {};

TEST_P(ZoomAtPointerTest, TheCellUnderThePointerStaysUnderIt)
{
    ASSERT_TRUE(ready);
    const ZoomAboutCase& c = GetParam();
    const ViewWindow::Kept before = v.kept();
    const QPoint pointer = global(c.at);
    const std::optional<QPoint> cell = v.cellAtView(c.at);
    sendWheel(v.back(), pointer, c.turn, Qt::ControlModifier);
    EXPECT_EQ(v.areaSize(), c.areaSize);
    EXPECT_EQ(v.cellAtView(v.view()->mapFromGlobal(pointer)), cell);
    EXPECT_EQ(v.kept(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Turns, ZoomAtPointerTest,
    ::testing::Values(ZoomAboutCase{"In", 120, {37, 51}, 9},
                      ZoomAboutCase{"Out", -120, {300, 200}, 7},
                      ZoomAboutCase{"InNearTheViewsCorner", 120, {2, 3}, 9},
                      ZoomAboutCase{"TwoNotchesAtOnce", 240, {150, 90}, 10},
                      ZoomAboutCase{"LessThanANotch", 60, {100, 100}, 8}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ZoomAtPointer, StopsWithoutAWordWhereTheBoardWouldNotFit)
{
    ViewWindow v("Size=2000\r\nAreaSize=16\r\n", {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.w().window()));
    test::RecordingSink sink;
    sendWheel(v.back(), v.view()->mapToGlobal(QPoint(40, 40)), 120, Qt::ControlModifier);
    EXPECT_EQ(v.areaSize(), 16);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ScrolledBoardTest, WheelWithoutCtrlScrollsTheView)
{
    ASSERT_TRUE(ready);
    const QPoint before = v.scrolled();
    sendWheel(v.back(), global(QPoint(100, 100)), -120, Qt::NoModifier);
    EXPECT_EQ(v.areaSize(), 8);
    EXPECT_EQ(v.scrolled().x(), before.x());
    EXPECT_GT(v.scrolled().y(), before.y());
}

class ZoomKeepsTheMiddleTest : public ScrolledBoardTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(ZoomKeepsTheMiddleTest, TheCellAtTheViewsMiddleStaysThere)
{
    ASSERT_TRUE(ready);
    const std::optional<QPoint> middle = v.cellAtView(v.viewMiddle());
    v.trigger(GetParam());
    EXPECT_NE(v.areaSize(), 8);
    EXPECT_EQ(v.cellAtView(v.viewMiddle()), middle);
}

INSTANTIATE_TEST_SUITE_P(Menu, ZoomKeepsTheMiddleTest,
                         ::testing::Values("menuZoomIn", "menuZoomOut"),
                         [](const auto& info) { return std::string(info.param); });

// From a board shown whole into the scroll area: the board's middle comes to the view's middle.
TEST(ZoomKeepsTheMiddle, FromAWholeBoardIntoTheScrollArea)
{
    ViewWindow v("Size=41\r\n", {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v.w().window()));
    ASSERT_FALSE(v.scroll());
    for (int i = 0; i < 10 && !v.scroll(); ++i)
        v.trigger("menuZoomIn");
    ASSERT_TRUE(v.scroll());
    EXPECT_EQ(v.cellAtView(v.viewMiddle()), QPoint(20, 20));
}

struct ArrowCase {
    const char* name;
    Qt::Key key;
    QPoint direction;
};

class ArrowKeyTest : public ScrolledBoardTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, MovesTheScrollBarsOneStep)
{
    ASSERT_TRUE(ready);
    const ViewWindow::Kept before = v.kept();
    const QPoint start = v.scrolled();
    auto* focused = v.w().child<QPushButton>("cmdStart");
    focused->setFocus();
    QTest::keyClick(focused, GetParam().key);
    const QPoint step(v.scroll()->horizontalScrollBar()->singleStep(),
                      v.scroll()->verticalScrollBar()->singleStep());
    const QPoint d = GetParam().direction;
    EXPECT_EQ(v.scrolled(), start + QPoint(d.x() * step.x(), d.y() * step.y()));
    EXPECT_EQ(v.kept(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    ::testing::Values(ArrowCase{"Left", Qt::Key_Left, {-1, 0}},
                      ArrowCase{"Right", Qt::Key_Right, {1, 0}},
                      ArrowCase{"Up", Qt::Key_Up, {0, -1}},
                      ArrowCase{"Down", Qt::Key_Down, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Shown whole, the board leaves the arrow keys to the buttons, which move the focus with them.
TEST(ArrowKeys, MoveTheFocusAmongTheButtonsWhenTheBoardDoesNotScroll)
{
    ViewWindow v("", {});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w().window()));
    ASSERT_FALSE(v.scroll());
    auto* start = v.w().child<QPushButton>("cmdStart");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), v.w().child<QPushButton>("cmdClear"));
}

// Shown whole, the board has nothing to pan: a click with Ctrl edits as any click does.
TEST(CtrlClick, EditsWhenTheBoardDoesNotScroll)
{
    ViewWindow v("", {});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w().window()));
    ASSERT_FALSE(v.scroll());
    const QPoint at =
        v.back()->mapToGlobal(QPoint(4 + 5 * v.areaSize() + 1, 4 + 7 * v.areaSize() + 1));
    sendMouse(v.back(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier, at);
    sendMouse(v.back(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier, at);
    EXPECT_EQ(v.w().state().grids.board(5, 7), 1);
}

struct DragCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool pans;
};

class DragTest : public ScrolledBoardTest, public ::testing::WithParamInterface<DragCase> {};

// A drag from one cell 40 pixels left and 24 up: with Ctrl the board follows the pointer (the view
// scrolls 40 right and 24 down) and no cell changes; without, it edits the cells it passes.
TEST_P(DragTest, CtrlPansAPlainDragEdits)
{
    ASSERT_TRUE(ready);
    const DragCase& c = GetParam();
    const BoardImage cellsBefore = captureBoard(v.w().state().grids);
    const QPoint start = v.scrolled();
    const QPoint from = global(QPoint(204, 204));
    const QPoint to = from - QPoint(40, 24);
    const std::optional<QPoint> pressedCell = v.cellAtView(QPoint(204, 204));
    sendMouse(v.back(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, c.modifiers,
              from);
    sendMouse(v.back(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, c.modifiers,
              from - QPoint(20, 12));
    sendMouse(v.back(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, c.modifiers, to);
    sendMouse(v.back(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, c.modifiers, to);
    if (c.pans) {
        EXPECT_EQ(v.scrolled(), start + QPoint(40, 24));
        EXPECT_EQ(captureBoard(v.w().state().grids), cellsBefore);
        EXPECT_FALSE(v.w().child<QAction>("menuUndo")->isEnabled());
        EXPECT_EQ(v.cellAtView(v.view()->mapFromGlobal(to)), pressedCell)
            << "the cell pressed stays under the pointer";
    } else {
        EXPECT_EQ(v.scrolled(), start);
        ASSERT_TRUE(pressedCell);
        EXPECT_EQ(v.w().state().grids.board(pressedCell->x(), pressedCell->y()), 1);
        EXPECT_TRUE(v.w().child<QAction>("menuUndo")->isEnabled());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modifiers, DragTest,
    ::testing::Values(DragCase{"Ctrl", Qt::ControlModifier, true},
                      DragCase{"None", Qt::NoModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
