// SPDX-License-Identifier: GPL-3.0-or-later
// The selection in the real window: a Shift drag selects without editing while a plain drag edits,
// a click outside removes it, 全て選択 and 選択の解除, each command on the selected cells through
// its shortcut as one undo step that undo takes back exactly, cut and copy of the selection, the
// commands locked without a selection and during a run, and the turn keys on a floating paste.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "board_view.h"
#include "case_names.h"
#include "cell_value.h"
#include "picture_surface.h"
#include "qt_printers.h"
#include "ui_test_support.h"

namespace zellwerk {

void PrintTo(const CellBox& box, std::ostream* out)
{
    *out << "(" << box.x << ", " << box.y << ") " << box.width << "x" << box.height;
}

namespace {

using test::CellValue;
using test::PrintTo;

// The pixel at the middle of cell (x, y) with 8-pixel cells.
QPointF at8(int x, int y) { return QPointF(4 + x * 8 + 3, 4 + y * 8 + 3); }

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPointF at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

// A left-button drag through `path`, its first point the press and its last the release.
void drag(QWidget* target, const std::vector<QPointF>& path, Qt::KeyboardModifiers modifiers)
{
    sendMouse(target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front(),
              modifiers);
    for (std::size_t i = 1; i < path.size(); ++i)
        sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, path[i], modifiers);
    sendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back(),
              modifiers);
}

std::vector<CellValue> sorted(std::vector<CellValue> cells)
{
    std::sort(cells.begin(), cells.end(), [](const CellValue& a, const CellValue& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    return cells;
}

// The outline's widget around a box of 8-pixel cells: the gaps around its squares.
QRect outlineOf(const CellBox& box)
{
    return QRect(QPoint(3 + 8 * box.x, 3 + 8 * box.y),
                 QPoint(3 + 8 * (box.x + box.width), 3 + 8 * (box.y + box.height)));
}

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_w.window()));
        m_w.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_w.window()));
        m_back = m_w.child<PictureSurface>("back");
        m_view = m_w.child<BoardView>("boardView");
        m_outline = m_w.child<QWidget>("selectionOverlay");
        ASSERT_NE(m_outline, nullptr);
    }

    AppState& state() { return m_w.state(); }
    QAction* action(const char* name) { return m_w.child<QAction>(name); }
    void setBoard(const std::vector<CellValue>& cells)
    {
        test::setCells(state().grids, cells);
        state().liveCount = state().grids.countLive();
        m_w.window().displayAll();
    }
    std::vector<CellValue> cells() { return sorted(test::nonZeroCells(state().grids)); }
    std::string wrongPixel()
    {
        return test::firstWrongPixel(m_back->image(), state().grids, 8, test::kDefaultLive);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&m_w.window(), key, modifiers);
    }

    test::TestWindow m_w;
    test::RecordingSink m_sink;
    PictureSurface* m_back = nullptr;
    BoardView* m_view = nullptr;
    QWidget* m_outline = nullptr;
};

// The drag's rectangle runs from its first cell to the one under the pointer, either way round,
// and stops at the board's edge; no cell changes and no undo step is made. Without Shift the mouse
// edits as always: inside the selection it keeps it, a click outside removes it and edits too.
TEST_F(SelectionTest, ShiftDragSelectsAndAPlainDragEdits)
{
    setBoard({{5, 5, 1}});
    drag(m_back, {at8(12, 10), at8(10, 8), at8(8, 7)}, Qt::ShiftModifier);
    ASSERT_EQ(m_view->selection(), (CellBox{8, 7, 5, 4}));
    EXPECT_TRUE(m_outline->isVisible());
    EXPECT_EQ(m_outline->geometry(), outlineOf({8, 7, 5, 4}));
    EXPECT_EQ(cells(), (std::vector<CellValue>{{5, 5, 1}}));
    EXPECT_FALSE(action("menuUndo")->isEnabled());
    EXPECT_EQ(wrongPixel(), "");

    drag(m_back, {at8(9, 8), at8(10, 8), at8(11, 8)}, Qt::NoModifier);
    EXPECT_EQ(cells(), sorted({{5, 5, 1}, {9, 8, 1}, {10, 8, 1}, {11, 8, 1}}));
    EXPECT_EQ(m_view->selection(), (CellBox{8, 7, 5, 4}));

    drag(m_back, {at8(30, 30)}, Qt::NoModifier);
    EXPECT_EQ(m_view->selection(), std::nullopt);
    EXPECT_FALSE(m_outline->isVisible());
    EXPECT_EQ(state().grids.board(30, 30), 1);

    drag(m_back, {at8(55, 2), QPointF(1000, 1000)}, Qt::ShiftModifier);
    EXPECT_EQ(m_view->selection(), (CellBox{55, 2, 5, 58}));
    EXPECT_EQ(state().liveCount, 5);
    EXPECT_EQ(wrongPixel(), "");
}

