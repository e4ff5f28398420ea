// SPDX-License-Identifier: GPL-3.0-or-later
// The menus after the original two, in the real window: 実行 with 繰り返しで停止, kept in
// Config.ini, パターン with the sample patterns, and 表示's naming of the engine's instruction set.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app_info.h"
#include "generation_kernel.h"
#include "picture_surface.h"
#include "repeat_stop.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

QAction* menuNamed(frmMain& window, const QString& title)
{
    for (QAction* menu : window.menuBar()->actions())
        if (menu->text() == title)
            return menu;
    return nullptr;
}

QStringList itemTexts(QAction* menu)
{
    QStringList texts;
    for (QAction* item : menu->menu()->actions())
        texts << item->text();
    return texts;
}

TEST(AddedMenus, FollowTheOriginalTwo)
{
    test::TestWindow w;
    QStringList titles;
    for (QAction* menu : w.window().menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "その他(O)", "編集(&E)", "実行(&R)",
                                   "パターン(&P)", "表示(&V)"}));
    auto* stop = w.child<QAction>("menuStopOnRepeat");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("繰り返しで停止"));
    EXPECT_TRUE(stop->isCheckable());
    EXPECT_FALSE(stop->isChecked());
}

// The instruction set named is the one the engine dispatches to, so a fallback build shows as such.
TEST(EngineMenu, NamesTheInstructionSetTheEngineRunsOn)
{
    test::TestWindow w;
    test::RecordingSink sink;
    w.child<QAction>("menuEngine")->trigger();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("世代の計算に使う命令セット: ") +
                                         QLatin1String(kernelInstructionSet()));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("計算の命令セット"));
    EXPECT_TRUE(w.child<QAction>("menuEngine")->isEnabled());
}

TEST(PatternMenu, ListsTheSamplesByName)
{
    test::TestWindow w;
    QAction* patterns = menuNamed(w.window(), QStringLiteral("パターン(&P)"));
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(itemTexts(patterns),
              (QStringList{"Acorn", "Diehard", "Glider", "Gosper glider gun",
                           "Lightweight spaceship", "Pentadecathlon", "Pulsar", "R-pentomino"}));
}

// As Open would: in the middle of the board, with resize-on-open too, as the 60-cell board is larger
// than twice the glider.
TEST(PatternMenu, OpensTheSampleAsOpenWould)
{
    for (const bool resize : {false, true}) {
        const QByteArray config = resize ? "AutoChangeSize=1" : "AutoChangeSize=0";
        test::TestWindow w(&config);
        test::RecordingSink sink;
        w.state().grids.setBoard(0, 0, 1);
        for (QAction* item :
             menuNamed(w.window(), QStringLiteral("パターン(&P)"))->menu()->actions())
            if (item->text() == QStringLiteral("Glider"))
                item->trigger();
        EXPECT_TRUE(sink.messages.empty());
        const int corner = 28;
        EXPECT_EQ(w.state().boardMax, 59);
        const Grids& grids = w.state().grids;
        EXPECT_EQ(grids.countLive(), 5);
        EXPECT_EQ(grids.board(corner + 1, corner), 1);
        EXPECT_EQ(grids.board(corner + 2, corner + 1), 1);
        EXPECT_EQ(grids.board(corner, corner + 2), 1);
        EXPECT_EQ(w.child<QLabel>("lblCount")->text(), QStringLiteral("5"));
        EXPECT_EQ(test::firstWrongPixel(w.child<PictureSurface>("back")->image(), grids, 8,
                                        test::kDefaultLive),
                  "");
    }
}

class StopOnRepeatRun : public ::testing::Test {
protected:
    void SetUp() override { w.child<QScrollBar>("hscSpeed")->setValue(10); }
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
    }
    void check() { w.child<QAction>("menuStopOnRepeat")->setChecked(true); }
    // A run that does not end by itself is stopped after a while, so a fault fails the test
    // instead of running for ever.
    void start()
    {
        QTimer::singleShot(5000, &w.window(), [this] { w.child<QPushButton>("cmdStop")->click(); });
        w.child<QPushButton>("cmdStart")->click();
    }
    QString gen() { return w.child<QLabel>("lblGen")->text(); }
    std::vector<test::RecordedMessage> told(const char* text)
    {
        return {{QString::fromUtf8(text), MessageIcon::Information, appTitle()}};
    }

    test::TestWindow w;
    test::RecordingSink sink;
};

