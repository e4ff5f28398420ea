// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse editing on the real board surface: cells, counts and pixels.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "cell_value.h"
#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// Plays mouse steps against the real board surface and compares the cells, the live count, the
// count label and the pixels with what each case expects. A table case first writes its starting
// cells, then takes a copy of that board and writes the expected cells over it, so a cell the case
// does not list has to stay as it was. Presses and releases go through QTest, movements as events
// sent straight to the surface. The fixture tests further down share the movement helper but keep
// the window and its widgets as members. In both, the window has to be exposed before the first
// mouse step.
enum class Act {
    Click,    // press and release of one button
    Press,    // a button goes down and stays held
    Release,  // the held button goes up
    Move,     // movement with the given buttons held
};

// For a click, press or release `buttons` has to hold exactly one button; for a movement it is the
// set held meanwhile, which may be empty or hold two. `at` is in the surface's own coordinates and
// may be fractional, negative or beyond its edges.
struct MouseStep {
    Act act;
    Qt::MouseButtons buttons;
    QPointF at;
};

using test::CellValue;

// Cases fill the fields by position, so their order matters. `liveCount` is the count in the state
// and `lblCount` the text on the label, which may differ: a press without a release on an empty
// board leaves 1 in the state and "0" on the label.
struct EditCase {
    const char* name;
    std::vector<MouseStep> steps;
    std::vector<CellValue> after;  // every other cell must be as before
    std::int32_t liveCount = 0;
    const char* lblCount = "0";
    std::vector<CellValue> before = {};
    int areaSize = 8;
    bool running = false;
};

// The pixel at the middle of cell (x, y) with 8-pixel cells.
QPointF at8(int x, int y) { return QPointF(4 + x * 8 + 3, 4 + y * 8 + 3); }

// A movement changes no button, so the event's own button is NoButton and the held ones go into
// its button state. The position stays fractional.
void sendMove(QWidget* target, Qt::MouseButtons held, QPointF at)
{
    // A held button on movement is sent directly, as Qt reports a captured drag.
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the surface has handled the movement when this returns and
    // the event can live on the stack.
    QApplication::sendEvent(target, &move);
}

// Needs a set with exactly one flag. Left and right together would give a value that names no
// button.
Qt::MouseButton single(Qt::MouseButtons buttons)
{
    return static_cast<Qt::MouseButton>(buttons.toInt());
}

