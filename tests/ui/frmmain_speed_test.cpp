// SPDX-License-Identifier: GPL-3.0-or-later
// The run's step in the real window: 速く and 遅く by their keys, the caption and the 実行 menu's
// line that show the step, and runs at a step above 1 that end at the exact generation, with the
// counter, the board and the graph of that generation.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app_info.h"
#include "generation_step.h"
#include "picture_surface.h"
#include "population_graph.h"
#include "rule.h"
#include "ui_test_support.h"
#include "window_caption.h"

namespace zellwerk {
namespace {

class RunStepWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
        w.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window()));
        w.child<QScrollBar>("hscSpeed")->setValue(10);
    }
    // 速く by + and the keypad's + in turn (Shift+=, which the X server's key map turns into +,
    // is typed in the end-to-end test).
    void faster(int times)
    {
        const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Plus),
                                        QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus)};
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&w.window(), keys[i % 2].key(), keys[i % 2].keyboardModifiers());
    }
    // 遅く by - and the keypad's - in turn.
    void slower(int times)
    {
        const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Minus),
                                        QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus)};
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&w.window(), keys[i % 2].key(), keys[i % 2].keyboardModifiers());
    }
    void set(const std::vector<QPoint>& cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        w.state().liveCount = w.state().grids.countLive();
    }
    // A run that does not end by itself is stopped after a while, so a fault fails the test
    // instead of running for ever.
    void start()
    {
        QTimer::singleShot(10000, &w.window(),
                           [this] { w.child<QPushButton>("cmdStop")->click(); });
        w.child<QPushButton>("cmdStart")->click();
    }
    QString gen() { return w.child<QLabel>("lblGen")->text(); }

    test::TestWindow w;
    test::RecordingSink sink;
};

// Presses of 速く, then of 遅く: the caption ends in "×<step>" only above 1, the 実行 menu says the
// step, and each command is greyed out at its bound.
TEST_F(RunStepWindow, CaptionAndMenuShowTheStep)
{
    struct Case {
        int faster, slower;
        const char* caption;
        const char* menuLine;
        bool canGoFaster, canGoSlower;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, "", "描画ごとの世代数: 1", true, false},
        {1, 0, " ×2", "描画ごとの世代数: 2", true, true},
        {3, 0, " ×8", "描画ごとの世代数: 8", true, true},
        {10, 0, " ×1024", "描画ごとの世代数: 1024", true, true},
        {20, 0, " ×1048576", "描画ごとの世代数: 1048576", false, true},
        {25, 0, " ×1048576", "描画ごとの世代数: 1048576", false, true},
        {25, 1, " ×524288", "描画ごとの世代数: 524288", true, true},
        {3, 2, " ×2", "描画ごとの世代数: 2", true, true},
        {3, 3, "", "描画ごとの世代数: 1", true, false},
        {3, 5, "", "描画ごとの世代数: 1", true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.faster << " up, " << c.slower << " down");
        slower(21);
        faster(c.faster);
        slower(c.slower);
        EXPECT_EQ(w.window().windowTitle(), windowCaption() + QString::fromUtf8(c.caption));
        EXPECT_EQ(w.child<QAction>("menuRunStep")->text(), QString::fromUtf8(c.menuLine));
        EXPECT_FALSE(w.child<QAction>("menuRunStep")->isEnabled());
        EXPECT_EQ(w.child<QAction>("menuFaster")->isEnabled(), c.canGoFaster);
        EXPECT_EQ(w.child<QAction>("menuSlower")->isEnabled(), c.canGoSlower);
    }
    EXPECT_EQ(windowCaption(), QStringLiteral("ZELLWERK ver0.26"));
}