TEST_F(StopOnRepeatRun, BlinkerEndsAfterOnePeriod)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    check();
    start();
    EXPECT_EQ(gen(), QStringLiteral("2"));
    EXPECT_EQ(w.state().grids.board(10, 9), 1);
    EXPECT_FALSE(w.state().running);
    EXPECT_TRUE(w.child<QPushButton>("cmdStart")->isEnabled());
    EXPECT_EQ(sink.messages, told("世代 0 から周期 2 で繰り返しています。"));
}

TEST_F(StopOnRepeatRun, GliderEndsWhereItComesBackMoved)
{
    set({{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}});
    check();
    start();
    EXPECT_EQ(gen(), QStringLiteral("4"));
    EXPECT_EQ(w.state().grids.board(12, 11), 1);
    EXPECT_EQ(sink.messages, told("世代 0 から 4 世代ごとに (1, 1) ずれて進みます（速さ c/4）。"));
}

// A row of five settles into a period-2 oscillator at generation 6; the repeat is seen at 8.
TEST_F(StopOnRepeatRun, SaysWhereTheRepeatBegins)
{
    set({{20, 20}, {21, 20}, {22, 20}, {23, 20}, {24, 20}});
    check();
    start();
    EXPECT_EQ(gen(), QStringLiteral("8"));
    EXPECT_EQ(sink.messages, told("世代 6 から周期 2 で繰り返しています。"));
}

// A still board ends the run as it always did, a generation that changed nothing, without a word.
TEST_F(StopOnRepeatRun, StillBoardEndsAsBefore)
{
    set({{3, 3}, {4, 3}, {3, 4}, {4, 4}});
    check();
    start();
    EXPECT_EQ(gen(), QStringLiteral("1"));
    EXPECT_TRUE(sink.messages.empty());
}

// Unchecked, a blinker runs on until Stop, and nothing is said. The samples, like Open, cannot be
// opened during the run.
TEST_F(StopOnRepeatRun, UncheckedRunsOn)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    QAction* patterns = menuNamed(w.window(), QStringLiteral("パターン(&P)"));
    bool patternsDuringRun = true;
    QTimer::singleShot(150, &w.window(), [&] {
        patternsDuringRun = patterns->isEnabled();
        w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_GT(gen().toInt(), 2);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(patternsDuringRun);
    EXPECT_TRUE(patterns->isEnabled());
}

// Checked during a run, the watch begins at the generation then on the board.
TEST(RepeatStop, SwitchedOnDuringARunCountsFromTheRunsStart)
{
    Grids grids(9);
    for (int y : {4, 5, 6})
        grids.setBoard(5, y, 1);
    RepeatStop stop;
    stop.start(grids, false);
    const auto next = [&grids] {
        grids.computeNext();
        grids.copyNext();
    };
    next();
    EXPECT_FALSE(stop.repeats(grids, false));
    next();
    EXPECT_FALSE(stop.repeats(grids, true));  // generation 2: the watch begins
    next();
    EXPECT_FALSE(stop.repeats(grids, true));
    next();
    EXPECT_TRUE(stop.repeats(grids, true));
    EXPECT_EQ(stop.message(), QStringLiteral("世代 2 から周期 2 で繰り返しています。"));
    stop.start(grids, true);
    EXPECT_EQ(stop.message(), QString()) << "a new run forgets the last one's repeat";
}

TEST(StopOnRepeatSetting, ReadFromConfigIniAndWrittenOnlyWhenOn)
{
    const QByteArray on = "StopOnRepeat=1";
    {
        test::TestWindow w(&on);
        EXPECT_TRUE(w.child<QAction>("menuStopOnRepeat")->isChecked());
        w.child<QAction>("menuStopOnRepeat")->setChecked(false);
        w.window().close();
        QFile saved(w.configPath());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_FALSE(saved.readAll().contains("StopOnRepeat"));
    }
    {
        test::TestWindow w;
        w.child<QAction>("menuStopOnRepeat")->setChecked(true);
        w.window().close();
        QFile saved(w.configPath());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().endsWith("\r\nStopOnRepeat=1"));
    }
}

}  // namespace
}  // namespace zellwerk