struct CommandCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CellBox selectionAfter;
    std::vector<CellValue> after;
};

// The shape "O.2" over "3O/" ('/' the value -1) at (20, 10), a 7 below it where a quarter turn
// lands, and two cells far from it.
const std::vector<CellValue> kBoard = {{20, 10, 1},  {22, 10, 2}, {20, 11, 3}, {21, 11, 1},
                                       {22, 11, -1}, {21, 12, 7}, {40, 40, 1}, {0, 0, 4}};
const CellBox kShapeBox = {20, 10, 3, 2};

// clang-format off
const CommandCase kCommands[] = {
    {"消去 (Delete)", Qt::Key_Delete, Qt::NoModifier, kShapeBox,
     {{0, 0, 4}, {21, 12, 7}, {40, 40, 1}}},
    {"外側を消去 (Shift+Delete)", Qt::Key_Delete, Qt::ShiftModifier, kShapeBox,
     {{20, 10, 1}, {22, 10, 2}, {20, 11, 3}, {21, 11, 1}, {22, 11, -1}}},
    {"左右反転 (x)", Qt::Key_X, Qt::NoModifier, kShapeBox,
     {{0, 0, 4}, {20, 10, 2}, {22, 10, 1}, {20, 11, -1}, {21, 11, 1}, {22, 11, 3}, {21, 12, 7}, {40, 40, 1}}},
    {"上下反転 (y)", Qt::Key_Y, Qt::NoModifier, kShapeBox,
     {{0, 0, 4}, {20, 10, 3}, {21, 10, 1}, {22, 10, -1}, {20, 11, 1}, {22, 11, 2}, {21, 12, 7}, {40, 40, 1}}},
    {"時計回りに回転 (>)", Qt::Key_Greater, Qt::NoModifier, {20, 10, 2, 3},
     {{0, 0, 4}, {20, 10, 3}, {21, 10, 1}, {20, 11, 1}, {20, 12, -1}, {21, 12, 2}, {40, 40, 1}}},
    {"反時計回りに回転 (<)", Qt::Key_Less, Qt::NoModifier, {20, 10, 2, 3},
     {{0, 0, 4}, {20, 10, 2}, {21, 10, -1}, {21, 11, 1}, {20, 12, 1}, {21, 12, 3}, {40, 40, 1}}},
};
// clang-format on

class SelectionCommandTest : public SelectionTest,
                             public ::testing::WithParamInterface<CommandCase> {};

