// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RepaintRegion: the squares drawn in one pass, gathered into few rectangles for the repaint.
//
// The window system's cost of a repaint grows with its rectangles as much as with its pixels: a
// rectangle costs about as much as kRectangleCost pixels. So the drawn squares are not handed over
// a run at a time. Runs come row of cells by row of cells, left to right; consecutive rows whose
// runs lie at the same places give one rectangle per run spanning them all (the gap rows between
// them show the background before and after). The rows are taken in bands of
// repaintBandRows(areaSize) rows, and a band is repainted as the bounding box of its rectangles
// when the pixels the box adds cost less than the rectangles it saves. A pass thus repaints no
// pixel outside the bounding boxes of its bands, and at most 1 + (box pixels) / kRectangleCost
// rectangles a band: the cost is bounded by the pixels shown, however many cells changed.

#include <QRect>
#include <QRegion>

#include <cstddef>
#include <vector>

namespace zellwerk {

inline constexpr int kRepaintBandHeight = 32;  // pixels, about
inline constexpr int kRectangleCost = 1024;    // pixels

// The rows of cells of a band: as many as fit in kRepaintBandHeight pixels, one at least.
constexpr int repaintBandRows(int areaSize)
{
    return areaSize >= kRepaintBandHeight ? 1 : kRepaintBandHeight / areaSize;
}

class RepaintRegion {
public:
    explicit RepaintRegion(int areaSize);

    // Adds a run of drawn squares of cell row `row`: rows in ascending order, a row's runs from
    // left to right, none touching another.
    void addRun(int row, const QRect& run);
    // Ends the pass: the region of everything added.
    QRegion finish();

private:
    void endRow();
    void endBand();

    int m_rowsPerBand;
    int m_row = -1;  // the row whose runs are being added
    // The current band's rectangles. Those from m_groupStart on are the runs of rows up to
    // m_groupRow that lie at the same places; those from m_rowStart on are row m_row's.
    std::vector<QRect> m_band;
    std::size_t m_groupStart = 0;
    int m_groupRow = -2;
    std::size_t m_rowStart = 0;
    // The finished bands, in the order QRegion::setRects takes.
    std::vector<QRect> m_rects;
};

}  // namespace zellwerk
