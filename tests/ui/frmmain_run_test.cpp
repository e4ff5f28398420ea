// SPDX-License-Identifier: GPL-3.0-or-later
// Runs driven in the real window: the controls, the counters and the board as the run goes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// The enabled state of the eight run controls, in the order the run switches them.
const char* const kRunControls[] = {"cmdStart",  "cmdStop",    "cmdClear", "cmdRandom",
                                    "cmdHanten", "menuCustom", "menuOpen", "menuSave"};
// Same order as kRunControls. Only cmdStop, the second entry, is off while idle, and a run flips
// all eight, so the two lists are exact opposites.
const std::vector<bool> kIdle = {true, false, true, true, true, true, true, true};
const std::vector<bool> kRunning = {false, true, false, false, false, false, false, false};

class RunTest : public ::testing::Test {
protected:
    // The shortest wait the slider allows, so that a run makes several generations before a timer
    // of 80 ms fires. The window is not shown here; most of these tests drive the controls
    // directly.
    void SetUp() override { w.child<QScrollBar>("hscSpeed")->setValue(10); }

    std::vector<bool> controls()
    {
        std::vector<bool> enabled;
        for (const char* name : kRunControls) {
            // The names cover buttons and menu actions alike. The lookup as a button gives null
            // for an action, which is then fetched as a QAction.
            if (auto* button = w.child<QPushButton>(name))
                enabled.push_back(button->isEnabled());
            else
                enabled.push_back(w.child<QAction>(name)->isEnabled());
        }
        return enabled;
    }
    // Leaves liveCount in the state alone; the run does its own counting, and the tests check the
    // result afterwards.
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        w.window().displayAll();
    }
    // Runs `during` once the run has made a few generations, then clicks Start and returns when
    // the run has ended.
    void runWith(std::function<void()> during)
    {
        // Armed before the click, which blocks until the run is over. On a board that never
        // settles, the callback itself has to end the run, or the click would not return.
        QTimer::singleShot(80, &w.window(), std::move(during));
        w.child<QPushButton>("cmdStart")->click();
    }
    void start() { w.child<QPushButton>("cmdStart")->click(); }
    QString gen() { return w.child<QLabel>("lblGen")->text(); }
    QString count() { return w.child<QLabel>("lblCount")->text(); }
    std::string wrongPixel()
    {
        // Nothing in these tests changes the cell size, so the 8 px are fixed here.
        return test::firstWrongPixel(w.child<PictureSurface>("back")->image(), w.state().grids, 8,
                                     test::kDefaultLive);
    }

    test::TestWindow w;
};

TEST_F(RunTest, BlinkerRunsUntilStop)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    // Stays empty if the callback never runs, so the comparison with kRunning fails in that case
    // as well.
    std::vector<bool> during;
    QString genDuring;
    runWith([&] {
        during = controls();
        genDuring = gen();
        w.child<QPushButton>("cmdStop")->click();
    });
    EXPECT_EQ(during, kRunning);
    EXPECT_EQ(controls(), kIdle);
    EXPECT_FALSE(w.state().running);
    const int generations = gen().toInt();
    EXPECT_GE(generations, 2);
    // At most one generation follows the press of Stop.
    EXPECT_LE(generations, genDuring.toInt() + 1);
    // An odd generation shows the horizontal phase.
    const bool horizontal = generations % 2 == 1;
    // These two cells each belong to one phase only: (9, 10) to the horizontal one and (10, 9) to
    // the vertical one. After 7 generations they must be 1 and 0, after 8 the other way round.
    EXPECT_EQ(w.state().grids.board(9, 10), horizontal ? 1 : 0);
    EXPECT_EQ(w.state().grids.board(10, 9), horizontal ? 0 : 1);
    EXPECT_EQ(count(), QStringLiteral("3"));
    EXPECT_EQ(w.state().liveCount, 3);
    EXPECT_EQ(wrongPixel(), "");
}

struct SelfEndingCase {
    const char* name;
    std::vector<QPoint> cells;
    const char* lblCount;
    int liveAfter;
};

class SelfEndingRunTest : public RunTest, public ::testing::WithParamInterface<SelfEndingCase> {};

