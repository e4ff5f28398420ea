// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: 実行 → 指定の世代へ進む, any generation at once, as one undo step.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "frmmain.h"
#include "generation_jump_dialog.h"

namespace zellwerk {

void frmMain::createJumpCommand(QMenu* runMenu)
{
    m_menuJump = runMenu->addAction(QStringLiteral("指定の世代へ進む(&J)…"));
    m_menuJump->setObjectName(QStringLiteral("menuJump"));
    m_menuJump->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(m_menuJump, &QAction::triggered, this, &frmMain::menuJumpClick);
}

// The jump goes on from the board shown as a series of single generations does: 開始時に戻す
// brings back the board its counter counts from. The population graph starts again at the
// generation reached, the generations in between being made without being looked at.
void frmMain::menuJumpClick()
{
    if (refusedDuringRun())
        return;
    m_boardView->dropHeldPattern();
    SavedState before = captureState();
    GenerationJumpDialog dialog(m_state.grids, m_state.generation, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.outcome())
        return;
    if (!m_stepsContinue)
        beginSequence(before, before.generation);
    m_state.generation = dialog.outcome()->generation;
    showGeneration(m_state.generation);
    m_state.liveCount = dialog.outcome()->liveCount;
    showLiveCount(m_state.liveCount);
    displayAll();
    m_population.begin(m_state.generation, m_state.liveCount);
    m_history.record(std::move(before));
    m_stepsContinue = true;
    updateHistoryActions();
}

}  // namespace zellwerk
