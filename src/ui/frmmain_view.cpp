// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the view of the board. 拡大 and 縮小 of the 表示 menu step the cell size as the settings
// dialog would, keeping the middle of the view; Ctrl and the wheel step it about the pointer;
// 全体を表示 and 中央に移動 show the pattern. None of them changes the board or the counter; only
// 拡大 and 縮小 make an undo step, as the dialog's cell size does.
#include <optional>
#include <string>

#include <QStyle>

#include "board_size_check.h"
#include "frmmain.h"
#include "messages.h"
#include "view_navigation.h"

namespace zellwerk {

// As OK in the settings dialog with only the cell size changed: refused with its message where
// the board would not fit, else the window is rebuilt and the live cells counted.
void frmMain::zoomBy(int step)
{
    if (m_state.running)
        return;
    const std::optional<int> areaSize = steppedCellSize(m_state.areaSize, step);
    if (!areaSize)
        return;
    const QString problem = boardSizeProblem(std::to_string(m_state.boardMax + 1),
                                             static_cast<std::int16_t>(*areaSize));
    if (!problem.isEmpty()) {
        showMessage(problem, MessageIcon::Exclamation);
        return;
    }
    zoomKeeping(*areaSize, [this] { return m_boardView->viewMiddle(); });
}

// A wheel turns on by many steps: where the board would not fit, it stops without a word.
void frmMain::zoomAtPointer(int step, QPoint globalPosition)
{
    if (m_state.running)
        return;
    const std::optional<int> areaSize = steppedCellSize(m_state.areaSize, step);
    if (!areaSize ||
        boardFit(m_state.boardMax + 1, static_cast<std::int16_t>(*areaSize)) != BoardFit::Fits)
        return;
    zoomKeeping(*areaSize, [&] { return m_boardView->viewPositionOf(globalPosition); });
}

// The point of the board at `viewPosition` of the view stays there as far as the scroll bars go;
// the position is taken again once the window is laid out for the new size.
void frmMain::zoomKeeping(int areaSize, const std::function<QPoint()>& viewPosition)
{
    const QPointF kept =
        cellPointOfPixel(m_boardView->shownArea().topLeft() + viewPosition(), m_state.areaSize);
    setCellSize(areaSize);
    m_boardView->scrollPixelTo(pixelOfCellPoint(kept, areaSize), viewPosition());
}

void frmMain::setCellSize(int areaSize)
{
    m_state.areaSize = static_cast<std::int16_t>(areaSize);
    init();
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
}

void frmMain::showWhole(const CellBox& cells)
{
    if (m_state.running || cells.width <= 0 || cells.height <= 0)
        return;
    const std::optional<int> areaSize = cellSizeShowing(
        cells.width, cells.height, m_state.boardMax, availableClientSize(m_fittedFrame),
        style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (!areaSize)
        return;
    if (*areaSize != m_state.areaSize)
        setCellSize(*areaSize);
    centreOn(cells);
}

void frmMain::centreOn(const CellBox& cells)
{
    if (cells.width <= 0 || cells.height <= 0)
        return;
    const QPointF middle(cells.x + cells.width / 2.0, cells.y + cells.height / 2.0);
    m_boardView->scrollPixelTo(pixelOfCellPoint(middle, m_state.areaSize),
                               m_boardView->viewMiddle());
}

}  // namespace zellwerk
