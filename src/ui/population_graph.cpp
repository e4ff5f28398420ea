// SPDX-License-Identifier: GPL-3.0-or-later
#include "population_graph.h"

#include <algorithm>

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScreen>
#include <QValueAxis>
#include <QVBoxLayout>

#include "graph_mark.h"
#include "japanese_fonts.h"
#include "population_history.h"
#include "side_window_placement.h"

namespace zellwerk {

namespace {

constexpr int kFontPixelSize = 12;

QValueAxis* makeAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    axis->setLabelsFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    return axis;
}

// A tick interval of 1, 2 or 5 times a power of ten that cuts `span` into at most 8 parts.
double tickInterval(double span)
{
    // Starting at 1 keeps the ticks on whole numbers, as the "%d" labels need. The factors lead
    // from 1 to 2, 5 and 10, then on to 20, 50 and 100. A span of 30 gives 30, 15 and then 6
    // parts, so the step is 5.
    double step = 1;
    while (span / step > 8) {
        for (double factor : {2.0, 2.5, 2.0}) {
            step *= factor;
            if (span / step <= 8)
                break;
        }
    }
    return step;
}

// The axis shows exactly [low, high], with round ticks from `low` on. The chart lays an axis out
// at once when its range changes, with the interval and anchor it has at that moment, one tick
// label per interval: so the interval is first made wide enough for the old span and the new one,
// and only then narrowed to the new span's, which the chart lays out later.
void setAxisRange(QValueAxis* axis, double low, double high)
{
    const double interval = tickInterval(high - low);
    axis->setTickInterval(std::max(interval, tickInterval(axis->max() - axis->min())));
    axis->setTickAnchor(low);
    axis->setRange(low, high);
    axis->setTickInterval(interval);
}

// The frame the window manager puts around `window`, taken to be the same for all our windows.
QMargins frameMargins(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

PopulationGraph::PopulationGraph(const PopulationHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), m_history(history)
{
    setObjectName(QStringLiteral("populationGraph"));
    setWindowTitle(QStringLiteral("個体数グラフ"));
    resize(640, 400);

    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("世代ごとの個体数"));
    m_chart->setTitleFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize + 2));
    m_chart->legend()->setFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_generations = makeAxis(QStringLiteral("世代"));
    m_population = makeAxis(QStringLiteral("個体数"));
    m_chart->addAxis(m_generations, Qt::AlignBottom);
    m_chart->addAxis(m_population, Qt::AlignLeft);
    m_counts = new QLineSeries;
    m_counts->setName(QStringLiteral("個体数"));
    m_chart->addSeries(m_counts);
    m_highest = std::make_unique<GraphMark>(*m_chart, QStringLiteral("最大"), QColor(220, 40, 40));
    m_lowest = std::make_unique<GraphMark>(*m_chart, QStringLiteral("最小"), QColor(40, 80, 220));
    for (QAbstractSeries* series : m_chart->series()) {
        series->attachAxis(m_generations);
        series->attachAxis(m_population);
    }
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        m_highest->placeLabel();
        m_lowest->placeLabel();
    });

    auto* view = new QChartView(m_chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &PopulationGraph::refresh);
}

// The marks are gone before the view deletes the chart, whose signals must not reach them.
PopulationGraph::~PopulationGraph() { m_chart->disconnect(this); }

QScatterSeries& PopulationGraph::highestMark() { return m_highest->series(); }
QScatterSeries& PopulationGraph::lowestMark() { return m_lowest->series(); }
const QGraphicsSimpleTextItem& PopulationGraph::highestLabel() const { return m_highest->label(); }
const QGraphicsSimpleTextItem& PopulationGraph::lowestLabel() const { return m_lowest->label(); }

void PopulationGraph::openBeside(const QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        const QMargins margins = frameMargins(window);
        const QRect available = screen->availableGeometry();
        const QRect ownFrame = geometry() + margins;
        const QRect frame = m_placedOnce
                                ? keptOnScreen(ownFrame, available)
                                : besideFrame(window.frameGeometry(), ownFrame.size(), available);
        resize((frame - margins).size());
        move(frame.topLeft());
        m_placedOnce = true;
    }
    show();
    raise();
    activateWindow();
}

void PopulationGraph::refresh()
{
    if (m_drawnOnce && m_history.revision() == m_shownRevision)
        return;
    m_drawnOnce = true;
    m_shownRevision = m_history.revision();

    QList<QPointF> line;
    for (const PopulationPoint& point : m_history.points())
        line.append(QPointF(double(point.generation), double(point.count)));
    m_counts->replace(line);

    const double first = line.isEmpty() ? 0 : line.first().x();
    const double last = line.isEmpty() ? 1 : std::max(line.last().x(), first + 1);
    const double top = m_history.highest() ? m_history.highest()->count : 0;
    setAxisRange(m_generations, first, last);
    setAxisRange(m_population, 0, std::max(1.0, top * 1.1));
    m_highest->show(m_history.highest());
    m_lowest->show(m_history.lowest());
}

void PopulationGraph::showEvent(QShowEvent* event)
{
    // Changes made while hidden are drawn at once instead of after the first timer interval.
    refresh();
    m_timer.start();
    QWidget::showEvent(event);
}

void PopulationGraph::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

}  // namespace zellwerk
