// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo, one generation and back to the start in the real window: the board, its size,
// the counters and the pixels after each command kind, and the refusals during a run.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "board_image.h"
#include "case_names.h"
#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

using test::PrintTo;

// What undo must bring back: the cells, the board and cell size, the counters.
struct Shown {
    // Holds the cells packed, so a whole board can be kept and compared cheaply for each of many
    // steps.
    BoardImage cells;
    int side = 0;
    int areaSize = 0;
    // Read from the label, while the live count below comes from the state. The text of the count
    // label is not part of this and is checked separately where it matters.
    std::string generation;
    std::int32_t liveCount = 0;
    // Compares all the members, so a member added later takes part in the undo checks without
    // further work.
    bool operator==(const Shown&) const = default;
};

// Found by GoogleTest through the namespace of Shown when a comparison fails. It gives the size of
// the cell data and not the cells, so two boards that differ in cells alone can print the same
// text.
void PrintTo(const Shown& s, std::ostream* out)
{
    *out << s.side << " cells of " << s.areaSize << " px, generation " << s.generation << ", "
         << s.liveCount << " live, " << s.cells.ones.size() << " bytes of cells";
}

// Answers the next modal dialog once it shows, from inside its own event loop, and again while it
// stays open (a file dialog still loading its folder may ignore the first answer).
void whenModal(std::function<void(QWidget*)> answer)
{
    // On the heap, because this function returns before the dialog opens and the timer has to
    // outlive the call.
    auto* poll = new QTimer;
    // Shared, as the lambda holds its captures by value and the flag has to last from one tick to
    // the next.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            *answered = true;
            // The answer runs from the dialog's event loop rather than from this tick. An earlier
            // answer may have closed or destroyed the dialog by then, so it is looked at again
            // before the call.
            QTimer::singleShot(0, modal, [answer, target = QPointer<QWidget>(modal)] {
                if (target && target->isVisible())
                    answer(target);
            });
        } else if (*answered) {
            // Reached once a dialog was seen and has gone. Until one appears the timer keeps
            // waiting, so a slow dialog is still answered.
            poll->stop();
            // The timer is inside its own signal here, so it may not be deleted directly.
            poll->deleteLater();
        }
    });
    // Has to be running before the command that opens the dialog, since that command does not
    // return until the dialog is closed.
    poll->start(10);
}

