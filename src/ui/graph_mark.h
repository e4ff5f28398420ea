// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GraphMark: the mark of the highest or the lowest count on the population graph: a dot at its
// point, the count beside it and a legend entry with the generation, all from the same point.
//
// The count is an item of its own in the chart, kept within the plot's width: it is never cut off
// at an edge, and the chart repaints it wherever it goes (a series' own point labels reach past
// the plot at its edges, where the old text stayed on the screen beside the new).

#include <optional>

#include <QString>

#include "population_history.h"

class QChart;
class QColor;
class QGraphicsSimpleTextItem;
class QScatterSeries;

namespace zellwerk {

class GraphMark {
public:
    // Adds the mark's series to `chart`; `what` names it (最大, 最小).
    GraphMark(QChart& chart, const QString& what, const QColor& colour);

    QScatterSeries& series() { return *m_series; }
    const QGraphicsSimpleTextItem& label() const { return *m_label; }

    // Marks `point`, or nothing.
    void show(const std::optional<PopulationPoint>& point);
    // Puts the count beside the dot again, for the chart's present axes and plot area.
    void placeLabel();

private:
    QChart& m_chart;
    QString m_what;
    QScatterSeries* m_series = nullptr;
    QGraphicsSimpleTextItem* m_label = nullptr;
    std::optional<PopulationPoint> m_point;
};

}  // namespace zellwerk
