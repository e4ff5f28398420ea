// SPDX-License-Identifier: GPL-3.0-or-later
// The population graph over the real window: non-modal, beside the main window and whole on the
// screen, its line follows a run while it goes and after it ends, and the highest and lowest
// counts are marked. Alone over a history of its own: every layout of its axes has a few ticks
// whichever way their ranges move, the counts written at the marks stay inside the plot and agree
// with the legend, and what the window shows is what the chart is.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QAbstractAxis>
#include <QValueAxis>

#include "population_graph.h"
#include "population_history.h"
#include "side_window_placement.h"
#include "test_application.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// At most 8 parts of a round interval: 9 ticks, and one more where the ends fall on ticks.
constexpr double kAFewTicks = 10;

QValueAxis* axisOf(PopulationGraph& graph, Qt::Orientation orientation)
{
    for (QAbstractAxis* axis : graph.counts().attachedAxes())
        if (axis->orientation() == orientation)
            return qobject_cast<QValueAxis*>(axis);
    return nullptr;
}

QChart& chartOf(PopulationGraph& graph) { return *graph.findChild<QChartView*>()->chart(); }

// The ticks an axis's range, interval and anchor give, as the chart lays them out.
double ticksOf(const QValueAxis& axis)
{
    const double interval = axis.tickInterval();
    return std::floor((axis.max() - axis.tickAnchor()) / interval) -
           std::ceil((axis.min() - axis.tickAnchor()) / interval) + 1;
}

// The tick labels of both axes the chart has laid out (a number each, or "..." where they crowd):
// its text items but the title, the two axis titles and the three legend entries.
int tickLabels(const QGraphicsScene& scene)
{
    constexpr int kOtherTexts = 6;
    int texts = 0;
    for (const QGraphicsItem* item : scene.items())
        texts += item->type() == QGraphicsTextItem::Type ? 1 : 0;
    return texts - kOtherTexts;
}

// The most ticks an axis of the graph was set to give, and the most tick labels its chart held, at
// every change of an axis's range, tick interval or anchor.
class TickWatch {
public:
    struct Most {
        double ticks = 0;
        int labels = 0;
    };

    explicit TickWatch(PopulationGraph& graph) : m_scene(*chartOf(graph).scene())
    {
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            QValueAxis* axis = axisOf(graph, orientation);
            const auto look = [this, axis] {
                m_most.ticks = std::max(m_most.ticks, ticksOf(*axis));
                m_most.labels = std::max(m_most.labels, tickLabels(m_scene));
            };
            QObject::connect(axis, &QValueAxis::rangeChanged, &m_context, look);
            QObject::connect(axis, &QValueAxis::tickIntervalChanged, &m_context, look);
            QObject::connect(axis, &QValueAxis::tickAnchorChanged, &m_context, look);
        }
    }
    // The most seen since the last take, and what the chart holds now; starts afresh.
    Most take()
    {
        Most most = m_most;
        most.labels = std::max(most.labels, tickLabels(m_scene));
        m_most = {};
        return most;
    }

private:
    const QGraphicsScene& m_scene;
    QObject m_context;
    Most m_most;
};

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.child<QScrollBar>("hscSpeed")->setValue(10);
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    }
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        w.state().liveCount = w.state().grids.countLive();
        w.window().displayAll();
    }
    PopulationGraph* openGraph()
    {
        w.child<QAction>("menuGraph")->trigger();
        return w.window().findChild<PopulationGraph*>(QStringLiteral("populationGraph"));
    }

    test::TestWindow w;
};

TEST_F(GraphTest, OpensBesideTheWindowWithJapaneseAxes)
{
    PopulationGraph* graph = openGraph();
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(graph->isWindow());
    EXPECT_EQ(graph->windowModality(), Qt::NonModal);
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("個体数グラフ"));
    QStringList titles;
    for (QAbstractAxis* axis : graph->counts().attachedAxes())
        titles << axis->titleText();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("世代"), QStringLiteral("個体数")}));
    // Once more: the same window comes back.
    EXPECT_EQ(openGraph(), graph);
}

TEST_F(GraphTest, OpensBesideTheWindowWholeOnTheScreen)
{
    const QRect available = w.window().screen()->availableGeometry();
    w.window().move(available.topLeft() + QPoint(0, 40));
    const QRect mainFrame = w.window().frameGeometry();
    PopulationGraph* graph = openGraph();
    ASSERT_TRUE(graph);
    QRect frame = graph->frameGeometry();
    ASSERT_GT(mainFrame.width() + frame.width(), available.width())
        << "the test screen has room on neither side of the main window";
    EXPECT_TRUE(available.contains(frame));
    EXPECT_EQ(frame.top(), mainFrame.top());
    EXPECT_EQ(frame.right(), available.right()) << "moved left only as far as it must";

    // Moved partly off the screen and closed, it opens again where it was, moved onto the screen.
    graph->close();
    graph->move(available.right() - 100, available.bottom() - 50);
    EXPECT_EQ(openGraph(), graph);
    frame = graph->frameGeometry();
    EXPECT_TRUE(available.contains(frame));
    EXPECT_EQ(frame.bottomRight(), available.bottomRight());
}

