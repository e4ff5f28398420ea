// SPDX-License-Identifier: GPL-3.0-or-later
#include "rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>
#include <string>

#include "controls.h"
#include "design_rect.h"
#include "japanese_fonts.h"
#include "messages.h"
#include "rule_text.h"

namespace zellwerk {

namespace {

// 9 points at 96 dots per inch, as the settings dialog.
constexpr int kFontPixels = 12;

// One entry of the list. showPresetOfText compares counts as plain text with what ruleCounts
// returns, so an entry spelled any other way would never be recognised.
struct RulePreset {
    const char* name;
    const char* counts;  // ruleCounts of the rule
};

// clang-format off
constexpr RulePreset kPresets[] = {
    {"コンウェイ (B3/S23)",                "B3/S23"},
    {"HighLife (B36/S23)",                 "B36/S23"},
    {"Day & Night (B3678/S34678)",         "B3678/S34678"},
    {"Seeds (B2/S)",                       "B2/S"},
    {"Life without Death (B3/S012345678)", "B3/S012345678"},
    {"Replicator (B1357/S1357)",           "B1357/S1357"},
    {"Morley (B368/S245)",                 "B368/S245"},
    {"Diamoeba (B35678/S5678)",            "B35678/S5678"},
};
// clang-format on
constexpr int kOtherIndex = int(std::size(kPresets));  // the list's item for any other rule

// A piece of the typed text for a message: at most 40 characters, control characters as \xNN.
QString shownText(const QString& text)
{
    constexpr qsizetype kShown = 40;
    QString shown;
    for (qsizetype i = 0; i < text.size() && i < kShown; ++i) {
        const QChar c = text[i];
        // A tab, for example, comes out as \x09, so a control character cannot break up the
        // message.
        shown += c.category() == QChar::Other_Control
                     ? QStringLiteral("\\x") +
                           QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0')
                     : QString(c);
    }
    if (text.size() > kShown)
        shown += u'…';
    return shown;
}

}  // namespace

// Checks run from the plainest fault to the most specific, and the first that fails supplies the
// message with a default Rule beside it. Parsing uses the normalized text, while messages quote
// the text as typed.
RuleChoice ruleChoice(const QString& typedText, bool plane, int boardSide)
{
    // Full-width letters, digits, slashes and colons, as a Japanese input method types them, read
    // as their ASCII forms.
    const QString text = typedText.normalized(QString::NormalizationForm_KC);
    const std::string typed = text.toStdString();
    const QString shown = shownText(typedText);
    if (text.trimmed().isEmpty())
        return {Rule{}, QStringLiteral("規則を入力してください。B3/S23 のように書きます。")};
    const ParsedRule parsed = parseRule(typed);
    if (!parsed.ok())
        return {Rule{},
                QString::fromStdString(ruleFaultMessageShowing(parsed, shown.toStdString()))};
    // A side of 0 passes on every board. On a board of 50, `B3/S23:T60` is refused here, and on a
    // board of 60 it goes through.
    if (parsed.side != 0 && parsed.side != boardSide)
        return {Rule{}, QStringLiteral("規則「%1」の大きさ %2 は盤面の一辺 %3 マスと違います。"
                                       "盤面の大きさは「設定」で変えます。")
                            .arg(shown)
                            .arg(parsed.side)
                            .arg(boardSide)};
    Rule rule = parsed.rule;
    // A colon means the text names its own topology, which then stands. The normalized text is
    // searched, so a full-width colon counts too: `B3/S23：P` stays a plane with the check off.
    if (!text.contains(u':'))
        rule.topology = plane ? Topology::Plane : Topology::Torus;
    return {rule, QString()};
}

RuleDialog::RuleDialog(const Rule& rule, int boardSide, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_rule(rule),
      m_boardSide(boardSide)
{
    setObjectName(QStringLiteral("frmRule"));
    setWindowTitle(QStringLiteral("規則"));
    setFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixels));
    setFixedSize(twipsToPixels(5175), twipsToPixels(1920));
    setModal(true);
    createControls();
    m_txtRule->setText(QString::fromStdString(ruleCounts(rule)));
    // Ready for typing a rule over the one shown.
    m_txtRule->selectAll();
    m_txtRule->setFocus();
    // At OK this check counts only while the text holds no colon.
    m_chkPlane->setChecked(rule.topology == Topology::Plane);
    // setText does not emit textEdited, so the list has to be matched to the first text by hand.
    showPresetOfText();
    connectControls();
}