// The key changes the selected cells alone and leaves the selection on the changed rectangle; the
// counter and the generation count stay; undo brings back every cell, redo the change.
TEST_P(SelectionCommandTest, ChangesTheSelectedCellsAsOneUndoStep)
{
    const CommandCase& c = GetParam();
    setBoard(kBoard);
    m_w.setGeneration(9);
    const std::vector<Cell> before = test::everyCell(state().grids);
    drag(m_back, {at8(20, 10), at8(22, 11)}, Qt::ShiftModifier);
    ASSERT_EQ(m_view->selection(), kShapeBox);

    key(c.key, c.modifiers);

    EXPECT_EQ(cells(), sorted(c.after));
    EXPECT_EQ(m_view->selection(), c.selectionAfter);
    EXPECT_EQ(m_outline->geometry(), outlineOf(c.selectionAfter));
    EXPECT_EQ(state().liveCount, state().grids.countLive());
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QString::number(state().liveCount));
    EXPECT_EQ(state().generation, 9);
    EXPECT_EQ(wrongPixel(), "");

    action("menuUndo")->trigger();
    EXPECT_EQ(test::everyCell(state().grids), before);
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QStringLiteral("3"));
    EXPECT_EQ(wrongPixel(), "");
    EXPECT_FALSE(action("menuUndo")->isEnabled()) << "the command was one step";
    action("menuRedo")->trigger();
    EXPECT_EQ(cells(), sorted(c.after));
    EXPECT_TRUE(m_sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionCommandTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::to_string(info.index); });

// The fill draws a live or dead cell for every selected cell, a digit among them too, and
// nothing outside; undo brings back the board.
TEST_F(SelectionTest, RandomFillChangesOnlyTheSelection)
{
    setBoard(kBoard);
    const std::vector<Cell> before = test::everyCell(state().grids);
    const CellBox box{10, 5, 20, 10};
    m_view->select(box);
    action("menuRandomFill")->trigger();
    int live = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const Cell value = state().grids.board(x, y);
            const bool inBox = x >= 10 && x < 30 && y >= 5 && y < 15;
            if (inBox)
                EXPECT_TRUE(value == 0 || value == 1) << x << "," << y;
            else
                EXPECT_EQ(value, before[std::size_t(y * 60 + x)]) << x << "," << y;
            live += inBox && value == 1;
        }
    EXPECT_GT(live, 40);
    EXPECT_LT(live, 160);
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QString::number(state().grids.countLive()));
    EXPECT_EQ(wrongPixel(), "");
    action("menuUndo")->trigger();
    EXPECT_EQ(test::everyCell(state().grids), before);
}

// 全て選択 (Ctrl+A) takes the live cells' bounding box, nothing on an empty board; 選択の解除
// (Ctrl+K) removes the selection.
TEST_F(SelectionTest, SelectAllAndSelectNone)
{
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_view->selection(), std::nullopt);
    EXPECT_FALSE(m_outline->isVisible());

    setBoard({{12, 30, 1}, {40, 8, 1}, {25, 20, 1}});
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_view->selection(), (CellBox{12, 8, 29, 23}));
    EXPECT_TRUE(m_outline->isVisible());
    EXPECT_TRUE(action("menuSelectNone")->isEnabled());

    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(m_view->selection(), std::nullopt);
    EXPECT_FALSE(m_outline->isVisible());
    EXPECT_FALSE(action("menuSelectNone")->isEnabled());
}