// Sends no release. Size8PixelOriginIsCell0 goes this way, which is why it expects a live count of
// 1 with the label still at its default "0".
void sendPress(QWidget* target, Qt::MouseButton button, QPointF at)
{
    // Qt counts the button that goes down among those held during a press, so it is passed twice.
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void perform(QWidget* back, const MouseStep& step)
{
    // Rounded for QTest, which takes whole pixels.
    const QPoint pixel = step.at.toPoint();
    // QTest takes the point (0, 0) for "the middle of the widget", so that press goes directly.
    if (pixel.isNull() && step.act == Act::Click) {
        sendPress(back, single(step.buttons), step.at);
        return;
    }
    switch (step.act) {
    case Act::Click:
        QTest::mouseClick(back, single(step.buttons), {}, pixel);
        break;
    case Act::Press:
        QTest::mousePress(back, single(step.buttons), {}, pixel);
        break;
    case Act::Release:
        QTest::mouseRelease(back, single(step.buttons), {}, pixel);
        break;
    case Act::Move:
        // Takes the unrounded position, so 8.5 in HalfPixelRoundsToEven reaches the surface as 8.5
        // and the rounding under test is the surface's own.
        sendMove(back, step.buttons, step.at);
        break;
    }
}

class MouseEditingTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(MouseEditingTest, CellsCountsAndPixels)
{
    const EditCase& c = GetParam();
    test::TestWindow w;
    AppState& state = w.state();
    // The cell size has to be in the state before init() and the first drawing, as the clicks and
    // the pixel check below both count on it.
    state.areaSize = static_cast<std::int16_t>(c.areaSize);
    w.window().init();
    for (const CellValue& cell : c.before)
        state.grids.setBoard(cell.x, cell.y, cell.value);
    // Cells written straight into the grids bypass the running count, so it is taken again. A
    // starting cell of 2 adds nothing to it.
    state.liveCount = state.grids.countLive();
    // Draws the starting cells but leaves the count label alone: NothingDuringARun starts with one
    // live cell and still ends with "0" on the label.
    w.window().displayAll();
    // Copied after the starting cells are in and before any mouse step, so the listed cells are
    // the only differences allowed.
    Grids expected = state.grids;
    for (const CellValue& cell : c.after)
        expected.setBoard(cell.x, cell.y, cell.value);

    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    auto* back = w.child<PictureSurface>("back");
    // No run is started; the flag alone makes the surface refuse the steps. It is raised just
    // around them.
    state.running = c.running;
    for (const MouseStep& step : c.steps)
        perform(back, step);
    state.running = false;

    // boardMax is the last index, not the number of cells, hence the inclusive bounds: 0 to 59 on
    // a board of 60.
    for (int y = 0; y <= state.boardMax; ++y)
        for (int x = 0; x <= state.boardMax; ++x)
            ASSERT_EQ(state.grids.board(x, y), expected.board(x, y)) << x << ", " << y;
    EXPECT_EQ(state.liveCount, c.liveCount);
    EXPECT_EQ(w.child<QLabel>("lblCount")->text(), QString::fromLatin1(c.lblCount));
    const QImage& image = back->image();
    // An empty string means that no pixel differs. The cells are already known to be right here,
    // so a failure points at the drawing.
    EXPECT_EQ(test::firstWrongPixel(image, state.grids, c.areaSize, test::kDefaultLive), "");
}

// Typed as sets of buttons rather than single ones, so that they fit MouseStep and `kLeft |
// kRight` is one too.
constexpr Qt::MouseButtons kLeft = Qt::LeftButton;
constexpr Qt::MouseButtons kRight = Qt::RightButton;
constexpr Qt::MouseButtons kMiddle = Qt::MiddleButton;
constexpr Qt::MouseButtons kNone = Qt::NoButton;
const std::vector<CellValue> kRowFiveLive = {{0, 5, 1}, {1, 5, 1}, {2, 5, 1}, {3, 5, 1}};

// The cases of the table: {name, steps, cells after, liveCount, lblCount, cells before, ...}.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Edits, MouseEditingTest,
    ::testing::Values(
        // The count is shown when the button is let go, without a movement after the click.
        EditCase{"LeftClickOnDead", {{Act::Click, kLeft, at8(3, 2)}}, {{3, 2, 1}}, 1, "1"},
        EditCase{"PressShowsTheCountOnlyAtRelease", {{Act::Press, kLeft, at8(3, 2)}}, {{3, 2, 1}}, 1, "0"},
        EditCase{"LeftClickThenMove",
                 {{Act::Click, kLeft, at8(3, 2)}, {Act::Move, kNone, at8(9, 9)}}, {{3, 2, 1}}, 1,
                 "1"},
        EditCase{"LeftClickOnLive", {{Act::Click, kLeft, at8(3, 2)}}, {}, 1, "1", {{3, 2, 1}}},
        EditCase{"RightClickOnLive", {{Act::Click, kRight, at8(3, 2)}}, {{3, 2, 0}}, 0, "0",
                 {{3, 2, 1}}},
        EditCase{"MiddleClickOnDead", {{Act::Click, kMiddle, at8(7, 7)}}, {{7, 7, 1}}, 1, "1"},
        EditCase{"MiddleClickTwice",
                 {{Act::Click, kMiddle, at8(7, 7)}, {Act::Click, kMiddle, at8(7, 7)}}, {}, 0},
        EditCase{"RightDragAcrossRow",
                 {{Act::Press, kRight, at8(0, 5)}, {Act::Move, kRight, at8(1, 5)},
                  {Act::Move, kRight, at8(2, 5)}, {Act::Move, kRight, at8(3, 5)},
                  {Act::Release, kRight, at8(3, 5)}},
                 {{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}}, 0, "0", kRowFiveLive},
        EditCase{"LeftDragPaints",
                 {{Act::Press, kLeft, at8(0, 0)}, {Act::Move, kLeft, at8(1, 1)},
                  {Act::Move, kLeft, at8(2, 2)}, {Act::Release, kLeft, at8(2, 2)}},
                 {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, 3, "3"},
        // The middle button toggles again at every movement, even within one cell.
        EditCase{"MiddleDragTogglesEachMove",
                 {{Act::Press, kMiddle, at8(4, 4)}, {Act::Move, kMiddle, at8(4, 4)},
                  {Act::Move, kMiddle, at8(4, 4) + QPointF(1, 0)},
                  {Act::Release, kMiddle, at8(4, 4)}},
                 {{4, 4, 1}}, 1, "1"},
        EditCase{"Size8PixelOriginIsCell0", {{Act::Click, kLeft, {0, 0}}}, {{0, 0, 1}}, 1},
        EditCase{"Size4PixelColumn0Ignored", {{Act::Click, kLeft, {0, 5}}}, {}, 0, "0", {}, 4},
        EditCase{"Size4PixelColumn1IsCell0", {{Act::Click, kLeft, {1, 5}}}, {{0, 0, 1}}, 1, "1",
                 {}, 4},
        EditCase{"Size4PixelColumn3IsCell0", {{Act::Click, kLeft, {3, 5}}}, {{0, 0, 1}}, 1, "1",
                 {}, 4},
        // Halves round to even: 8.5 is pixel 8, the last of cell 0 with 5-pixel cells.
        EditCase{"HalfPixelRoundsToEven", {{Act::Move, kLeft, {8.5, 5}}}, {{0, 0, 1}}, 1, "1", {},
                 5},
        EditCase{"RightMarginClick", {{Act::Click, kLeft, {484, 100}}}, {}, 0},
        EditCase{"BottomMarginClick", {{Act::Click, kLeft, {100, 487}}}, {}, 0},
        EditCase{"DragBeyondRightAndBelow",
                 {{Act::Press, kLeft, at8(59, 58)}, {Act::Move, kLeft, {490, 470}},
                  {Act::Move, kLeft, {700, 900}}, {Act::Move, kLeft, {470, 484}},
                  {Act::Release, kLeft, {470, 484}}},
                 {{59, 58, 1}}, 1, "1"},
        EditCase{"DragThreeLeftOfBoard",
                 {{Act::Press, kLeft, at8(1, 5)}, {Act::Move, kLeft, {-3, 46}},
                  {Act::Move, kLeft, {-4, 54}}, {Act::Release, kLeft, {-4, 54}}},
                 {{1, 5, 1}, {0, 5, 1}}, 2, "2"},
        EditCase{"DragThreeAboveBoard",
                 {{Act::Press, kLeft, at8(5, 1)}, {Act::Move, kLeft, {46, -3}},
                  {Act::Move, kLeft, {54, -4}}, {Act::Release, kLeft, {54, -4}}},
                 {{5, 1, 1}, {5, 0, 1}}, 2, "2"},
        EditCase{"LeftAndRightHeldChangeNothing",
                 {{Act::Move, kLeft | kRight, at8(2, 2)}, {Act::Move, kLeft | kRight, at8(3, 3)}},
                 {}, 1, "1", {{2, 2, 1}}},
        EditCase{"NothingDuringARun",
                 {{Act::Click, kLeft, at8(3, 3)}, {Act::Click, kRight, at8(2, 2)},
                  {Act::Press, kMiddle, at8(4, 4)}, {Act::Move, kMiddle, at8(5, 5)},
                  {Act::Release, kMiddle, at8(5, 5)}, {Act::Move, kNone, at8(6, 6)}},
                 {}, 1, "0", {{2, 2, 1}}, 8, true},
        // A cell holding another value: the count follows the cells that hold 1.
        EditCase{"LeftClickOnTwo", {{Act::Click, kLeft, at8(4, 4)}}, {{4, 4, 1}}, 1, "1",
                 {{4, 4, 2}}},
        EditCase{"RightClickOnTwo", {{Act::Click, kRight, at8(4, 4)}}, {{4, 4, 0}}, 0, "0",
                 {{4, 4, 2}}},
        EditCase{"MiddleClickOnTwoStoresMinusOne", {{Act::Click, kMiddle, at8(4, 4)}},
                 {{4, 4, -1}}, 0, "0", {{4, 4, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class EditingWindowTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test sends the mouse to a
    // window that is not shown.
    void SetUp() override
    {
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    }
    // Has to stay above the two pointers, whose initialisers look the widgets up in it. The window
    // owns the widgets.
    test::TestWindow w;
    PictureSurface* back = w.child<PictureSurface>("back");
    QLabel* lblCount = w.child<QLabel>("lblCount");
};

TEST_F(EditingWindowTest, CountFollowsARightDrag)
{
    for (int x = 0; x < 6; ++x)
        w.state().grids.setBoard(x, 9, 1);
    // Set by hand, as the six cells did not come from mouse edits. The drag counts down from this
    // value.
    w.state().liveCount = 6;
    QTest::mousePress(back, Qt::RightButton, {}, at8(0, 9).toPoint());
    // The press has taken the first cell, 6 to 5. The state is checked and not the label, which a
    // press does not bring up to date.
    EXPECT_EQ(w.state().liveCount, 5);
    for (int x = 1; x < 6; ++x) {
        sendMove(back, Qt::RightButton, at8(x, 9));
        // Each movement clears one more cell and shows the count at once: "4" after x = 1, down to
        // "0" after x = 5.
        EXPECT_EQ(lblCount->text(), QString::number(5 - x));
    }
    QTest::mouseRelease(back, Qt::RightButton, {}, at8(5, 9).toPoint());
}

TEST_F(EditingWindowTest, EveryPositionOnTheBoardIsRedrawnEvenUnchanged)
{
    // A reference to the surface's own image, so the pixels set below spoil what is on show and
    // not a copy.
    QImage& image = back->image();
    // Spoil two squares; a movement without buttons over each redraws it.
    image.setPixel(at8(10, 10).toPoint(), test::kWhite);
    image.setPixel(at8(11, 10).toPoint(), test::kWhite);
    sendMove(back, Qt::NoButton, at8(10, 10));
    EXPECT_EQ(test::squareColour(image, 10, 10, 8), test::kDead);
    // The second square is still spoilt, which shows that the movement redrew the square under the
    // pointer and not the whole board.
    EXPECT_EQ(test::squareColour(image, 11, 10, 8), test::kWhite);
    QTest::mouseClick(back, Qt::LeftButton, {}, at8(12, 10).toPoint());
    QTest::mouseClick(back, Qt::LeftButton, {}, at8(12, 10).toPoint());
    // The cell is live by now, so the next left click changes no value and the repaired square can
    // only come from a redraw of an unchanged cell.
    image.setPixel(at8(12, 10).toPoint(), test::kWhite);
    QTest::mouseClick(back, Qt::LeftButton, {}, at8(12, 10).toPoint());
    EXPECT_EQ(test::squareColour(image, 12, 10, 8), test::kDefaultLive);
}

}  // namespace
}  // namespace zellwerk
