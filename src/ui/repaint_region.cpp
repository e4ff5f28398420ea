// SPDX-License-Identifier: GPL-3.0-or-later
#include "repaint_region.h"

#include <algorithm>

namespace zellwerk {

RepaintRegion::RepaintRegion(int areaSize) : m_rowsPerBand(repaintBandRows(areaSize)) {}

void RepaintRegion::addRun(int row, const QRect& run)
{
    if (row != m_row) {
        endRow();
        if (row / m_rowsPerBand != m_row / m_rowsPerBand)
            endBand();
        m_row = row;
        m_rowStart = m_band.size();
    }
    m_band.push_back(run);
}

QRegion RepaintRegion::finish()
{
    endRow();
    endBand();
    m_row = -1;
    QRegion region;
    region.setRects(m_rects.data(), static_cast<int>(m_rects.size()));
    m_rects.clear();
    return region;
}

// The row's runs lengthen the group of the rows above when they lie at the same places, else
// start a group of their own.
void RepaintRegion::endRow()
{
    if (m_rowStart == m_band.size())
        return;
    const auto group = m_band.begin() + std::ptrdiff_t(m_groupStart);
    const auto row = m_band.begin() + std::ptrdiff_t(m_rowStart);
    const auto sameColumns = [](const QRect& a, const QRect& b) {
        return a.left() == b.left() && a.right() == b.right();
    };
    if (m_groupRow == m_row - 1 && std::equal(row, m_band.end(), group, row, sameColumns)) {
        const int bottom = m_band.back().bottom();
        std::for_each(group, row, [bottom](QRect& r) { r.setBottom(bottom); });
        m_band.erase(row, m_band.end());
    } else {
        m_groupStart = m_rowStart;
    }
    m_groupRow = m_row;
    m_rowStart = m_band.size();
}

// The band's rectangles, or their bounding box when the pixels it adds cost less than the
// rectangles it saves.
void RepaintRegion::endBand()
{
    if (!m_band.empty()) {
        QRect box;
        qint64 area = 0;
        for (const QRect& r : m_band) {
            box |= r;
            area += qint64(r.width()) * r.height();
        }
        const qint64 added = qint64(box.width()) * box.height() - area;
        if (added <= qint64(m_band.size() - 1) * kRectangleCost)
            m_rects.push_back(box);
        else
            m_rects.insert(m_rects.end(), m_band.begin(), m_band.end());
    }
    m_band.clear();
    m_groupStart = 0;
    m_groupRow = -2;
    m_rowStart = 0;
}

}  // namespace zellwerk