// The members are public because the commands in the table are plain functions outside the class
// and reach them through a reference.
class HistoryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        w.child<QScrollBar>("hscSpeed")->setValue(10);
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    }

    QAction* action(const char* name) { return w.child<QAction>(name); }
    void trigger(const char* name) { action(name)->trigger(); }
    void click(const char* button) { w.child<QPushButton>(button)->click(); }
    // Adds live cells to those already there. It writes past the window's commands and so leaves
    // nothing to undo, which lets a test say that one command is one step.
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        // Writing to the grids does not touch the running count.
        w.state().liveCount = w.state().grids.countLive();
        // Without this the image would still show the old cells and a later pixel check would
        // fail.
        w.window().displayAll();
    }
    Shown shown()
    {
        return {captureBoard(w.state().grids), w.state().grids.side(), w.state().areaSize,
                gen().toStdString(), w.state().liveCount};
    }
    QString gen() { return w.child<QLabel>("lblGen")->text(); }
    QString count() { return w.child<QLabel>("lblCount")->text(); }
    // Empty when the surface is right. The size is checked first: side times cell size plus 8, so
    // 488 for 60 cells of 8 pixels, and 208 for the 20 cells of 10 pixels that the settings case
    // chooses.
    std::string wrongPixel()
    {
        auto* back = w.child<PictureSurface>("back");
        if (back->size() != QSize(w.state().grids.side() * w.state().areaSize + 8,
                                  w.state().grids.side() * w.state().areaSize + 8))
            return "the board surface has the wrong size";
        return test::firstWrongPixel(back->image(), w.state().grids, w.state().areaSize,
                                     test::kDefaultLive);
    }
    // The pixel inside a cell, for 8-pixel cells alone. Cell (11, 12) gives 4 + 88 + 3 = 95 and 4
    // + 96 + 3 = 103. After a change of cell size the result would hit another cell.
    QPoint at(int x, int y) { return QPoint(4 + x * 8 + 3, 4 + y * 8 + 3); }
    // Presses on the first cell, moves over the others and lets go on the last, all as one mouse
    // edit. A list of one cell is a click. The list may not be empty.
    void drag(Qt::MouseButton button, std::initializer_list<QPoint> cells)
    {
        auto* back = w.child<PictureSurface>("back");
        QPoint last;
        for (QPoint cell : cells) {
            last = at(cell.x(), cell.y());
            // The first cell is recognised by its value and not by its place, so a path may not
            // come back to the cell it started from.
            if (cell == *cells.begin()) {
                QTest::mousePress(back, button, {}, last);
                continue;
            }
            QMouseEvent move(QEvent::MouseMove, QPointF(last), back->mapToGlobal(QPointF(last)),
                             Qt::NoButton, button, Qt::NoModifier);
            // Sent directly with the button held, so the surface sees a drag.
            QApplication::sendEvent(back, &move);
        }
        QTest::mouseRelease(back, button, {}, last);
    }
    // Runs until the run ends by itself, or stops it after a few generations.
    void runThenStop()
    {
        // Set up before the start, because the click on cmdStart does not return until the run is
        // over; the timer fires from the events handled during the run.
        QTimer::singleShot(100, &w.window(), [this] { click("cmdStop"); });
        click("cmdStart");
    }

    test::TestWindow w;
    QTemporaryDir dir;
};

// The cells of one glider heading down and right. Four generations bring the same shape back one
// cell further in both directions.
const std::initializer_list<QPoint> kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

// Plain function pointers, so the lambdas in the table may capture nothing and get all they need
// from the fixture passed in.
struct CommandCase {
    const char* name;
    void (*command)(HistoryTest& t);
    void (*prepare)(HistoryTest& t) = nullptr;  // before the state undo goes back to
};

class UndoCommandTest : public HistoryTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(UndoCommandTest, UndoBringsBackTheBoardAndRedoTheCommandsResult)
{
    set(kGlider);
    // Not zero, so a command or an undo that loses the counter shows up in the comparison.
    w.setGeneration(17);
    if (GetParam().prepare)
        GetParam().prepare(*this);
    // Taken after the preparation, so undoing the command has to lead here and not to the board
    // before the preparation.
    const Shown before = shown();

    GetParam().command(*this);
    const Shown after = shown();
    // If the command left everything as it was, the undo checks below would pass without proving
    // anything.
    ASSERT_NE(after, before) << "the command changed nothing";
    ASSERT_TRUE(action("menuUndo")->isEnabled());
    EXPECT_FALSE(action("menuRedo")->isEnabled());

    trigger("menuUndo");
    EXPECT_EQ(shown(), before);
    // The label is compared with the state's count, as a label that was not refreshed would not
    // show in the comparison above.
    EXPECT_EQ(count(), QString::number(before.liveCount)) << "the count is shown afresh";
    EXPECT_EQ(wrongPixel(), "");
    // A preparation makes steps of its own, which are still there to undo after the command's step
    // is gone.
    if (!GetParam().prepare) {
        EXPECT_FALSE(action("menuUndo")->isEnabled()) << "one command is one step";
    }
    EXPECT_TRUE(action("menuRedo")->isEnabled());

    trigger("menuRedo");
    // Redo brings back the stored result and does not carry the command out again: after Random
    // the very same cells have to return, and after a run the same generation.
    EXPECT_EQ(shown(), after);
    EXPECT_EQ(count(), QString::number(after.liveCount));
    EXPECT_EQ(wrongPixel(), "");
    // A second undo shows that the redo itself kept a way back.
    trigger("menuUndo");
    EXPECT_EQ(shown(), before);
}

