// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the run's step, the generations made between two drawings: 実行 → 速く and 遅く, and
// the line of the 実行 menu that shows it; the caption ends in "×<step>" while it is above 1.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "frmmain.h"
#include "run_step.h"

namespace zellwerk {

void frmMain::createSpeedCommands(QMenu* menu)
{
    m_menuFaster = menu->addAction(QStringLiteral("速く(&F)"));
    m_menuFaster->setObjectName(QStringLiteral("menuFaster"));
    m_menuFaster->setShortcut(QKeySequence(Qt::Key_Plus));
    m_menuSlower = menu->addAction(QStringLiteral("遅く(&S)"));
    m_menuSlower->setObjectName(QStringLiteral("menuSlower"));
    m_menuSlower->setShortcut(QKeySequence(Qt::Key_Minus));
    m_menuRunStep = menu->addAction(QString());
    m_menuRunStep->setObjectName(QStringLiteral("menuRunStep"));
    m_menuRunStep->setEnabled(false);
    connect(m_menuFaster, &QAction::triggered, this,
            [this] { setRunStep(fasterRunStep(m_runStep)); });
    connect(m_menuSlower, &QAction::triggered, this,
            [this] { setRunStep(slowerRunStep(m_runStep)); });
    setRunStep(m_runStep);
}

// Takes effect at once, also during a run: its current batch ends at the new step.
void frmMain::setRunStep(std::int32_t step)
{
    m_runStep = step;
    m_menuFaster->setEnabled(step < kGreatestRunStep);
    m_menuSlower->setEnabled(step > kLeastRunStep);
    m_menuRunStep->setText(QStringLiteral("描画ごとの世代数: %1").arg(step));
    showCaption();
}

}  // namespace zellwerk
