// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, board commands, menus, About and the two ways of ending.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// Checks the main window from outside: a test builds it through TestWindow or with replaced
// services, presses buttons, menu items or keys, then compares labels, board state, drawn pixels
// and the log of loads, saves and ends. Order matters where a command blocks. Starting a run or
// opening a modal dialog returns only when it is over, so the probing timer is armed beforehand
// and does its work from inside the call. RecordingSink likewise has to exist before a command
// that reports something, because it collects the messages the tests then read. This helper turns
// a missing label into a readable mismatch instead of a null dereference.
QString text(QLabel* label) { return label ? label->text() : QStringLiteral("(missing)"); }

TEST(StartUp, WithoutConfigIni)
{
    test::TestWindow w;
    EXPECT_FALSE(QFile::exists(w.configPath()));
    EXPECT_EQ(w.log().loads, 1);
    EXPECT_EQ(w.window().windowTitle(), QStringLiteral("ZELLWERK ver0.26"));
    EXPECT_EQ(w.child<QScrollBar>("hscSpeed")->value(), 500);
    EXPECT_EQ(text(w.child<QLabel>("lblSpeed")), QStringLiteral("500"));
    EXPECT_EQ(text(w.child<QLabel>("lblGen")), QStringLiteral("0"));
    EXPECT_EQ(text(w.child<QLabel>("lblCount")), QStringLiteral("0"));
    EXPECT_EQ(w.state().waitMs, 500);
    // The side is one more than the highest cell index: the default boardMax of 59 gives 60 cells.
    EXPECT_EQ(w.state().grids.side(), 60);
    EXPECT_FALSE(w.state().grids.hasLife());
    EXPECT_FALSE(w.child<QPushButton>("cmdStop")->isEnabled());
    EXPECT_TRUE(w.child<QPushButton>("cmdStart")->isEnabled());
    EXPECT_EQ(w.log().saves, 0);
}

TEST(StartUp, ReadsConfigIniIntoSliderBoardAndColour)
{
    const QByteArray config =
        "Size=20\r\nAreaSize=10\r\nWait=1234\r\nAreaR=200\r\nAreaG=10\r\nAreaB=20\r\n";
    test::TestWindow w(&config);
    EXPECT_EQ(w.child<QScrollBar>("hscSpeed")->value(), 1234);
    EXPECT_EQ(text(w.child<QLabel>("lblSpeed")), QStringLiteral("1234"));
    EXPECT_EQ(w.state().waitMs, 1234);
    EXPECT_EQ(w.state().grids.side(), 20);
    // 20 cells of 10 pixels make 200, and the picture has 8 pixels more in total, hence 208.
    EXPECT_EQ(w.child<PictureSurface>("back")->size(), QSize(208, 208));
    EXPECT_EQ(w.child<PictureSurface>("orange")->backgroundColor(), QColor(200, 10, 20));
}

// Records what the state holds at the moment settings are read, then checks that values set there
// reach the slider and the board. This holds only if the window fills in defaults first, loads
// second and lays itself out last.
TEST(StartUp, StepsInOrder)
{
    test::application();
    MainWindowServices services = defaultMainWindowServices();
    // Declared before the window so that it outlives it, since the load callback keeps a reference
    // to this vector.
    std::vector<std::string> seen;
    services.loadSettings = [&seen](AppState& state) {
        // The built-in defaults are in place when the settings are read.
        seen.push_back("load " + std::to_string(state.boardMax) + " " +
                       std::to_string(state.areaSize) + " " + std::to_string(state.areaG) + " " +
                       std::to_string(state.waitMs));
        state.waitMs = 10;
        state.boardMax = 9;
    };
    services.endProgram = [] {};
    frmMain window(std::move(services));
    // One element means one load; its numbers are boardMax, areaSize, areaG and waitMs, in that
    // order.
    EXPECT_EQ(seen, std::vector<std::string>{"load 59 8 192 500"});
    EXPECT_EQ(window.findChild<QScrollBar*>("hscSpeed")->value(), 10);
    EXPECT_EQ(window.state().grids.side(), 10);
    // Ten cells of 8 pixels plus the 8 extra need only 88, so the expected 416 does not come from
    // the board's width.
    EXPECT_EQ(window.centralWidget()->width(), 416);
}

