// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the rule the board plays, chosen in 実行 → 規則… as one undo step, and the caption that
// names it.
#include <QAction>
#include <QMenu>

#include "frmmain.h"
#include "rule_dialog.h"
#include "window_caption.h"

namespace zellwerk {

void frmMain::createRuleCommand()
{
    QMenu* menu = menuNamed("menuRun", QStringLiteral("実行(&R)"));
    menu->addSeparator();
    m_menuRule = menu->addAction(QStringLiteral("規則(&L)…"));
    m_menuRule->setObjectName(QStringLiteral("menuRule"));
    connect(m_menuRule, &QAction::triggered, this, &frmMain::menuRuleClick);
}

void frmMain::menuRuleClick()
{
    if (refusedDuringRun())
        return;
    RuleDialog dialog(m_state.grids.rule(), m_state.grids.side(), this);
    if (dialog.exec() == QDialog::Accepted)
        asUndoableStep([&] { playRule(dialog.chosenRule()); });
}

void frmMain::playRule(const Rule& rule)
{
    m_state.grids.setRule(rule);
    showCaption();
}

void frmMain::showCaption() { setWindowTitle(windowCaption(m_state.grids.rule(), m_runStep)); }

}  // namespace zellwerk