RuleDialog::~RuleDialog() = default;

void RuleDialog::createControls()
{
    makeLabel(this, "Label1", QStringLiteral("よく使う規則"), designPoint(120, 120));
    m_cmbPreset = new QComboBox(this);
    m_cmbPreset->setObjectName(QStringLiteral("cmbPreset"));
    m_cmbPreset->setGeometry(designRect(120, 360, 3600, 300));
    // Items go in by table order, so an item's index is also its index in kPresets and the extra
    // item lands on kOtherIndex. connectControls and showPresetOfText both rely on this.
    for (const RulePreset& preset : kPresets)
        m_cmbPreset->addItem(QString::fromUtf8(preset.name));
    m_cmbPreset->addItem(QStringLiteral("その他"));

    makeLabel(this, "Label2", QStringLiteral("規則（B/S 表記）"), designPoint(120, 780));
    m_txtRule = new QLineEdit(this);
    m_txtRule->setObjectName(QStringLiteral("txtRule"));
    m_txtRule->setGeometry(designRect(120, 1020, 3600, 300));
    m_txtRule->setFont(japaneseFont(JapaneseFontKind::Monospaced, kFontPixels));

    m_chkPlane = new QCheckBox(QStringLiteral("平面（端の外は死）(&P)"), this);
    m_chkPlane->setObjectName(QStringLiteral("chkPlane"));
    m_chkPlane->move(designPoint(120, 1440));
    m_chkPlane->adjustSize();

    m_cmdOK = makeButton(this, "cmdOK", QStringLiteral("ＯＫ"), designRect(3960, 360, 975, 375));
    // Enter in the text field then acts as OK.
    m_cmdOK->setDefault(true);
    m_cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("キャンセル"),
                             designRect(3960, 840, 975, 375));
}

void RuleDialog::connectControls()
{
    // activated comes only from the user's own choice. With currentIndexChanged, the
    // setCurrentIndex in showPresetOfText would write the preset's spelling over the text being
    // typed.
    connect(m_cmbPreset, &QComboBox::activated, this, [this](int index) {
        // Picking the last item leaves the text alone, as it stands for no particular rule.
        if (index >= 0 && index < kOtherIndex)
            m_txtRule->setText(QString::fromUtf8(kPresets[index].counts));
    });
    connect(m_txtRule, &QLineEdit::textEdited, this, &RuleDialog::showPresetOfText);
    connect(m_cmdOK, &QPushButton::clicked, this, &RuleDialog::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &RuleDialog::reject);
}

// Reads the text with the same ruleChoice as OK, so both agree on what it names. The check is
// passed as false because only the counts are compared: `B36/S23` selects index 1. Text with a
// problem, a wrong size included, skips the loop and shows the last item.
void RuleDialog::showPresetOfText()
{
    const RuleChoice choice = ruleChoice(m_txtRule->text(), false, m_boardSide);
    int index = kOtherIndex;
    for (int i = 0; choice.problem.isEmpty() && i < kOtherIndex; ++i)
        if (ruleCounts(choice.rule) == kPresets[i].counts)
            index = i;
    m_cmbPreset->setCurrentIndex(index);
}

// The dialog has no close box and closes only through OK or Cancel, as the settings dialog, so
// Escape does nothing.
void RuleDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the dialog on Escape, so the key must stop here; other
    // keys, such as Enter for the default button, still go on to it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RuleDialog::okClicked()
{
    // Read afresh with the real state of the check, which showPresetOfText leaves out.
    const RuleChoice choice = ruleChoice(m_txtRule->text(), m_chkPlane->isChecked(), m_boardSide);
    if (!choice.problem.isEmpty()) {
        showMessage(choice.problem, MessageIcon::Exclamation);
        // The refused text is selected, so the next typing replaces it.
        m_txtRule->setFocus();
        m_txtRule->selectAll();
        return;
    }
    // Set only here, so after Cancel chosenRule still returns the rule the dialog was opened with.
    m_rule = choice.rule;
    accept();
}

}  // namespace zellwerk
