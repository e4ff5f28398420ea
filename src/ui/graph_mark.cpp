// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_mark.h"

#include <algorithm>

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QScatterSeries>

#include "japanese_fonts.h"

namespace zellwerk {

namespace {

constexpr int kFontPixelSize = 12;
constexpr qreal kMarkerSize = 11;
// Between the dot's edge and its count.
constexpr qreal kLabelGap = 2;

}  // namespace

GraphMark::GraphMark(QChart& chart, const QString& what, const QColor& colour)
    : m_chart(chart), m_what(what), m_series(new QScatterSeries)
{
    m_series->setColor(colour);
    m_series->setBorderColor(colour.darker());
    m_series->setMarkerSize(kMarkerSize);
    m_series->setName(what);
    m_chart.addSeries(m_series);

    m_label = new QGraphicsSimpleTextItem(&m_chart);
    m_label->setFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixelSize));
    // The colour the chart's theme gives point labels; on the legend's level, above the series.
    m_label->setBrush(m_series->pointLabelsColor());
    m_label->setZValue(m_chart.legend()->zValue());
    m_label->hide();
}

void GraphMark::show(const std::optional<PopulationPoint>& point)
{
    m_point = point;
    m_series->clear();
    if (!point) {
        m_series->setName(m_what);
        m_label->hide();
        return;
    }
    m_series->append(double(point->generation), double(point->count));
    m_series->setName(
        QStringLiteral("%1 %2（世代 %3）").arg(m_what).arg(point->count).arg(point->generation));
    m_label->setText(QStringLiteral("%1 %2").arg(m_what).arg(point->count));
    m_label->show();
    placeLabel();
}

void GraphMark::placeLabel()
{
    if (!m_point)
        return;
    const QPointF dot = m_chart.mapToPosition(
        QPointF(double(m_point->generation), double(m_point->count)), m_series);
    const QRectF plot = m_chart.plotArea();
    const QSizeF text = m_label->boundingRect().size();
    const qreal gap = m_series->markerSize() / 2 + kLabelGap;
    // Centred above the dot, reaching at most its own height above the plot (into the margin
    // under the chart's title), else below the dot; moved in from the plot's left and right edges.
    QPointF topLeft(dot.x() - text.width() / 2, dot.y() - gap - text.height());
    if (topLeft.y() < plot.top() - text.height())
        topLeft.setY(dot.y() + gap);
    topLeft.setX(std::max(plot.left(), std::min(topLeft.x(), plot.right() - text.width())));
    m_label->setPos(topLeft);
}

}  // namespace zellwerk