// The step comes last, after the rule's name when the board plays another rule.
TEST_F(RunStepWindow, CaptionEndsInTheStepAfterTheRule)
{
    w.state().grids.setRule(parseRule("B36/S23").rule);
    faster(3);
    EXPECT_EQ(w.window().windowTitle(), QStringLiteral("ZELLWERK ver0.26 B36/S23 ×8"));
    slower(3);
    EXPECT_EQ(w.window().windowTitle(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    EXPECT_EQ(windowCaption(parseRule("B3/S23").rule, 1024),
              QStringLiteral("ZELLWERK ver0.26 ×1024"));
}

// Diehard dies out at a generation that no step of 8 or 64 reaches exactly: the run ends there,
// the counter and the board are that generation's, and the graph has every generation's count.
TEST_F(RunStepWindow, RunEndsByItselfAtTheExactGeneration)
{
    const std::vector<QPoint> diehard = {{26, 21}, {20, 22}, {21, 22}, {21, 23},
                                         {25, 23}, {26, 23}, {27, 23}};
    for (const int presses : {3, 6}) {
        SCOPED_TRACE(presses);
        slower(21);
        faster(presses);
        w.state().grids.clearBoard();
        set(diehard);
        Grids expected = w.state().grids.boardOnly();
        std::int64_t end = 0;
        for (StepOutcome step; !step.endsRun() || end == 0; ++end)
            step = makeStep(expected);
        ASSERT_NE(end % 8, 0);

        start();
        EXPECT_EQ(gen(), QString::number(end));
        EXPECT_EQ(w.child<QLabel>("lblCount")->text(), QStringLiteral("0"));
        EXPECT_EQ(w.state().grids.countLive(), 0);
        EXPECT_FALSE(w.state().running);
        EXPECT_TRUE(w.child<QPushButton>("cmdStart")->isEnabled());

        w.child<QAction>("menuGraph")->trigger();
        auto* graph = w.window().findChild<PopulationGraph*>(QStringLiteral("populationGraph"));
        ASSERT_NE(graph, nullptr);
        graph->refresh();
        const QList<QPointF> points = graph->counts().points();
        ASSERT_EQ(points.size(), end + 1) << "generation 0 and every one made";
        EXPECT_EQ(points.front(), QPointF(0, 7));
        EXPECT_EQ(points.back(), QPointF(double(end), 0));
    }
}

// 繰り返しで停止 at a step of 8: the run ends at the generation the repeat is seen, as at a step
// of 1, and says so.
TEST_F(RunStepWindow, RepeatEndsTheRunAtTheExactGeneration)
{
    struct Case {
        std::vector<QPoint> cells;
        const char* generation;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {{{10, 9}, {10, 10}, {10, 11}}, "2", "世代 0 から周期 2 で繰り返しています。"},
        {{{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}}, "4",
         "世代 0 から 4 世代ごとに (1, 1) ずれて進みます（速さ c/4）。"},
        {{{20, 20}, {21, 20}, {22, 20}, {23, 20}, {24, 20}}, "8", "世代 6 から周期 2 で繰り返しています。"},
    };
    // clang-format on
    w.child<QAction>("menuStopOnRepeat")->setChecked(true);
    faster(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        sink.messages.clear();
        w.state().grids.clearBoard();
        set(c.cells);
        start();
        EXPECT_EQ(gen(), QString::fromUtf8(c.generation));
        EXPECT_EQ(sink.messages,
                  (std::vector<test::RecordedMessage>{
                      {QString::fromUtf8(c.message), MessageIcon::Information, appTitle()}}));
    }
}

// Stop at the largest step ends the batch under way at once (2^20 generations of a 250-cell board
// take far longer than the 100 ms before Stop); the counter and the board shown are the generation
// made last.
TEST(RunStepLargest, StopEndsTheBatchAtOnce)
{
    const QByteArray config = "Size=250\r\nAreaSize=2\r\nWait=10";
    test::TestWindow w(&config);
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    for (int y : {9, 10, 11})
        w.state().grids.setBoard(10, y, 1);
    for (int i = 0; i < 20; ++i)
        w.child<QAction>("menuFaster")->trigger();
    QTimer::singleShot(100, &w.window(), [&w] { w.child<QPushButton>("cmdStop")->click(); });
    w.child<QPushButton>("cmdStart")->click();
    const std::int64_t made = w.child<QLabel>("lblGen")->text().toLongLong();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 1 << 20);
    EXPECT_EQ(made, w.state().generation);
    EXPECT_EQ(w.state().grids.board(10, 9), made % 2 == 0 ? 1 : 0);
    EXPECT_EQ(test::firstWrongPixel(w.child<PictureSurface>("back")->image(), w.state().grids, 2,
                                    test::kDefaultLive),
              "");
}

}  // namespace
}  // namespace zellwerk