TEST_F(GraphTest, FollowsARunWhileItGoesAndMarksTheExtremes)
{
    // Three cells of a block: it grows into the block at generation 1, which then stays; the run
    // ends at generation 2.
    set({{5, 5}, {6, 5}, {5, 6}});
    PopulationGraph* graph = openGraph();
    ASSERT_TRUE(graph);
    const QLineSeries* counts = &graph->counts();
    const QScatterSeries* highest = &graph->highestMark();
    const QScatterSeries* lowest = &graph->lowestMark();
    w.child<QPushButton>("cmdStart")->click();
    ASSERT_EQ(w.child<QLabel>("lblGen")->text(), QStringLiteral("2"));
    graph->refresh();
    EXPECT_EQ(counts->points(), (QList<QPointF>{{0, 3}, {1, 4}, {2, 4}}));
    EXPECT_EQ(highest->points(), (QList<QPointF>{{1, 4}}));
    EXPECT_EQ(lowest->points(), (QList<QPointF>{{0, 3}}));
    EXPECT_EQ(highest->name(), QStringLiteral("最大 4（世代 1）"));
    EXPECT_EQ(lowest->name(), QStringLiteral("最小 3（世代 0）"));

    // Single generations after the run go on with its line.
    w.child<QAction>("menuStep")->trigger();
    graph->refresh();
    EXPECT_EQ(counts->points().size(), 4);
    EXPECT_EQ(counts->points().back(), QPointF(3, 4));
}

TEST_F(GraphTest, GrowsDuringARunWithoutBeingAsked)
{
    set({{10, 9}, {10, 10}, {10, 11}});  // a blinker: three cells at every generation
    const QLineSeries* counts = &openGraph()->counts();
    qsizetype seenDuring = 0;
    int generationDuring = 0;
    QTimer::singleShot(3 * PopulationGraph::kRefreshMs, &w.window(), [&] {
        seenDuring = counts->points().size();
        generationDuring = w.child<QLabel>("lblGen")->text().toInt();
        w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_GT(seenDuring, 1) << "drawn while the run went on";
    EXPECT_LE(seenDuring, generationDuring + 1);
    QTest::qWait(2 * PopulationGraph::kRefreshMs);
    const QList<QPointF> points = counts->points();
    ASSERT_EQ(points.size(), w.child<QLabel>("lblGen")->text().toInt() + 1);
    for (qsizetype i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], QPointF(double(i), 3));
}

// Opened while empty, then a run of a random 200 × 200 board: the first redraw took the count axis
// from 0..1 to 0..22,000 with a tick per unit, and the window froze there for minutes.
TEST(GraphDuringARun, ARandomBigBoardRunsAndStopsWithTheGraphOpenedEmpty)
{
    const QByteArray config = "Size=200\r\nAreaSize=4\r\nWait=10\r\n";
    test::TestWindow w(&config);
    w.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    w.child<QPushButton>("cmdRandom")->click();
    w.child<QAction>("menuGraph")->trigger();
    auto* graph = w.window().findChild<PopulationGraph*>(QStringLiteral("populationGraph"));
    ASSERT_TRUE(graph);
    ASSERT_TRUE(graph->counts().points().empty());
    TickWatch ticks(*graph);
    int redraws = 0;
    QObject::connect(axisOf(*graph, Qt::Horizontal), &QValueAxis::rangeChanged, &w.window(), [&] {
        if (++redraws == 3)
            w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(w.state().running);
    EXPECT_EQ(redraws, 3) << "stopped at the third redraw";
    const TickWatch::Most most = ticks.take();
    EXPECT_LE(most.ticks, kAFewTicks);
    EXPECT_LE(most.labels, 2 * kAFewTicks);
    graph->refresh();
    const int generation = w.child<QLabel>("lblGen")->text().toInt();
    EXPECT_GT(generation, 0);
    ASSERT_FALSE(graph->counts().points().empty());
    EXPECT_EQ(graph->counts().points().back().x(), generation);
}

// The graph alone, shown, over a history of its own.
class GraphAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::application();
        graph = std::make_unique<PopulationGraph>(history, nullptr);
        graph->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(graph.get()));
    }
    // Redraws, then lets the chart lay itself out and the window paint: each round delivers what
    // the one before posted (the layout, the scene's updates, the paint); two are enough.
    void redraw()
    {
        graph->refresh();
        for (int round = 0; round < 4; ++round)
            QCoreApplication::sendPostedEvents();
    }

    PopulationHistory history;
    std::unique_ptr<PopulationGraph> graph;
};

