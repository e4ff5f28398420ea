// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RuleDialog: the modal dialog that chooses the rule the board plays. A list of well-known rules
// fills in the text field, which takes any rule in B/S notation (read as parseRule reads it); the
// check chooses the bounded plane, on which every cell outside the board is dead. OK refuses a
// text that names no rule with a message saying what is wrong, and the dialog stays open; Cancel
// changes nothing. Created afresh for every opening.

#include <QDialog>
#include <QString>

#include "rule.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace zellwerk {

// What the dialog's text and check choose on a board of `boardSide` cells: the rule, or the
// message that refuses the text (empty when there is none). A topology suffix in the text (`:P`,
// `:T60`) decides over the check; a size other than the board's side is refused. Full-width forms
// read as their ASCII ones (`Ｂ３６／Ｓ２３`).
struct RuleChoice {
    Rule rule;
    QString problem;
};
RuleChoice ruleChoice(const QString& text, bool plane, int boardSide);

class RuleDialog : public QDialog {
    Q_OBJECT

public:
    // Shows `rule` on a board of `boardSide` cells; modal over `owner`, centred on it.
    RuleDialog(const Rule& rule, int boardSide, QWidget* owner);
    ~RuleDialog() override;

    // The rule OK accepted; the rule shown at the start until then.
    const Rule& chosenRule() const { return m_rule; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectControls();
    // The list follows the text: the well-known rule it names, else the list's last item.
    void showPresetOfText();
    void okClicked();

    Rule m_rule;
    int m_boardSide;
    QComboBox* m_cmbPreset = nullptr;
    QLineEdit* m_txtRule = nullptr;
    QCheckBox* m_chkPlane = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

}  // namespace zellwerk