TEST_P(SelfEndingRunTest, OneGenerationCountedAndDrawnThenIdle)
{
    const SelfEndingCase& c = GetParam();
    for (QPoint p : c.cells)
        w.state().grids.setBoard(p.x(), p.y(), 1);
    w.setGeneration(17);
    start();
    EXPECT_EQ(gen(), QStringLiteral("1"));
    EXPECT_EQ(count(), QString::fromLatin1(c.lblCount));
    EXPECT_EQ(w.state().liveCount, c.liveAfter);
    EXPECT_EQ(w.state().grids.countLive(), c.liveAfter);
    EXPECT_EQ(controls(), kIdle);
    EXPECT_EQ(wrongPixel(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, SelfEndingRunTest,
    ::testing::Values(SelfEndingCase{"EmptyBoard", {}, "0", 0},
                      SelfEndingCase{"Block", {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, "4", 4},
                      SelfEndingCase{"LoneCellDies", {{20, 20}}, "0", 0},
                      // A block across the wrapping edges is still a still life.
                      SelfEndingCase{
                          "BlockOverTheCorner", {{0, 0}, {59, 0}, {0, 59}, {59, 59}}, "4", 4}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, SliderReachesARunningLoop)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    runWith([&] {
        // Changed inside the callback, while the run is going on; the wait and the label must
        // follow at once, before Stop is clicked.
        w.child<QScrollBar>("hscSpeed")->setValue(4321);
        EXPECT_EQ(w.state().waitMs, 4321);
        EXPECT_EQ(w.child<QLabel>("lblSpeed")->text(), QStringLiteral("4321"));
        w.child<QPushButton>("cmdStop")->click();
    });
    EXPECT_EQ(w.state().waitMs, 4321);
}

// Counts the paint events a widget receives and notes the text of a label at each.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the event before the label does, so the text noted here is the one about
        // to be painted.
        if (watched == m_label && event->type() == QEvent::Paint)
            painted << m_label->text();
        // False passes the event on, so the label still paints itself.
        return false;
    }

private:
    // Not owned; the label must outlive the recorder, which is why the test creates its window
    // first.
    QLabel* m_label;
};

struct SliderMoveCase {
    const char* name;
    // Moves the slider to the value: a finished change, or the thumb being dragged.
    void (*move)(QScrollBar* slider, int value);
};

class SpeedSliderTest : public ::testing::TestWithParam<SliderMoveCase> {};

TEST_P(SpeedSliderTest, SetsTheWaitAndRepaintsLblSpeedAtOnce)
{
    test::TestWindow w;
    // A hidden widget gets no paint events, so the window must be on screen before anything can be
    // recorded.
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    auto* slider = w.child<QScrollBar>("hscSpeed");
    auto* lblSpeed = w.child<QLabel>("lblSpeed");
    EXPECT_EQ(slider->minimum(), 10);
    EXPECT_EQ(slider->maximum(), 5000);
    EXPECT_EQ(slider->pageStep(), 100);
    EXPECT_EQ(slider->singleStep(), 1);
    // Handles paints still pending from showing the window. The recorder is created after this, so
    // its first entry comes from the move below.
    QApplication::processEvents();

    PaintRecorder recorder(lblSpeed);
    // No events are processed between this and the checks, so the label must repaint within the
    // slider's handler; an update left for the event loop would leave the list empty.
    GetParam().move(slider, 2345);
    // Painted before any event is handled, with the new number.
    EXPECT_EQ(recorder.painted.value(0).toStdString(), "2345");
    EXPECT_EQ(w.state().waitMs, 2345);
    EXPECT_EQ(lblSpeed->text(), QStringLiteral("2345"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, SpeedSliderTest,
    ::testing::Values(
        SliderMoveCase{"Change", [](QScrollBar* slider, int value) { slider->setValue(value); }},
        // Without tracking, a dragged thumb reports only its movement, not a changed value.
        SliderMoveCase{"ScrollWhileDragging",
                       [](QScrollBar* slider, int value) {
                           slider->setTracking(false);
                           // QAbstractSlider reports movement only while the slider is held down.
                           // With tracking off, the new position leaves value() unchanged, so the
                           // wait has to come from the reported position.
                           slider->setSliderDown(true);
                           slider->setSliderPosition(value);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, AboutDuringARunLeavesItRunning)
{
    test::RecordingSink sink;
    set({{10, 9}, {10, 10}, {10, 11}});
    bool stillRunning = false;
    runWith([&] {
        // The sink receives the message, so no dialog stays open waiting for an answer.
        w.child<QAction>("menuAbout")->trigger();
        stillRunning = w.state().running;
        w.child<QPushButton>("cmdStop")->click();
    });
    EXPECT_TRUE(stillRunning);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Zellwerk ver.0.26"));
}

TEST_F(RunTest, QuitDuringARunEndsWithoutSaving)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    // Nothing clicks Stop here: that runWith returns at all shows that quitting ends the run.
    runWith([&] { w.child<QAction>("menuEnd")->trigger(); });
    EXPECT_EQ(w.log().ends, 1);
    EXPECT_EQ(w.log().saves, 0);
}

TEST_F(RunTest, CloseDuringARunSavesThenEnds)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    w.window().show();
    runWith([&] { w.window().close(); });
    EXPECT_EQ(w.log().saves, 1);
    EXPECT_EQ(w.log().ends, 1);
    // The two counts don't tell the order, so this checks that the save came first.
    EXPECT_TRUE(w.log().savedBeforeEnd);
}

}  // namespace
}  // namespace zellwerk