// Needs an editable combo box, as others have no line edit.
void typeInto(QComboBox* combo, const QString& text)
{
    // With the old text selected, the first key replaces it; otherwise the new digits would be
    // added to the old ones.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoCommandTest,
    ::testing::Values(
        CommandCase{"LeftDrag", [](HistoryTest& t) {
                        // Four cells in one press have to come back with a single undo.
                        t.drag(Qt::LeftButton,
                                                              {{1, 1}, {2, 1}, {3, 1}, {3, 2}});
                    }},
        CommandCase{"MiddleClick",
                    [](HistoryTest& t) { t.drag(Qt::MiddleButton, {{11, 12}}); }},
        CommandCase{"Clear", [](HistoryTest& t) { t.click("cmdClear"); }},
        CommandCase{"Random", [](HistoryTest& t) { t.click("cmdRandom"); }},
        CommandCase{"Invert", [](HistoryTest& t) { t.click("cmdHanten"); }},
        CommandCase{"OpenResizing",
                    [](HistoryTest& t) {
                        HistoryTest& u = t;
                        const QString path = u.dir.filePath(QStringLiteral("small.life"));
                        QFile file(path);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        // After the heading comes the side of the board, 5, then a row of five
                        // digits for each line. The last row ends in a 2, not in 0 or 1, and has
                        // no line end.
                        file.write("Zellwerk Ver.0.26\r\n5\r\n01000\r\n00100\r\n11100\r\n00000\r\n00002");
                        // Closed before the dialog opens, so that the whole text is on disk when
                        // the command reads it.
                        file.close();
                        // Lets the board take its side from the file, so that undo has to restore
                        // the old size along with the cells.
                        u.w.state().autoChangeSize = 1;
                        // The path is captured by value, so the answer has its own copy when the
                        // timer calls it.
                        whenModal([path](QWidget* modal) {
                            auto* dialog = qobject_cast<QFileDialog*>(modal);
                            ASSERT_TRUE(dialog);
                            // The name typed, as a folder still loading cannot undo it.
                            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                            ASSERT_TRUE(name);
                            name->setText(path);
                            // QFileDialog keeps accept() protected while QDialog has it public.
                            // The call is virtual, so it still ends up in the file dialog.
                            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept
                        });
                        u.trigger("menuOpen");
                        // Checked here because any change at all would satisfy the test's own
                        // comparison, even one that kept the old size.
                        EXPECT_EQ(u.w.state().grids.side(), 5);
                    }},
        CommandCase{"SettingsOkResizing",
                    [](HistoryTest& t) {
                        HistoryTest& u = t;
                        // Changes the number of cells and their size in one dialog, so a single
                        // undo has to go from 20 cells of 10 pixels back to 60 of 8.
                        whenModal([](QWidget* dialog) {
                            auto* cells = dialog->findChild<QComboBox*>(QStringLiteral("cmbSize"));
                            auto* pitch = dialog->findChild<QComboBox*>(QStringLiteral("cmbAreaSize"));
                            ASSERT_TRUE(cells && pitch);
                            typeInto(cells, QStringLiteral("20"));
                            // findText gives -1 for a missing entry, which would select nothing;
                            // the check of the cell size after the command would then fail.
                            pitch->setCurrentIndex(pitch->findText(QStringLiteral("10")));
                            dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                        });
                        u.trigger("menuCustom");
                        EXPECT_EQ(u.w.state().grids.side(), 20);
                        EXPECT_EQ(u.w.state().areaSize, 10);
                    }},
        CommandCase{"OneGeneration", [](HistoryTest& t) { t.trigger("menuStep"); }},
        CommandCase{"Run", [](HistoryTest& t) { t.runThenStop(); }},
        CommandCase{"BackToStart", [](HistoryTest& t) { t.trigger("menuBackToStart"); },
                    [](HistoryTest& t) {
                        // Gives the command a start to go back to. The counter goes from 17 to 19,
                        // the command sets it to 0, and undo has to show 19 again.
                        t.trigger("menuStep");
                        t.trigger("menuStep");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HistoryTest, NewCommandForgetsWhatCouldBeRedone)
{
    set(kGlider);
    click("cmdHanten");
    trigger("menuUndo");
    ASSERT_TRUE(action("menuRedo")->isEnabled());
    // The undo above left one step to redo. This click is a new command, and it has to drop that
    // step.
    drag(Qt::LeftButton, {{0, 0}});
    EXPECT_FALSE(action("menuRedo")->isEnabled());
}

TEST_F(HistoryTest, HundredsOfStepsUndoneInOrder)
{
    constexpr int kClicks = 150;
    std::vector<Shown> before;
    for (int i = 0; i < kClicks; ++i) {
        before.push_back(shown());
        // Inverts the board at i = 49, 99 and 149, so commands on the whole board lie between the
        // single-cell edits. The other clicks each toggle a different cell: i = 61 is cell (1, 1).
        if (i % 50 == 49)
            click("cmdHanten");
        else
            drag(Qt::MiddleButton, {{i % 60, i / 60}});  // a toggle always changes the cell
    }
    for (int i = kClicks - 1; i >= 0; --i) {
        ASSERT_TRUE(action("menuUndo")->isEnabled()) << "step " << i;
        trigger("menuUndo");
        // Stops at the first mismatch, since the steps before it in time would then most likely
        // differ too and bury the useful message.
        ASSERT_EQ(shown(), before[std::size_t(i)]) << "step " << i;
    }
    EXPECT_FALSE(action("menuUndo")->isEnabled());
    // The board began empty, so a live cell here would mean that some edit was not taken back.
    EXPECT_EQ(w.state().grids.countLive(), 0);
    EXPECT_EQ(wrongPixel(), "");
}

TEST_F(HistoryTest, OneGenerationCountsAndNeverEndsARun)
{
    // A block stays (nothing changes) and a lone cell dies (nothing is left): both end a run,
    // neither ends anything here.
    set({{3, 3}, {4, 3}, {3, 4}, {4, 4}, {30, 30}});
    w.setGeneration(41);
    trigger("menuStep");
    // The counter goes on from 41 although no run took place. The count falls from 5 to 4 as the
    // lone cell dies.
    EXPECT_EQ(gen(), QStringLiteral("42"));
    EXPECT_EQ(count(), QStringLiteral("4"));
    EXPECT_EQ(w.state().liveCount, 4);
    EXPECT_EQ(w.state().grids.board(30, 30), 0);
    EXPECT_EQ(wrongPixel(), "");
    // The block alone stays as it is, so this generation changes no cell, yet it has to be
    // counted.
    trigger("menuStep");
    EXPECT_EQ(gen(), QStringLiteral("43"));
    EXPECT_EQ(w.state().grids.countLive(), 4);
    EXPECT_FALSE(w.state().running);
    // The buttons are as they are with no run going on: Start can be pressed and Stop cannot.
    EXPECT_TRUE(w.child<QPushButton>("cmdStart")->isEnabled());
    EXPECT_FALSE(w.child<QPushButton>("cmdStop")->isEnabled());
    EXPECT_TRUE(action("menuStep")->isEnabled());
}

TEST_F(HistoryTest, OneGenerationMovesAGliderAsARunDoes)
{
    set(kGlider);
    for (int i = 0; i < 4; ++i)
        trigger("menuStep");
    // After four generations a glider is itself again, one cell down and right.
    test::TestWindow reference;
    // A second window serves as a plain board for the expected cells. It is not drawn, as just the
    // cells are compared.
    for (QPoint p : kGlider)
        reference.state().grids.setBoard(p.x() + 1, p.y() + 1, 1);
    EXPECT_EQ(captureBoard(w.state().grids), captureBoard(reference.state().grids));
    EXPECT_EQ(gen(), QStringLiteral("4"));
}

TEST_F(HistoryTest, BackToStartBringsBackTheRunsFirstBoardAndGenerationZero)
{
    EXPECT_FALSE(action("menuBackToStart")->isEnabled()) << "no run yet";
    set(kGlider);
    const BoardImage start = captureBoard(w.state().grids);
    runThenStop();
    ASSERT_GT(gen().toInt(), 1);
    // A glider has moved on after a few generations. Had the board not changed, the comparison
    // after going back would prove nothing.
    ASSERT_NE(captureBoard(w.state().grids), start);
    ASSERT_TRUE(action("menuBackToStart")->isEnabled());
    trigger("menuBackToStart");
    EXPECT_EQ(captureBoard(w.state().grids), start);
    EXPECT_EQ(gen(), QStringLiteral("0"));
    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_EQ(wrongPixel(), "");
}

TEST_F(HistoryTest, BackToStartAfterSingleGenerationsGoesBackToTheFirstOfThem)
{
    set(kGlider);
    // Any number but 0 will do: three generations lead to 12, and going back has to give 0 and not
    // the 9 set here.
    w.setGeneration(9);
    const BoardImage start = captureBoard(w.state().grids);
    for (int i = 0; i < 3; ++i)
        trigger("menuStep");
    EXPECT_EQ(gen(), QStringLiteral("12"));
    trigger("menuBackToStart");
    EXPECT_EQ(captureBoard(w.state().grids), start);
    EXPECT_EQ(gen(), QStringLiteral("0"));

    // An edit begins a new series: its first board is the start from then on.
    drag(Qt::LeftButton, {{40, 40}});
    // The glider is back at its first place with generation 0, and the click adds one cell. This
    // board, not the one saved above, is the start the next series has to return to.
    const BoardImage edited = captureBoard(w.state().grids);
    trigger("menuStep");
    trigger("menuBackToStart");
    EXPECT_EQ(captureBoard(w.state().grids), edited);
}

// After a run, commands that leave the board one the run made (undo and redo among its boards,
// undo of an edit or of a clear, a zoom) keep the counter's start: one generation then back to
// the start brings the run's first board with generation 0, never the board it is shown with.
struct KeptStartCase {
    const char* name;
    std::vector<const char*>
        commands;  // "edit" is a click on an empty cell, else an action or button
};

class KeptStartTest : public HistoryTest, public ::testing::WithParamInterface<KeptStartCase> {};

TEST_P(KeptStartTest, BackToStartBringsTheBoardOfGenerationZero)
{
    set(kGlider);
    const BoardImage start = captureBoard(w.state().grids);
    runThenStop();
    ASSERT_GT(gen().toInt(), 1);
    // The commands run in the order listed. In UndoOfTheRun one generation is made and undone, the
    // second undo takes back the whole run, and the redo returns to the board on which the run
    // ended.
    for (const char* command : GetParam().commands) {
        // Compared as text, since == on two plain character pointers would compare addresses.
        if (std::string_view(command) == "edit")
            drag(Qt::LeftButton, {{40, 40}});
        else if (std::string_view(command).starts_with("cmd"))
            click(command);
        else
            trigger(command);
    }
    // The step that could go wrong: it may not take the board now shown as a new start, because
    // that board still belongs to the run's count.
    trigger("menuStep");
    // With the counter already at 0 the check after going back would say nothing about the
    // command.
    ASSERT_NE(gen(), QStringLiteral("0"));
    trigger("menuBackToStart");
    EXPECT_EQ(captureBoard(w.state().grids), start);
    EXPECT_EQ(gen(), QStringLiteral("0"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, KeptStartTest,
    ::testing::Values(
        KeptStartCase{"UndoTwiceRedoOnce",
                      {"menuStep", "menuBackToStart", "menuUndo", "menuUndo", "menuRedo"}},
        KeptStartCase{"UndoOfTheRun", {"menuStep", "menuUndo", "menuUndo", "menuRedo"}},
        KeptStartCase{"UndoOfAnEdit", {"edit", "menuUndo"}},
        KeptStartCase{"EditUndoneThenRedoneThenUndone", {"edit", "menuUndo", "menuRedo", "menuUndo"}},
        KeptStartCase{"UndoOfAClear", {"cmdClear", "menuUndo"}},
        KeptStartCase{"ZoomKeepsTheBoard", {"menuZoomIn", "menuZoomOut"}},
        KeptStartCase{"UndoOfSingleGenerationsAfterAnEdit",
                      {"edit", "menuStep", "menuStep", "menuUndo", "menuUndo", "menuUndo"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HistoryTest, CommandsAreDisabledDuringARun)
{
    test::RecordingSink sink;
    set({{10, 9}, {10, 10}, {10, 11}});
    trigger("menuStep");  // something to undo and a start to go back to
    const char* const refused[] = {"menuUndo", "menuRedo", "menuStep", "menuBackToStart"};
    std::vector<bool> enabledDuring;
    Shown during, afterCommands;
    // Fires while the click on cmdStart below is still at work. The locals it refers to are
    // declared before that click and outlive it.
    QTimer::singleShot(80, &w.window(), [&] {
        for (const char* name : refused)
            enabledDuring.push_back(action(name)->isEnabled());
        during = shown();
        // The commands are tried from code as well as by their keys below, so a disabled look
        // alone is not enough to pass.
        for (const char* name : refused)
            trigger(name);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_N),
              QKeySequence(Qt::CTRL | Qt::Key_R)})
            QTest::keySequence(&w.window(), keys);
        afterCommands = shown();
        EXPECT_TRUE(w.state().running);
        EXPECT_TRUE(action("menuGraph")->isEnabled()) << "the graph can be watched during a run";
        // Three cells in a line oscillate for ever, so without this the click on cmdStart would
        // not return.
        click("cmdStop");
    });
    click("cmdStart");
    // The four entries also show that the timer fired during the run; otherwise the list would be
    // empty.
    EXPECT_EQ(enabledDuring, std::vector<bool>(4, false));
    EXPECT_EQ(afterCommands.cells, during.cells);
    EXPECT_EQ(afterCommands.generation, during.generation);
    EXPECT_TRUE(sink.messages.empty());
    // The refusal ends with the run, and the run itself is now something to undo.
    EXPECT_TRUE(action("menuUndo")->isEnabled());
    EXPECT_TRUE(action("menuStep")->isEnabled());
    EXPECT_TRUE(action("menuBackToStart")->isEnabled());
}

TEST_F(HistoryTest, ShortcutsReachTheCommands)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    // Qt hands a shortcut to the active window, so being visible is not enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
    const Shown start = shown();
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(gen(), QStringLiteral("1"));
    const Shown stepped = shown();
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(shown(), start);
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(shown(), stepped);
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The second key for redo, after another undo, has to lead to the same board as the first.
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(shown(), stepped);
    QTest::keySequence(&w.window(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(shown().cells, start.cells);
    EXPECT_EQ(gen(), QStringLiteral("0"));
}

// The three lists run in parallel, one entry for each line of the menu including separators. Texts
// and shortcuts are read by the index of `items` without a length check of their own, so they must
// be as long.
struct MenuCase {
    const char* menu;
    const char* title;
    std::vector<const char*> items;
    std::vector<const char*> texts;
    std::vector<QList<QKeySequence>> shortcuts;
};

// The order of the menus is in AddedMenus.FollowTheOriginalTwo; "" stands for a separator.
TEST(AddedMenus, ItemsAndShortcuts)
{
    test::TestWindow w;
    // clang-format off
    const std::vector<MenuCase> expected = {
        {"menuEdit", "編集(&E)",
         {"menuUndo", "menuRedo", "", "menuCut", "menuCopy", "menuPaste", "", "menuSelectAll",
          "menuSelectNone", "", "menuClearSelection", "menuClearOutside", "menuRandomFill", "",
          "menuFlipLeftRight", "menuFlipUpDown", "menuClockwise", "menuAnticlockwise"},
         {"元に戻す(&U)", "やり直し(&R)", "", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "",
          "全て選択(&A)", "選択の解除(&K)", "", "消去(&D)", "外側を消去(&O)", "乱数で埋める(&F)", "",
          "左右反転", "上下反転", "時計回りに回転", "反時計回りに回転"},
         {{QKeySequence(Qt::CTRL | Qt::Key_Z)},
          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
          {},
          {QKeySequence(Qt::CTRL | Qt::Key_X)},
          {QKeySequence(Qt::CTRL | Qt::Key_C)},
          {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
          {},
          {QKeySequence(Qt::CTRL | Qt::Key_A)},
          {QKeySequence(Qt::CTRL | Qt::Key_K)},
          {},
          {QKeySequence(Qt::Key_Delete)},
          {QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
          {},
          {},
          {QKeySequence(Qt::Key_X)},
          {QKeySequence(Qt::Key_Y)},
          {QKeySequence(Qt::Key_Greater)},
          {QKeySequence(Qt::Key_Less)}}},
        {"menuRun", "実行(&R)",
         {"menuStep", "menuBackToStart", "menuJump", "", "menuStopOnRepeat", "", "menuFaster",
          "menuSlower", "menuRunStep", "", "menuRule"},
         {"1世代進める(&N)", "開始時に戻す(&B)", "指定の世代へ進む(&J)…", "", "繰り返しで停止", "",
          "速く(&F)", "遅く(&S)", "描画ごとの世代数: 1", "", "規則(&L)…"},
         {{QKeySequence(Qt::CTRL | Qt::Key_N)}, {QKeySequence(Qt::CTRL | Qt::Key_R)},
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, {}, {}, {}, {QKeySequence(Qt::Key_Plus)},
          {QKeySequence(Qt::Key_Minus)}, {}, {}, {}}},
        {"menuView", "表示(&V)",
         {"menuZoomIn", "menuZoomOut", "menuShowWhole", "menuCentre", "", "menuGraph", "",
          "menuEngine"},
         {"拡大", "縮小", "全体を表示(&F)", "中央に移動(&M)", "", "個体数グラフ(&G)", "",
          "計算の命令セット(&I)"},
         {{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
          {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, {QKeySequence(Qt::Key_F)},
          {QKeySequence(Qt::Key_M)}, {}, {QKeySequence(Qt::CTRL | Qt::Key_G)}, {}, {}}},
    };
    // clang-format on
    for (const MenuCase& c : expected) {
        // Found by object name, so a changed title fails the comparison below and not the search.
        auto* menu = w.window().menuBar()->findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(menu->title(), QString::fromUtf8(c.title));
        const QList<QAction*> items = menu->actions();
        // Has to hold before the loop, which reads the menu's entries by the same index as the
        // expected ones.
        ASSERT_EQ(items.size(), qsizetype(c.items.size())) << c.menu;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            // The first character of "" is the terminating zero, so an empty name expects a
            // separator. The name, text and shortcut checks apply to separators too, and each has
            // to be empty.
            EXPECT_EQ(items[qsizetype(i)]->isSeparator(), *c.items[i] == 0) << c.menu << " " << i;
            EXPECT_EQ(items[qsizetype(i)]->objectName(), QLatin1String(c.items[i]));
            EXPECT_EQ(items[qsizetype(i)]->text(), QString::fromUtf8(c.texts[i]));
            // The whole list is compared, order included, so for a command with two keys it
            // matters which comes first.
            EXPECT_EQ(items[qsizetype(i)]->shortcuts(), c.shortcuts[i]) << c.items[i];
        }
    }
}

}  // namespace
}  // namespace zellwerk
