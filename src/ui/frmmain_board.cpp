// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: init, the board view's edits in the undo history and the board commands Clear, Random
// and Invert.
#include <chrono>

#include <QLabel>
#include <QPushButton>

#include "app_info.h"
#include "board_commands.h"
#include "frmmain.h"
#include "messages.h"
#include "settings_range.h"

namespace zellwerk {

void frmMain::init()
{
    // Sizes the layout cannot take never get this far from the settings, the dialog or Open;
    // the same rule keeps any other caller's values drawable.
    bringIntoRange(m_state);
    m_state.grids.resizeBoard(m_state.boardMax);
    m_random.seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    layOutWindow();

    m_boardView->showColours();
    m_cmdStop->setEnabled(false);
    displayAll();
}

void frmMain::displayAll() { m_boardView->drawAll(); }

void frmMain::showLiveCount(std::int32_t count) { m_lblCount->setText(QString::number(count)); }

// A mouse edit is one undo step; the count is shown at every movement and when the button is
// let go.
void frmMain::connectBoardEdits()
{
    connect(m_boardView, &BoardView::editBegun, this, [this] { m_history.beginCellEdit(); });
    connect(m_boardView, &BoardView::cellEdited, this, &frmMain::noteCellChange);
    const auto showCount = [this] { showLiveCount(m_state.liveCount); };
    connect(m_boardView, &BoardView::editMoved, this, showCount);
    connect(m_boardView, &BoardView::editEnded, this, showCount);
}

// True means the user has been told to stop the run and the caller must return without changing
// anything.
bool frmMain::refusedDuringRun()
{
    if (!m_state.running)
        return false;
    showMessage(QStringLiteral("ストップしてください"), MessageIcon::Exclamation, appTitle());
    return true;
}

void frmMain::cmdClearClick()
{
    if (refusedDuringRun())
        return;
    m_state.grids.clearBoard();
    m_lblCount->setText(QStringLiteral("0"));
    m_state.liveCount = 0;
    displayAll();
}

void frmMain::cmdHantenClick()
{
    if (refusedDuringRun())
        return;
    const std::int32_t count = invertBoard(m_state.grids);
    showLiveCount(count);
    m_state.liveCount = count;
    displayAll();
}

void frmMain::cmdRandomClick()
{
    if (refusedDuringRun())
        return;
    const std::int32_t count = randomizeBoard(m_state.grids, m_random);
    showLiveCount(count);
    m_state.liveCount = count;
    displayAll();
}

}  // namespace zellwerk
