#pragma once
// PopulationGraph: the window 個体数グラフ, a line of the live count per generation of the current
// (or last) run, with its highest and lowest count marked.
//
// It redraws from a PopulationHistory a few times a second while shown, and only when the history
// has changed, so a run pays one append per generation whatever the window does.

#include <cstdint>

#include <QTimer>
#include <QWidget>

class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace zellwerk {

class PopulationHistory;

class PopulationGraph : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 200;

    PopulationGraph(const PopulationHistory& history, QWidget* parent);

    // Brings the chart up to date with the history now.
    void refresh();

    // What the chart shows: the counts, and the marks of the highest and the lowest.
    QLineSeries& counts() { return *m_counts; }
    QScatterSeries& highestMark() { return *m_highest; }
    QScatterSeries& lowestMark() { return *m_lowest; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const PopulationHistory& m_history;
    std::uint64_t m_shownRevision = 0;
    bool m_drawnOnce = false;
    QTimer m_timer;
    QChart* m_chart = nullptr;
    QLineSeries* m_counts = nullptr;
    QScatterSeries* m_highest = nullptr;
    QScatterSeries* m_lowest = nullptr;
    QValueAxis* m_generations = nullptr;
    QValueAxis* m_population = nullptr;
};

}  // namespace zellwerk