// Feeds in values beyond the limits and expects both the state and the widgets to hold the
// corrected ones. A slider that limited only itself would leave waitMs at 7 while showing 10.
TEST(StartUp, ValuesTheLayoutCannotTakeAreBroughtIntoRange)
{
    test::application();
    MainWindowServices services = defaultMainWindowServices();
    services.loadSettings = [](AppState& state) {
        state.waitMs = 7;
        state.areaSize = 0;
        state.boardMax = 32000;
        state.areaR = 999;
    };
    services.endProgram = [] {};
    frmMain window(std::move(services));
    const AppState& state = window.state();
    EXPECT_EQ(window.findChild<QScrollBar*>("hscSpeed")->value(), 10);
    EXPECT_EQ(state.waitMs, 10);
    EXPECT_EQ(state.areaSize, 2);
    // The picture's side has to fit in 32767 pixels. With cells of 2 pixels that allows at most
    // 16379 cells, as 16379 * 2 + 8 = 32766, whereas the requested 32001 cells would need 64010.
    EXPECT_LE((state.boardMax + 1) * state.areaSize + 8, 32767);
    // The grids must be sized from the corrected limit, otherwise drawing and cell access would
    // disagree about the board's extent.
    EXPECT_EQ(state.grids.boardMax(), state.boardMax);
    EXPECT_EQ(state.areaR, 255);
}

struct MenuItemCase {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool enabledDuringRun;
};

class MenuItemTest : public ::testing::TestWithParam<MenuItemCase> {};

