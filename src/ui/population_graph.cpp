/*
 * Draws a run's counts as a line with marks at its extremes, in a window of its own. The
 * constructor builds the series and axes once; after that refresh() replaces their data and
 * ranges. A timer calls refresh() only while the window is shown, and the history's revision
 * number tells it whether there is anything to redraw. The history is held by reference, so it
 * must outlive the window.
 */
#include "population_graph.h"

#include <algorithm>

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include "japanese_fonts.h"
#include "population_history.h"

namespace zellwerk {

namespace {

constexpr int kFontPixelSize = 12;

QScatterSeries* makeMark(const QColor& colour, const QString& labelFormat)
{
    auto* mark = new QScatterSeries;
    mark->setColor(colour);
    mark->setBorderColor(colour.darker());
    mark->setMarkerSize(11);
    mark->setPointLabelsVisible(true);
    mark->setPointLabelsFormat(labelFormat);
    // Without this a label that reaches past the plot area would be cut off, which matters for
    // marks at the first or last generation.
    mark->setPointLabelsClipping(false);
    mark->setPointLabelsFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    return mark;
}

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

// The axis shows exactly [low, high], with round ticks from `low` on.
void setAxisRange(QValueAxis* axis, double low, double high)
{
    axis->setRange(low, high);
    // Dynamic ticks are counted from the anchor: a run begun at generation 37 with an interval of
    // 5 has ticks at 37, 42, 47.
    axis->setTickAnchor(low);
    axis->setTickInterval(tickInterval(high - low));
}

// The mark's legend entry: its count and the first generation it was reached.
QString markName(const QString& what, const PopulationPoint& point)
{
    return QStringLiteral("%1 %2（世代 %3）").arg(what).arg(point.count).arg(point.generation);
}

void showMark(QScatterSeries* mark, const QString& what, const std::optional<PopulationPoint>& point)
{
    // The old point goes first, so without a new one the series stays empty and its legend entry
    // is the bare name.
    mark->clear();
    mark->setName(what);
    if (!point)
        return;
    mark->append(double(point->generation), double(point->count));
    mark->setName(markName(what, *point));
}

}  // namespace

PopulationGraph::PopulationGraph(const PopulationHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), m_history(history)
{
    setObjectName(QStringLiteral("populationGraph"));
    setWindowTitle(QStringLiteral("個体数グラフ"));
    resize(640, 400);

    m_counts = new QLineSeries;
    m_counts->setName(QStringLiteral("個体数"));
    m_highest = makeMark(QColor(220, 40, 40), QStringLiteral("最大 @yPoint"));
    m_lowest = makeMark(QColor(40, 80, 220), QStringLiteral("最小 @yPoint"));
    m_generations = makeAxis(QStringLiteral("世代"));
    m_population = makeAxis(QStringLiteral("個体数"));

    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("世代ごとの個体数"));
    m_chart->setTitleFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize + 2));
    m_chart->legend()->setFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->addAxis(m_generations, Qt::AlignBottom);
    m_chart->addAxis(m_population, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(m_counts),
                                    static_cast<QAbstractSeries*>(m_highest),
                                    static_cast<QAbstractSeries*>(m_lowest)}) {
        // A series can be attached only to axes its chart already has, and only once it is in that
        // chart itself. The chart owns both from here on, and the view below owns the chart.
        m_chart->addSeries(series);
        series->attachAxis(m_generations);
        series->attachAxis(m_population);
    }

    auto* view = new QChartView(m_chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &PopulationGraph::refresh);
}

void PopulationGraph::refresh()
{
    // A history never begun has revision 0, the same as the initial m_shownRevision; m_drawnOnce
    // makes the first call set the axes all the same.
    if (m_drawnOnce && m_history.revision() == m_shownRevision)
        return;
    m_drawnOnce = true;
    m_shownRevision = m_history.revision();

    QList<QPointF> line;
    for (const PopulationPoint& point : m_history.points())
        line.append(QPointF(double(point.generation), double(point.count)));
    // One replace makes the chart update once, not once for each point.
    m_counts->replace(line);
    showMark(m_highest, QStringLiteral("最大"), m_history.highest());
    showMark(m_lowest, QStringLiteral("最小"), m_history.lowest());

    // The generation axis is at least one wide: a lone point at generation 7 gives 7 to 8, and no
    // points give 0 to 1.
    const double first = line.isEmpty() ? 0 : line.first().x();
    const double last = line.isEmpty() ? 1 : std::max(line.last().x(), first + 1);
    const double top = m_history.highest() ? m_history.highest()->count : 0;
    setAxisRange(m_generations, first, last);
    // A tenth of headroom keeps the highest mark off the upper edge: 200 gives 220. The floor of 1
    // keeps the range from being empty when all counts are 0.
    setAxisRange(m_population, 0, std::max(1.0, top * 1.1));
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