// Copy puts the selected rectangle on the clipboard, its dead margins included; a digit outside it
// is no reason to refuse, one inside is. Cut clears the selected cells alone, as one step.
TEST_F(SelectionTest, CutAndCopyTakeTheSelection)
{
    setBoard({{11, 10, 1}, {12, 11, 1}, {10, 12, 1}, {11, 12, 1}, {12, 12, 1}, {50, 50, 3}});
    m_view->select(CellBox{9, 9, 5, 4});
    action("menuCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "#N Zellwerk\nx = 5, y = 4, rule = B3/S23:T60,60\n$2bo$3bo$b3o!\n");
    EXPECT_TRUE(m_sink.messages.empty());

    action("menuCut")->trigger();
    EXPECT_EQ(cells(), (std::vector<CellValue>{{50, 50, 3}}));
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QStringLiteral("0"));
    action("menuUndo")->trigger();
    EXPECT_EQ(cells().size(), 6u);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_view->select(CellBox{48, 48, 5, 5});
    action("menuCopy")->trigger();
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text,
              QStringLiteral("RLE に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (50, "
                             "50) は 3 です。"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// Without a selection the commands on it are greyed out; during a run every command that changes
// the board is, and a Shift drag selects nothing; removing a selection stays possible.
TEST_F(SelectionTest, CommandsWaitForASelectionAndForTheRunsEnd)
{
    const char* const onSelection[] = {"menuClearSelection", "menuClearOutside", "menuRandomFill",
                                       "menuFlipLeftRight",  "menuFlipUpDown",   "menuClockwise",
                                       "menuAnticlockwise"};
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const char* name : onSelection)
            states.push_back(action(name)->isEnabled());
        return states;
    };
    const std::vector<bool> none(std::size(onSelection), false);
    const std::vector<bool> all(std::size(onSelection), true);
    EXPECT_EQ(enabled(), none);
    EXPECT_TRUE(action("menuSelectAll")->isEnabled());
    EXPECT_FALSE(action("menuSelectNone")->isEnabled());

    setBoard({{10, 9, 1}, {10, 10, 1}, {10, 11, 1}});
    m_view->select(CellBox{8, 8, 5, 5});
    EXPECT_EQ(enabled(), all);

    std::vector<bool> during;
    bool selectAllDuring = true, selectNoneDuring = false;
    std::optional<CellBox> selectedDuring;
    QTimer::singleShot(80, &m_w.window(), [&] {
        during = enabled();
        selectAllDuring = action("menuSelectAll")->isEnabled();
        selectNoneDuring = action("menuSelectNone")->isEnabled();
        drag(m_back, {at8(30, 30), at8(35, 35)}, Qt::ShiftModifier);
        selectedDuring = m_view->selection();
        key(Qt::Key_Delete);
        m_w.child<QPushButton>("cmdStop")->click();
    });
    m_w.child<QPushButton>("cmdStart")->click();
    EXPECT_EQ(during, none);
    EXPECT_FALSE(selectAllDuring);
    EXPECT_TRUE(selectNoneDuring);
    EXPECT_EQ(selectedDuring, (CellBox{8, 8, 5, 5}));
    EXPECT_EQ(state().liveCount, 3) << "the blinker was not cleared";
    EXPECT_EQ(enabled(), all);
    EXPECT_TRUE(m_sink.messages.empty());
}

// The turn keys turn a pasted pattern where it floats, about its middle, and leave the selection's
// cells alone; the click places the turned pattern, and undo takes it away.
TEST_F(SelectionTest, TurnKeysTurnAFloatingPaste)
{
    setBoard({{2, 2, 1}, {3, 2, 1}});
    m_view->select(CellBox{2, 2, 2, 1});
    QGuiApplication::clipboard()->setText(QStringLiteral("x = 3, y = 2, rule = B3/S23\n3o$o!\n"));
    action("menuPaste")->trigger();
    sendMouse(m_back, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at8(20, 20), Qt::NoModifier);
    ASSERT_NE(m_view->heldPattern(), nullptr);
    EXPECT_EQ(m_view->heldPattern()->cells(), QRect(19, 20, 3, 2));

    key(Qt::Key_Greater);
    EXPECT_EQ(m_view->heldPattern()->cells(), QRect(20, 19, 2, 3));
    key(Qt::Key_X);
    EXPECT_EQ(cells(), sorted({{2, 2, 1}, {3, 2, 1}}));
    EXPECT_FALSE(action("menuUndo")->isEnabled());

    drag(m_back, {at8(20, 20)}, Qt::NoModifier);
    EXPECT_EQ(cells(),
              sorted({{2, 2, 1}, {3, 2, 1}, {20, 19, 1}, {21, 19, 1}, {20, 20, 1}, {20, 21, 1}}));
    action("menuUndo")->trigger();
    EXPECT_EQ(cells(), sorted({{2, 2, 1}, {3, 2, 1}}));
}

}  // namespace
}  // namespace zellwerk