TEST_F(GraphAlone, EveryLayoutOfTheAxesHasAFewTicksWhicheverWayTheRangesMove)
{
    struct Move {
        const char* what;
        std::int64_t first;  // the first generation
        int generations;
        std::int32_t highest;
    };
    // clang-format off
    const Move moves[] = {
        {"from the empty graph", 0, 2, 1},
        {"counts up a thousandfold", 0, 2, 1000},
        {"counts down a thousandfold", 0, 2, 1},
        {"generations up two thousandfold", 0, 2001, 1},
        {"generations far on, the span narrow", 1'000'000, 2, 1},
        {"generations far back, the span a thousandfold", 0, 1001, 1},
        {"generations of a trillion, counts a thousandfold", 1'000'000'000'000, 3, 1000},
        {"both back", 0, 5, 7},
    };
    // clang-format on
    TickWatch ticks(*graph);
    redraw();
    ticks.take();
    for (const Move& move : moves) {
        history.begin(move.first, move.highest);
        for (int g = 1; g < move.generations; ++g)
            history.add(move.highest / 2);
        redraw();
        const TickWatch::Most most = ticks.take();
        EXPECT_LE(most.ticks, kAFewTicks) << move.what;
        EXPECT_LE(most.labels, 2 * kAFewTicks) << move.what;
    }
}

std::string legendName(PopulationGraph& graph, const QScatterSeries& mark)
{
    for (QLegendMarker* marker : chartOf(graph).legend()->markers())
        if (marker->series() == &mark)
            return marker->label().toStdString();
    return {};
}

TEST_F(GraphAlone, CountsAtTheMarksStayInsideThePlotBesideTheirDotsAndAgreeWithTheLegend)
{
    struct Run {
        const char* what;
        std::int64_t first;
        std::vector<std::int32_t> counts;
    };
    std::vector<std::int32_t> rising, falling;
    for (std::int32_t c = 100; c <= 181; c += 3) {
        rising.push_back(c);
        falling.insert(falling.begin(), c);
    }
    // clang-format off
    const Run runs[] = {
        {"the highest at the latest generation", 0, rising},
        {"the lowest at the latest generation", 0, falling},
        {"a single generation", 57, {4}},
        {"counts of millions", 0, {1'234'567, 2'000'000, 1'999'999}},
        {"the highest low on the axis", 1'000'000'000'000, {1, 0, 1}},
    };
    // clang-format on
    QChart& chart = chartOf(*graph);
    for (const Run& run : runs) {
        history.begin(run.first, run.counts.front());
        for (std::size_t i = 1; i < run.counts.size(); ++i)
            history.add(run.counts[i]);
        redraw();
        const QRectF plot = chart.mapRectToScene(chart.plotArea());
        const QRectF whole = chart.mapRectToScene(chart.rect());
        struct Mark {
            const char* what;
            const QGraphicsSimpleTextItem& label;
            QScatterSeries& series;
            PopulationPoint point;
        };
        // clang-format off
        const Mark marks[] = {
            {"最大", graph->highestLabel(), graph->highestMark(), *history.highest()},
            {"最小", graph->lowestLabel(), graph->lowestMark(), *history.lowest()},
        };
        // clang-format on
        for (const Mark& mark : marks) {
            SCOPED_TRACE(std::string(run.what) + ", " + mark.what);
            const std::string text =
                std::string(mark.what) + " " + std::to_string(mark.point.count);
            ASSERT_TRUE(mark.label.isVisible());
            EXPECT_EQ(mark.label.text().toStdString(), text);
            EXPECT_EQ(legendName(*graph, mark.series),
                      text + "（世代 " + std::to_string(mark.point.generation) + "）");
            const QRectF label = mark.label.sceneBoundingRect();
            EXPECT_TRUE(whole.contains(label));
            EXPECT_GE(label.left(), plot.left());
            EXPECT_LE(label.right(), plot.right());
            const QPointF dot = chart.mapToScene(chart.mapToPosition(
                QPointF(double(mark.point.generation), double(mark.point.count)), &mark.series));
            EXPECT_GE(dot.x(), label.left() - 0.5);
            EXPECT_LE(dot.x(), label.right() + 0.5);
            const double apart =
                std::min(std::abs(dot.y() - label.bottom()), std::abs(dot.y() - label.top()));
            EXPECT_LE(apart, mark.series.markerSize() / 2 + 3);
        }
    }
}

// The first pixel where two pictures differ, as text; empty when they agree.
std::string firstDifference(const QImage& shown, const QImage& drawn)
{
    if (shown.size() != drawn.size())
        return "sizes differ";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// The highest count rising with the latest generation, to 181: its count, written at the plot's
// right edge, was partly repainted only, and once read 最大 151 beside a legend of 最大 181.
TEST_F(GraphAlone, TheWindowShowsWhatTheChartIsAfterEveryRedraw)
{
    history.begin(0, 100);
    for (std::int32_t count = 103; count <= 181; count += 3) {
        history.add(count);
        redraw();
        const QImage shown = graph->screen()->grabWindow(graph->winId()).toImage();
        const QImage drawn = graph->grab().toImage();
        EXPECT_EQ(firstDifference(shown.convertToFormat(QImage::Format_RGB32),
                                  drawn.convertToFormat(QImage::Format_RGB32)),
                  "")
            << "at a count of " << count;
    }
}

}  // namespace
}  // namespace zellwerk
