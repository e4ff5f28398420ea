// SPDX-License-Identifier: GPL-3.0-or-later
// RuleDialog offscreen: each well-known rule of its list, a typed rule, the plane check, texts it
// refuses (the dialog stays open and the message names what is wrong) and Cancel.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "case_names.h"
#include "qt_printers.h"
#include "recording_sink.h"
#include "rule_dialog.h"

namespace zellwerk {

// Rules in failure messages as their setting text.
inline void PrintTo(const Rule& r, std::ostream* out) { *out << ruleSetting(r); }

namespace {

using test::PrintTo;

// Packs neighbour counts into a bit set with bit n standing for n neighbours: {2, 3} gives 4 + 8 =
// 12, an empty list 0, and a count given twice changes nothing. Shift and or work in unsigned int,
// hence the cast back to 16 bits.
std::uint16_t counts(std::initializer_list<int> neighbours)
{
    std::uint16_t set = 0;
    for (int n : neighbours)
        set = std::uint16_t(set | (1u << n));
    return set;
}

// The first list is the B part of a rule's text and the second the S part: rule({3, 6}, {2, 3}) is
// B36/S23 on the torus.
Rule rule(std::initializer_list<int> births, std::initializer_list<int> survivals,
          Topology topology = Topology::Torus)
{
    return Rule{counts(births), counts(survivals), topology};
}

const Rule kHighLife = rule({3, 6}, {2, 3});

// Runs a RuleDialog with show() instead of exec(), so the call returns and the test itself sends
// the keys and clicks and then reads the result. open() has to come first in each test; until then
// m_dialog is null and the other helpers have nothing to work on.
class RuleDialogTest : public ::testing::Test {
protected:
    // The side of the board in cells, which a size in the typed text has to match: with 60,
    // ":P60,60" is taken and ":T100" is refused.
    void open(const Rule& shown, int side = 60)
    {
        m_dialog = std::make_unique<RuleDialog>(shown, side, nullptr);
        m_dialog->show();
        // An ASSERT in a helper leaves only the helper; the test that called open() goes on after
        // the failure.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    template <class T>
    T* control(const char* name)
    {
        T* found = m_dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The list's item `index`, chosen from the keyboard as a person would.
    void choosePreset(int index)
    {
        auto* list = control<QComboBox>("cmbPreset");
        list->setFocus();
        // Home goes to the first item, so `index` presses of Down end on item `index` whatever was
        // selected before.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    void type(const QString& text)
    {
        QLineEdit* edit = control<QLineEdit>("txtRule");
        edit->setFocus();
        edit->selectAll();
        // Deleting the selection empties the field, so the new text replaces the old one. The
        // characters then arrive one by one, and the dialog meets each unfinished text on the way.
        QTest::keyClick(edit, Qt::Key_Delete);
        // Keys for ASCII; other characters come as an input method commits them.
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                edit->insert(QString(c));
        }
    }
    void press(const char* button)
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // Both halves are needed: Rejected is 0, which is also the result of a dialog that has not
    // been closed yet.
    bool closedWith(QDialog::DialogCode code) const
    {
        return !m_dialog->isVisible() && m_dialog->result() == code;
    }

    // Declared before the dialog and therefore destroyed after it, so the sink is there for as
    // long as the dialog is.
    test::RecordingSink m_sink;
    std::unique_ptr<RuleDialog> m_dialog;
};

struct PresetCase {
    const char* name;
    int index;  // in the list
    Rule rule;
    const char* text;  // what the text field then shows
};

// clang-format off
const std::vector<PresetCase> kPresetCases = {
    {"Conway",             0, rule({3},             {2, 3}),                      "B3/S23"},
    {"HighLife",           1, rule({3, 6},          {2, 3}),                      "B36/S23"},
    {"Day & Night",        2, rule({3, 6, 7, 8},    {3, 4, 6, 7, 8}),             "B3678/S34678"},
    {"Seeds",              3, rule({2},             {}),                          "B2/S"},
    {"Life without Death", 4, rule({3},             {0, 1, 2, 3, 4, 5, 6, 7, 8}), "B3/S012345678"},
    {"Replicator",         5, rule({1, 3, 5, 7},    {1, 3, 5, 7}),                "B1357/S1357"},
    {"Morley",             6, rule({3, 6, 8},       {2, 4, 5}),                   "B368/S245"},
    {"Diamoeba",           7, rule({3, 5, 6, 7, 8}, {5, 6, 7, 8}),                "B35678/S5678"},
};
// clang-format on

class PresetTest : public RuleDialogTest, public ::testing::WithParamInterface<PresetCase> {};

// From another rule each item fills in its text, names itself and OK takes its rule.
TEST_P(PresetTest, ChosenItemIsTheRuleOkTakes)
{
    const PresetCase& c = GetParam();
    // The dialog must open on another rule than the one chosen, or the choice would change nothing
    // and prove nothing. Item 7 is the rule used for the other cases, so that case starts from
    // kHighLife.
    open(c.index == 7 ? kHighLife : rule({3, 5, 6, 7, 8}, {5, 6, 7, 8}));
    choosePreset(c.index);
    EXPECT_EQ(control<QLineEdit>("txtRule")->text(), QLatin1String(c.text));
    EXPECT_TRUE(control<QComboBox>("cmbPreset")->currentText().contains(QLatin1String(c.text)));
    press("cmdOK");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_dialog->chosenRule(), c.rule);
    EXPECT_TRUE(m_sink.messages.empty());
}

// Without a name function the cases are numbered, so their names may hold blanks and signs such as
// "&", which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(RuleDialog, PresetTest, ::testing::ValuesIn(kPresetCases));

TEST_F(RuleDialogTest, ShowsTheRuleItOpensWith)
{
    open(rule({3, 6}, {2, 3}, Topology::Plane));
    // The plane shows in the check alone; the text gets no ":P".
    EXPECT_EQ(control<QLineEdit>("txtRule")->text(), QStringLiteral("B36/S23"));
    EXPECT_TRUE(control<QCheckBox>("chkPlane")->isChecked());
    // The list goes by the neighbour counts and not by the topology, so HighLife on the plane is
    // still item 1.
    EXPECT_EQ(control<QComboBox>("cmbPreset")->currentIndex(), 1);
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("規則"));

