// SPDX-License-Identifier: GPL-3.0-or-later
#include "repeat_stop.h"

#include "run_analysis.h"

namespace zellwerk {

// Counts a run's generations and passes each board to a watch that exists only while watching is
// on. A repeat is converted to the run's count and kept apart from the watch, so the message
// outlives it. start comes before a run's first repeats.
void RepeatStop::start(const Grids& grids, bool watching)
{
    m_watch.reset();
    m_found.reset();
    m_generation = 0;
    look(grids, watching);
}

bool RepeatStop::repeats(const Grids& grids, bool watching)
{
    ++m_generation;
    return look(grids, watching);
}

bool RepeatStop::look(const Grids& grids, bool watching)
{
    if (!watching) {
        m_watch.reset();
        return false;
    }
    if (!m_watch) {
        m_watch.emplace(grids);
        m_watchedFrom = m_generation;
    }
    std::optional<Repeat> repeat = m_watch->look(grids);
    if (!repeat)
        return false;
    // A watch begun at the run's generation 100 that reports 12 means the run's 112.
    repeat->since += m_watchedFrom;
    m_found = repeat;
    return true;
}

QString RepeatStop::message() const
{
    if (!m_found)
        return QString();
    RunAnalysis analysis;
    setRepeatEnding(analysis, *m_found);
    return QString::fromStdString(endingText(analysis)) + u'。';
}

}  // namespace zellwerk