TEST_P(MenuItemTest, CaptionShortcutAndStateDuringARun)
{
    const MenuItemCase& c = GetParam();
    test::TestWindow w;
    auto* action = w.child<QAction>(c.name);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->shortcut(), c.shortcut);
    EXPECT_TRUE(action->isEnabled());

    w.window().show();
    // Qt delivers shortcuts to the active window, so a key sent earlier could be lost and look
    // like a disabled item.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
    test::RecordingSink sink;  // About would show a box
    QSignalSpy triggered(action, &QAction::triggered);
    bool enabledDuringRun = false;
    w.state().grids.setBoard(1, 0, 1);  // a blinker keeps the run going
    w.state().grids.setBoard(1, 1, 1);
    w.state().grids.setBoard(1, 2, 1);
    w.child<QScrollBar>("hscSpeed")->setValue(10);
    // Armed before Start is clicked, because that click does not return until the run stops. The
    // timer fires from the events handled during the run, which also keeps the locals captured by
    // reference alive.
    QTimer::singleShot(50, &w.window(), [&] {
        // The state is read first, the shortcut sent next and Stop clicked last, so the key
        // arrives while the run is still on.
        enabledDuringRun = action->isEnabled();
        if (!c.shortcut.isEmpty())
            QTest::keySequence(&w.window(), c.shortcut);
        w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_EQ(enabledDuringRun, c.enabledDuringRun);
    if (!c.shortcut.isEmpty()) {
        // A disabled action ignores its shortcut: Ctrl+O counts 0 here, while Ctrl+Q counts 1.
        EXPECT_EQ(triggered.count(), c.enabledDuringRun ? 1 : 0);
    }
    EXPECT_TRUE(action->isEnabled());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Items, MenuItemTest,
    ::testing::Values(
        MenuItemCase{"menuOpen", "開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), false},
        MenuItemCase{"menuSave", "保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), false},
        MenuItemCase{"menuEnd", "終了(&Q)", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        MenuItemCase{"menuCustom", "設定(&C)", QKeySequence(), false},
        MenuItemCase{"menuAbout", "バージョン情報(&A)", QKeySequence(), true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MenuBar, MenusInOrderWithSeparators)
{
    test::TestWindow w;
    // The original two menus first; the menus added after them are tested with their commands.
    const QList<QAction*> menus = w.window().menuBar()->actions();
    // Stops the test here if a menu is missing, since the next lines index entries 0 and 1.
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("その他(O)"));
    QStringList file, other;
    for (QAction* a : menus[0]->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    for (QAction* a : menus[1]->menu()->actions())
        other << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(file, (QStringList{"menuOpen", "menuSave", "-", "menuEnd"}));
    EXPECT_EQ(other, (QStringList{"menuCustom", "-", "menuAbout"}));
}

// The title of the modal dialog that the action opens, or empty when none opens; the dialog is
// cancelled as soon as it shows.
QString titleOfDialogOpenedBy(const std::function<void()>& act)
{
    QString title;
    // A modal dialog blocks inside act() but runs its own event loop, and that loop lets this
    // timer tick. If nothing opens, act() returns at once without a tick and the title stays
    // empty. The timer is local, so it cannot fire after the captured title is gone.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    poll.start(10);
    act();
    return title;
}

struct CommandCase {
    const char* name;
    QKeySequence shortcut;  // empty: triggered through the menu item
    const char* dialogTitle;
};

class MenuCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MenuCommandTest, OpensItsDialogOnlyWhileEnabled)
{
    const CommandCase& c = GetParam();
    test::TestWindow w;
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
    auto* action = w.child<QAction>(c.name);
    ASSERT_NE(action, nullptr);
    // Used twice, with the action enabled and then disabled; both trigger() and the shortcut do
    // nothing on a disabled action.
    auto act = [&] {
        if (c.shortcut.isEmpty())
            action->trigger();
        else
            QTest::keySequence(&w.window(), c.shortcut);
    };
    EXPECT_EQ(titleOfDialogOpenedBy(act), QString::fromUtf8(c.dialogTitle));
    action->setEnabled(false);
    EXPECT_EQ(titleOfDialogOpenedBy(act), QString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, MenuCommandTest,
    ::testing::Values(CommandCase{"menuOpen", QKeySequence(Qt::CTRL | Qt::Key_O), "ファイルを開く"},
                      CommandCase{"menuSave", QKeySequence(Qt::CTRL | Qt::Key_S), "ファイルを保存"},
                      CommandCase{"menuCustom", QKeySequence(), "設定"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(About, InformationBoxWithVersionText)
{
    test::TestWindow w;
    test::RecordingSink sink;
    w.child<QAction>("menuAbout")->trigger();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Zellwerk ver.0.26"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("バージョン情報"));
}

TEST(Ending, QuitEndsWithoutSaving)
{
    test::TestWindow w;
    // Gives the state a value that differs from the default, so there would be something to save
    // if quitting saved.
    w.state().waitMs = 1234;
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
    QTest::keyClick(&w.window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(w.log().ends, 1);
    EXPECT_EQ(w.log().saves, 0);
    EXPECT_FALSE(QFile::exists(w.configPath()));
}

TEST(Ending, CloseSavesThenEnds)
{
    test::TestWindow w;
    w.child<QScrollBar>("hscSpeed")->setValue(1234);
    w.window().show();
    // close() handles the close event before it returns, so the log and the file can be checked
    // straight away.
    w.window().close();
    EXPECT_EQ(w.log().saves, 1);
    EXPECT_EQ(w.log().ends, 1);
    // The two counters alone would not reveal an end that came before the save.
    EXPECT_TRUE(w.log().savedBeforeEnd);
    QFile saved(w.configPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Wait=1234"));
}

// The window comes first because members are initialised in declaration order and the others are
// looked up in it. The image is held by reference, so pixel checks see what the commands have
// drawn since.
class BoardCommandTest : public ::testing::Test {
protected:
    test::TestWindow w;
    QLabel* lblCount = w.child<QLabel>("lblCount");
    QLabel* lblGen = w.child<QLabel>("lblGen");
    const QImage& image = w.child<PictureSurface>("back")->image();
};

TEST_F(BoardCommandTest, ClearShowsZeroAndKeepsTheGenerationCounter)
{
    w.setGeneration(17);
    w.state().grids.setBoard(1, 1, 1);
    w.state().grids.setBoard(2, 1, 3);
    // Draws the two cells first, so the pixel check at the end fails if Clear empties the board
    // without repainting it.
    w.window().displayAll();
    w.child<QPushButton>("cmdClear")->click();
    EXPECT_FALSE(w.state().grids.hasLife());
    // This cell held 3 rather than 1, so it is checked separately from hasLife().
    EXPECT_EQ(w.state().grids.board(2, 1), 0);
    EXPECT_EQ(w.state().liveCount, 0);
    EXPECT_EQ(lblCount->text(), QStringLiteral("0"));
    EXPECT_EQ(lblGen->text(), QStringLiteral("17"));
    EXPECT_EQ(w.state().generation, 17);
    EXPECT_EQ(test::firstWrongPixel(image, w.state().grids, 8, test::kDefaultLive), "");
}

TEST_F(BoardCommandTest, InvertTwiceRestoresBoardAndCount)
{
    w.state().grids.setBoard(4, 5, 1);
    auto* invert = w.child<QPushButton>("cmdHanten");
    invert->click();
    // 60 * 60 cells less the one that was live. The cell was set without touching liveCount, so a
    // result derived from the old count of 0 would show 3600 instead.
    EXPECT_EQ(lblCount->text(), QStringLiteral("3599"));
    EXPECT_EQ(w.state().liveCount, 3599);
    EXPECT_EQ(w.state().grids.board(4, 5), 0);
    EXPECT_EQ(test::firstWrongPixel(image, w.state().grids, 8, test::kDefaultLive), "");
    invert->click();
    EXPECT_EQ(lblCount->text(), QStringLiteral("1"));
    EXPECT_EQ(w.state().grids.countLive(), 1);
    EXPECT_EQ(w.state().grids.board(4, 5), 1);
    EXPECT_EQ(lblGen->text(), QStringLiteral("0"));
}

TEST_F(BoardCommandTest, InvertOnEmptyDefaultBoardShows3600)
{
    w.child<QPushButton>("cmdHanten")->click();
    EXPECT_EQ(lblCount->text(), QStringLiteral("3600"));
}

TEST_F(BoardCommandTest, RandomCountMatchesTheLiveCellsDrawn)
{
    w.child<QPushButton>("cmdRandom")->click();
    const std::int32_t live = w.state().grids.countLive();
    EXPECT_EQ(lblCount->text(), QString::number(live));
    EXPECT_EQ(w.state().liveCount, live);
    // The bounds lie 400 either side of 1800, half of the 3600 cells, leaving wide room for
    // chance.
    EXPECT_GT(live, 1400);
    EXPECT_LT(live, 2200);
    int drawnLive = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            drawnLive += test::squareColour(image, x, y, 8) == test::kDefaultLive;
    EXPECT_EQ(drawnLive, live);
    // Another press draws another board.
    const Grids first = w.state().grids;
    w.child<QPushButton>("cmdRandom")->click();
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            differing += first.board(x, y) != w.state().grids.board(x, y);
    // Two independent boards with half their cells live would differ in about 1800 places, so 1000
    // tells a new board from a repeated one.
    EXPECT_GT(differing, 1000);
}

class RefusalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusalTest, DuringARunTheCommandOnlyAsksToStop)
{
    test::TestWindow w;
    test::RecordingSink sink;
    w.state().grids.setBoard(3, 3, 1);
    w.state().liveCount = 1;
    w.window().displayAll();
    // A deep copy, so later drawing on the surface cannot change the picture it is compared with.
    const QImage before = w.child<PictureSurface>("back")->image().copy();
    // Setting the flag by hand puts the command in the running state without a real run, whose
    // generations would change the board being compared.
    w.state().running = true;
    w.child<QPushButton>(GetParam())->click();
    // Reset before the ASSERT, which leaves the test on failure and would otherwise destroy the
    // window with the flag still set.
    w.state().running = false;
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("ストップしてください"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Zellwerk"));
    EXPECT_EQ(w.state().grids.countLive(), 1);
    EXPECT_EQ(w.state().grids.board(3, 3), 1);
    EXPECT_EQ(w.state().liveCount, 1);
    // liveCount was set to 1 directly and displayAll() left the label alone, so a label still at 0
    // shows that the refused command did not refresh it.
    EXPECT_EQ(w.child<QLabel>("lblCount")->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.child<PictureSurface>("back")->image() == before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, RefusalTest,
                         ::testing::Values("cmdClear", "cmdRandom", "cmdHanten"),
                         [](const auto& info) { return std::string(info.param); });
// clang-format on

}  // namespace
}  // namespace zellwerk