    // The old dialog is removed first. make_unique in open() would otherwise build the second one
    // while the first still exists, since the assignment deletes the old object only afterwards.
    m_dialog.reset();
    open(rule({0, 1}, {8}));
    EXPECT_EQ(control<QLineEdit>("txtRule")->text(), QStringLiteral("B01/S8"));
    EXPECT_FALSE(control<QCheckBox>("chkPlane")->isChecked());
    EXPECT_EQ(control<QComboBox>("cmbPreset")->currentText(), QStringLiteral("その他"));
}

struct TypedCase {
    const char* name;
    const char* text;
    // Decides the topology only when the text has no suffix: "B3/S23" with the check on gives the
    // plane, but "B3/S23:T" gives the torus all the same.
    bool plane;  // the check
    Rule rule;
    int preset;  // the list's item while the text is there; 8 is その他
};

// clang-format off
const std::vector<TypedCase> kTypedCases = {
    {"lower case and blanks",   " b36 / s23 ",   false, rule({3, 6}, {2, 3}),                    1},
    {"survivals first",         "23/36",         false, rule({3, 6}, {2, 3}),                    1},
    {"a B0 rule",               "B0123478/S01234678", false,
                                rule({0, 1, 2, 3, 4, 7, 8}, {0, 1, 2, 3, 4, 6, 7, 8}),           8},
    {"the check: the plane",    "B3/S23",        true,  rule({3}, {2, 3}, Topology::Plane),      0},
    {"a suffix over the check", "B3/S23:T",      true,  rule({3}, {2, 3}),                       0},
    {"the plane's suffix",      "B2/S:P",        false, rule({2}, {}, Topology::Plane),          3},
    {"the board's own side",    "B3/S23:P60,60", false, rule({3}, {2, 3}, Topology::Plane),      0},
    {"full-width, as an input method types it", "ｂ３６／ｓ２３", false, kHighLife,               1},
};
// clang-format on

class TypedTest : public RuleDialogTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTest, OkTakesTheTypedRule)
{
    const TypedCase& c = GetParam();
    // None of the typed cases is this rule, so a text that was not taken over would show in the
    // result.
    open(rule({3, 5, 6, 7, 8}, {5, 6, 7, 8}));
    type(QString::fromUtf8(c.text));
    // Read before OK is pressed: the list has to follow the text as it is typed.
    EXPECT_EQ(control<QComboBox>("cmbPreset")->currentIndex(), c.preset);
    control<QCheckBox>("chkPlane")->setChecked(c.plane);
    press("cmdOK");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_dialog->chosenRule(), c.rule);
}

