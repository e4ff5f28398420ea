// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the selection and the commands on its cells (clear, clear outside, random fill, flips
// and quarter turns), each one undo step; the turns also act on a pasted pattern not yet placed.
#include <QAction>

#include "cell_box_commands.h"
#include "frmmain.h"

namespace zellwerk {

void frmMain::connectSelectionCommands()
{
    connect(m_menuSelectAll, &QAction::triggered, this, &frmMain::menuSelectAllClick);
    connect(m_menuSelectNone, &QAction::triggered, m_boardView, &BoardView::clearSelection);
    connect(m_menuClearSelection, &QAction::triggered, this, [this] {
        changeSelectedCells([this](const CellBox& box) { clearBox(m_state.grids, box); });
    });
    connect(m_menuClearOutside, &QAction::triggered, this, [this] {
        changeSelectedCells([this](const CellBox& box) { clearOutsideBox(m_state.grids, box); });
    });
    connect(m_menuRandomFill, &QAction::triggered, this, [this] {
        changeSelectedCells(
            [this](const CellBox& box) { randomizeBox(m_state.grids, box, m_random); });
    });
    const Turn turns[] = {Turn::flipLeftRight, Turn::flipUpDown, Turn::clockwise,
                          Turn::anticlockwise};
    for (int i = 0; i < m_turnActions.size(); ++i)
        connect(m_turnActions[i], &QAction::triggered, this,
                [this, turn = turns[i]] { turnClick(turn); });
    connect(m_boardView, &BoardView::selectionChanged, this, &frmMain::updateSelectionActions);
    connect(m_boardView, &BoardView::heldPatternChanged, this, &frmMain::updateSelectionActions);
    updateSelectionActions();
}

// Selecting is refused during a run as editing is; removing the selection never is.
void frmMain::updateSelectionActions()
{
    const bool idle = !m_state.running;
    const bool selected = m_boardView->selection().has_value();
    m_menuSelectAll->setEnabled(idle);
    m_menuSelectNone->setEnabled(selected);
    m_menuClearSelection->setEnabled(idle && selected);
    m_menuClearOutside->setEnabled(idle && selected);
    m_menuRandomFill->setEnabled(idle && selected);
    for (QAction* turn : m_turnActions)
        turn->setEnabled(idle && (selected || m_boardView->heldPattern()));
}

// The live cells' bounding box; an empty board selects nothing.
void frmMain::menuSelectAllClick()
{
    if (refusedDuringRun())
        return;
    m_boardView->select(liveCellBox(m_state.grids));
}

void frmMain::changeSelectedCells(const std::function<void(const CellBox&)>& change)
{
    if (refusedDuringRun() || !m_boardView->selection())
        return;
    const CellBox box = *m_boardView->selection();
    asUndoableStep([&] {
        change(box);
        showChangedBoard();
    });
}

// A pattern held for pasting turns where it floats; otherwise the selected cells turn and the
// selection becomes the turned rectangle.
void frmMain::turnClick(Turn turn)
{
    if (refusedDuringRun())
        return;
    if (m_boardView->heldPattern()) {
        m_boardView->turnHeldPattern(turn);
        return;
    }
    if (!m_boardView->selection())
        return;
    const CellBox box = *m_boardView->selection();
    asUndoableStep([&] {
        const CellBox turned = turnBoxCells(m_state.grids, box, turn);
        showChangedBoard();
        m_boardView->select(turned);
    });
}

void frmMain::showChangedBoard()
{
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
    displayAll();
}

}  // namespace zellwerk
