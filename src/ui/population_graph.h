// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PopulationGraph: the window 個体数グラフ, a line of the live count per generation of the current
// (or last) run, with its highest and lowest count marked.
//
// It redraws from a PopulationHistory a few times a second while shown, and only when the history
// has changed, so a run pays one append per generation whatever the window does.

#include <cstdint>
#include <memory>

#include <QTimer>
#include <QWidget>

class QChart;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace zellwerk {

class GraphMark;
class PopulationHistory;

class PopulationGraph : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 200;

    PopulationGraph(const PopulationHistory& history, QWidget* parent);
    ~PopulationGraph() override;

    // Shows the window: the first time beside `window`, later where it was; whole on the screen.
    void openBeside(const QWidget& window);
    // Brings the chart up to date with the history now.
    void refresh();

    // What the chart shows: the counts, and the marks of the highest and the lowest with the
    // count written beside each.
    QLineSeries& counts() { return *m_counts; }
    QScatterSeries& highestMark();
    QScatterSeries& lowestMark();
    const QGraphicsSimpleTextItem& highestLabel() const;
    const QGraphicsSimpleTextItem& lowestLabel() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const PopulationHistory& m_history;
    std::uint64_t m_shownRevision = 0;
    bool m_drawnOnce = false;
    bool m_placedOnce = false;
    QTimer m_timer;
    QChart* m_chart = nullptr;
    QLineSeries* m_counts = nullptr;
    std::unique_ptr<GraphMark> m_highest;
    std::unique_ptr<GraphMark> m_lowest;
    QValueAxis* m_generations = nullptr;
    QValueAxis* m_population = nullptr;
};

}  // namespace zellwerk
