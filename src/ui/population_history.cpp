// SPDX-License-Identifier: GPL-3.0-or-later
#include "population_history.h"

namespace zellwerk {

// The revision is not reset but rises in keep, so a new run also counts as a change for a viewer
// comparing revisions.
void PopulationHistory::begin(std::int64_t generation, std::int32_t count)
{
    m_kept.clear();
    m_first = generation;
    m_stride = 1;
    m_latest.reset();
    m_highest.reset();
    m_lowest.reset();
    keep({generation, count});
}

void PopulationHistory::add(std::int32_t count)
{
    // Without a begin, the first count becomes generation 0.
    if (!m_latest) {
        begin(0, count);
        return;
    }
    keep({m_latest->generation + 1, count});
}

void PopulationHistory::keep(PopulationPoint point)
{
    ++m_revision;
    m_latest = point;
    if (!m_highest || point.count > m_highest->count)
        m_highest = point;
    if (!m_lowest || point.count < m_lowest->count)
        m_lowest = point;
    // The latest point and the extremes are updated by now, so they include generations that the
    // stride skips.
    if ((point.generation - m_first) % m_stride != 0)
        return;
    // With m_first 0 and stride 1, generation 2048 finds 0 to 2047 kept; 0, 2, ... 2046 remain,
    // the stride becomes 2 and 2048 is appended.
    if (m_kept.size() == kMaxPoints) {
        // Every other point goes; the first stays, so the kept generations stay evenly spaced.
        std::size_t to = 0;
        for (std::size_t from = 0; from < m_kept.size(); from += 2)
            m_kept[to++] = m_kept[from];
        m_kept.resize(to);
        m_stride *= 2;
        if ((point.generation - m_first) % m_stride != 0)
            return;
    }
    m_kept.push_back(point);
}

std::vector<PopulationPoint> PopulationHistory::points() const
{
    std::vector<PopulationPoint> points = m_kept;
    // A latest point off the stride is added to the copy only, so m_kept stays evenly spaced.
    if (m_latest && (points.empty() || points.back() != *m_latest))
        points.push_back(*m_latest);
    return points;
}

}  // namespace zellwerk