INSTANTIATE_TEST_SUITE_P(RuleDialog, TypedTest, ::testing::ValuesIn(kTypedCases));

TEST_F(RuleDialogTest, ThePlaneCheckedOffGoesBackToTheTorus)
{
    open(rule({3, 6}, {2, 3}, Topology::Plane));
    QTest::mouseClick(control<QCheckBox>("chkPlane"), Qt::LeftButton);
    press("cmdOK");
    // The text in the field has no suffix, so the cleared check alone makes this a torus rule.
    EXPECT_EQ(m_dialog->chosenRule(), kHighLife);
}

struct RefusedCase {
    const char* name;
    const char* text;
    // The rest of the wording is free. A text is quoted as it was typed, in full-width characters
    // if need be, while the bad count in it is named by the plain digit: 「Ｂ９/Ｓ２３」 and 「9」.
    std::vector<const char*> named;  // pieces the message must hold
};

// clang-format off
const std::vector<RefusedCase> kRefusedCases = {
    {"nothing",               "",              {"規則を入力してください"}},
    {"no rule at all",        "Conway",        {"「Conway」は読めません"}},
    {"a trailing letter",     "B3/S23x",       {"「B3/S23x」は読めません"}},
    {"a count past 8",        "B39/S23",       {"「9」は近傍の数になりません", "0 から 8"}},
    {"another topology",      "B3/S23:Q5",     {"「:Q5」は盤面の形になりません", ":T", ":P"}},
    {"a size of 0",           "B3/S23:T0",     {"「:T0」の辺は使えません"}},
    {"not square",            "B3/S23:P60,40", {"「:P60,40」は正方形ではありません"}},
    {"another board's side",  "B36/S23:T100",  {"大きさ 100", "一辺 60 マス"}},
    {"a control character",   "B3\x01/S23",    {"B3\\x01/S23"}},
    {"full-width, kept as typed", "Ｂ９/Ｓ２３",  {"「Ｂ９/Ｓ２３」", "「9」は近傍の数"}},
};
// clang-format on

class RefusedTest : public RuleDialogTest, public ::testing::WithParamInterface<RefusedCase> {};

// The message names the fault; the dialog stays open with the text selected for correcting, and
// a correct text is then taken.
TEST_P(RefusedTest, StaysOpenAndNamesTheFault)
{
    const RefusedCase& c = GetParam();
    open(Rule{});
    auto* edit = control<QLineEdit>("txtRule");
    // setText() puts in the whole text at once, including the control character, which key presses
    // would not enter.
    edit->setText(QString::fromUtf8(c.text));
    press("cmdOK");
    // Must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(m_sink.messages.size(), 1u);
    const test::RecordedMessage& message = m_sink.messages.front();
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    for (const char* piece : c.named)
        EXPECT_TRUE(message.text.contains(QString::fromUtf8(piece))) << message.text.toStdString();
    EXPECT_TRUE(m_dialog->isVisible());
    // A refused text must leave the rule as it was on opening.
    EXPECT_EQ(m_dialog->chosenRule(), Rule{});
    // With everything selected, the next key replaces the refused text. For the empty text both
    // sides are empty and the check holds as well.
    EXPECT_EQ(edit->selectedText(), edit->text());

    type(QStringLiteral("B36/S23"));
    press("cmdOK");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_dialog->chosenRule(), kHighLife);
}

INSTANTIATE_TEST_SUITE_P(RuleDialog, RefusedTest, ::testing::ValuesIn(kRefusedCases));

TEST_F(RuleDialogTest, CancelKeepsTheRuleItOpenedWith)
{
    open(kHighLife);
    // Item 3 is Seeds. With the click below, the text and the check both differ from the rule the
    // dialog opened with, and neither may reach chosenRule().
    choosePreset(3);
    QTest::mouseClick(control<QCheckBox>("chkPlane"), Qt::LeftButton);
    press("cmdCancel");
    EXPECT_TRUE(closedWith(QDialog::Rejected));
    EXPECT_EQ(m_dialog->chosenRule(), kHighLife);
}

TEST_F(RuleDialogTest, EscapeDoesNotCloseIt)
{
    open(kHighLife);
    // QDialog itself rejects on Escape, so RuleDialog has to keep this key from the base class.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
}

}  // namespace
}  // namespace zellwerk
