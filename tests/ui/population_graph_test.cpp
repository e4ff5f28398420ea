// The population graph over the real window: non-modal, its line follows a run while it goes and
// after it ends, and the highest and lowest counts are marked.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QAbstractAxis>

#include "population_graph.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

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

}  // namespace
}  // namespace zellwerk
