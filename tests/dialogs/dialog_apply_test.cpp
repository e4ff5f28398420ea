// SPDX-License-Identifier: GPL-3.0-or-later
// OK, Cancel and Enter in frmCustom, and the sizes it refuses.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <initializer_list>

#include "app_info.h"
#include "case_names.h"
#include "dialog_fixture.h"

namespace zellwerk {
namespace {

using test::control;
using test::PrintTo;
using test::RecordingSink;
using test::settingsOf;
using test::StandInWindow;
using test::typeText;

class DialogApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.show();
        ASSERT_TRUE(m_dialog.isVisible());
    }
    // Replaces the text of the editable size box as a user would: select all, Delete, then type. A
    // failing ASSERT leaves only this helper, not the test that called it, though the failure is
    // still recorded.
    void typeSize(const QString& text)
    {
        QLineEdit* edit = m_cmbSize->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
        ASSERT_EQ(m_cmbSize->currentText(), text);
    }
    void pressOk()
    {
        QTest::mouseClick(control<QPushButton>(m_dialog, "Command1"), Qt::LeftButton);
    }
    void pressCancel()
    {
        QTest::mouseClick(control<QPushButton>(m_dialog, "Command2"), Qt::LeftButton);
    }
    // Both halves are needed: result() starts at 0, which is Rejected, so a dialog that is still
    // open would otherwise pass for a cancelled one.
    bool closedWith(QDialog::DialogCode code) const
    {
        return !m_dialog.isVisible() && m_dialog.result() == code;
    }

    // Members are built in this order and destroyed in reverse. The sink is there before the
    // dialog, the window needs its owner, the dialog needs the window, and the two control
    // pointers are looked up in the finished dialog.
    RecordingSink m_messages;
    QWidget m_owner;
    StandInWindow m_window{&m_owner};
    frmCustom m_dialog{m_window};
    QComboBox* m_cmbSize = control<QComboBox>(m_dialog, "cmbSize");
    QComboBox* m_cmbAreaSize = control<QComboBox>(m_dialog, "cmbAreaSize");
};

TEST_F(DialogApply, OkWithoutChangesKeepsSettingsAndBoard)
{
    m_window.state().grids.setBoard(3, 4, 1);
    m_window.state().grids.setBoard(59, 59, 1);
    m_window.state().grids.setBoard(10, 10, 2);
    const auto before = settingsOf(m_window.state());

    pressOk();

    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(settingsOf(m_window.state()), before);
    EXPECT_EQ(m_window.inits, 1);
    EXPECT_EQ(m_window.liveColour, QColor(0, 192, 0));
    EXPECT_EQ(m_window.state().grids.side(), 60);
    EXPECT_EQ(m_window.state().grids.board(3, 4), 1);
    EXPECT_EQ(m_window.state().grids.board(59, 59), 1);
    EXPECT_EQ(m_window.state().grids.board(10, 10), 2);
    // The two cells with value 1 count; the 2 at (10, 10) does not, though it stays on the board.
    EXPECT_EQ(m_window.state().liveCount, 2);
    EXPECT_EQ(m_window.shownCounts, std::vector<std::int32_t>{2});
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(DialogApply, OkWritesEveryChoiceAndRebuildsTheWindow)
{
    m_cmbAreaSize->setCurrentIndex(m_cmbAreaSize->findText(QStringLiteral("12")));
    typeSize(QStringLiteral("100"));
    control<QScrollBar>(m_dialog, "scrR")->setValue(255);
    control<QScrollBar>(m_dialog, "scrG")->setValue(128);
    control<QScrollBar>(m_dialog, "scrB")->setValue(7);
    QTest::mouseClick(control<QCheckBox>(m_dialog, "chkChangeSize"), Qt::LeftButton);
    // Changed after the dialog was built. OK must leave it alone, so 321 has to turn up as the
    // last field of the tuple below.
    m_window.state().waitMs = 321;

    pressOk();

    ASSERT_TRUE(closedWith(QDialog::Accepted));
    const AppState& s = m_window.state();
    // The typed 100 is a number of cells and is stored as the highest index, 99. The 1 before the
    // wait is the check box, ticked by the click.
    EXPECT_EQ(settingsOf(s), std::make_tuple<std::int16_t>(99, 12, 255, 128, 7, 1, 321));
    EXPECT_EQ(m_window.inits, 1);
    EXPECT_EQ(m_window.liveColour, QColor(255, 128, 7));
    EXPECT_EQ(s.grids.side(), 100);
}

TEST_F(DialogApply, ShrinkingDropsCellsOutsideAndRecounts)
{
    Grids& grids = m_window.state().grids;
    // A side of 20 makes 19 the highest index, so (19, 19) is the last cell kept, while (19, 20)
    // and (20, 19) each miss by a single row or column.
    for (auto [x, y] : {std::pair{0, 0}, {19, 19}, {5, 7}, {19, 20}, {20, 19}, {59, 59}})
        grids.setBoard(x, y, 1);
    grids.setBoard(1, 1, 2);  // drawn live, never counted
    m_window.state().liveCount = 6;

    m_cmbSize->setCurrentIndex(m_cmbSize->findText(QStringLiteral("20")));
    pressOk();

    ASSERT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_window.state().boardMax, 19);
    EXPECT_EQ(grids.side(), 20);
    EXPECT_EQ(grids.board(0, 0), 1);
    EXPECT_EQ(grids.board(19, 19), 1);
    EXPECT_EQ(grids.board(5, 7), 1);
    EXPECT_EQ(grids.board(1, 1), 2);
    // Three of the six cells with value 1 lie inside the new size; the 2 at (1, 1) is kept but not
    // counted.
    EXPECT_EQ(m_window.state().liveCount, 3);
    EXPECT_EQ(m_window.shownCounts, std::vector<std::int32_t>{3});
}

TEST_F(DialogApply, CancelAfterMovingSlidersChangesNothing)
{
    auto* scrG = control<QScrollBar>(m_dialog, "scrG");
    QTest::keyClick(scrG, Qt::Key_PageDown);  // one large change
    // 192 plus a page step of 10. Stopping here on any other value makes sure the slider did move
    // before Cancel is tried.
    ASSERT_EQ(scrG->value(), 202);
    control<QScrollBar>(m_dialog, "scrR")->setValue(90);
    m_cmbAreaSize->setCurrentIndex(0);
    typeSize(QStringLiteral("30"));
    const auto before = settingsOf(m_window.state());

    pressCancel();

    EXPECT_TRUE(closedWith(QDialog::Rejected));
    EXPECT_EQ(settingsOf(m_window.state()), before);
    EXPECT_EQ(m_window.inits, 0);
    EXPECT_TRUE(m_window.shownCounts.empty());
    EXPECT_EQ(m_window.state().grids.side(), 60);
}

// The colour sliders' keys, as a horizontal scroll bar's: Right, Down and Page Down raise the
// value, Left, Up and Page Up lower it, within 0 to 255.
struct SliderKeyRow {
    const char* name;
    Qt::Key key;
    int start;
    int expected;
};

// clang-format off
const SliderKeyRow kSliderKeys[] = {
    {"RightRaises", Qt::Key_Right, 192, 193},
    {"DownRaises", Qt::Key_Down, 192, 193},
    {"PageDownRaisesByTen", Qt::Key_PageDown, 192, 202},
    {"LeftLowers", Qt::Key_Left, 192, 191},
    {"UpLowers", Qt::Key_Up, 192, 191},
    {"PageUpLowersByTen", Qt::Key_PageUp, 192, 182},
    {"HomeGoesToZero", Qt::Key_Home, 192, 0},
    {"EndGoesTo255", Qt::Key_End, 192, 255},
    {"PageDownStopsAt255", Qt::Key_PageDown, 250, 255},
    {"DownAt255Stays", Qt::Key_Down, 255, 255},
    {"PageUpStopsAtZero", Qt::Key_PageUp, 5, 0},
    {"UpAtZeroStays", Qt::Key_Up, 0, 0},
};
// clang-format on

class DialogSliderKey : public DialogApply, public ::testing::WithParamInterface<SliderKeyRow> {};

// The label must follow the value actually reached: Page Down from 250 stops at 255, and the label
// has to say 255, not 260.
TEST_P(DialogSliderKey, MovesTheValueAsAScrollBarDoes)
{
    const SliderKeyRow& row = GetParam();
    auto* scrG = control<QScrollBar>(m_dialog, "scrG");
    scrG->setValue(row.start);
    QTest::keyClick(scrG, row.key);
    EXPECT_EQ(scrG->value(), row.expected);
    EXPECT_EQ(control<QLabel>(m_dialog, "lblG")->text(), QString::number(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogSliderKey, ::testing::ValuesIn(kSliderKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog has no close box: Escape, wherever the focus is, neither cancels nor applies.
TEST_F(DialogApply, EscapeDoesNothing)
{
    // Keyboard focus belongs to the active window. Without this step focusWidget() could be null,
    // and the key click below would have no receiver.
    QApplication::setActiveWindow(&m_dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    for (QWidget* target : std::initializer_list<QWidget*>{
             m_cmbSize->lineEdit(), control<QScrollBar>(m_dialog, "scrR"),
             control<QCheckBox>(m_dialog, "chkChangeSize"),
             control<QPushButton>(m_dialog, "Command2")}) {
        target->setFocus(Qt::TabFocusReason);
        // Sent to the widget that really holds the focus, which need not be the target: the line
        // edit of a combo box can hand its focus on to the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(m_dialog.isVisible()) << target->objectName().toStdString();
    }
    EXPECT_EQ(m_window.inits, 0);
    pressCancel();
    EXPECT_TRUE(closedWith(QDialog::Rejected));
}

// AutoChangeSize values other than 0 and 1 (kept as read from Config.ini) show unchecked; OK keeps
// them unless the box was changed.
struct ChangeSizeRow {
    const char* name;
    std::int16_t fromFile;
    int clicks;  // clicks on the check box before OK
    std::int16_t expected;
};

// clang-format off
const ChangeSizeRow kChangeSize[] = {
    {"OtherValueUntouchedIsKept", 2, 0, 2},
    {"OtherValueCheckedBecomesOne", 2, 1, 1},
    {"OtherValueCheckedAndUncheckedIsKept", 2, 2, 2},
    {"OneUncheckedBecomesZero", 1, 1, 0},
    {"ZeroCheckedBecomesOne", 0, 1, 1},
};
// clang-format on

class DialogChangeSize : public ::testing::TestWithParam<ChangeSizeRow> {};

// Two clicks from 2 leave the box unticked as it was, and the 2 is kept, so what counts is the
// final state of the box, not whether it was touched. One click from 2 ticks it and gives 1.
TEST_P(DialogChangeSize, OkKeepsTheValueUnlessTheBoxChanged)
{
    RecordingSink messages;
    QWidget owner;
    StandInWindow window(&owner);
    window.state().autoChangeSize = GetParam().fromFile;
    frmCustom dialog(window);
    dialog.show();
    auto* box = control<QCheckBox>(dialog, "chkChangeSize");
    // Each click lands near the left edge at half height, which in a left-to-right layout is on
    // the box itself and does not depend on the width of the label.
    for (int i = 0; i < GetParam().clicks; ++i)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(window.state().autoChangeSize, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DialogChangeSize, ::testing::ValuesIn(kChangeSize),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedRow {
    const char* name;
    const char* typed;
    // The highest cell index expected: 40.5 - 1 = 39.5 goes to 40, 41.5 - 1 = 40.5 also goes to
    // 40, and 0.5 - 1 = -0.5 goes to 0, a board of one cell.
    std::int16_t boardMax;
};

// The leading number, minus one, rounded halves to even; the list's range does not apply.
// clang-format off
const TypedRow kTyped[] = {
    {"Typed250", "250", 249},
    {"BlanksAndWordsAround", " 30 cells", 29},
    {"HalfRoundsToEven", "40.5", 40},
    {"HalfRoundsToEvenDown", "41.5", 40},
    {"OneCell", "1", 0},
    {"HalfACellRoundsToOne", "0.5", 0},
    {"LargestAtCellSize8", "4094", 4093},
};
// clang-format on

class DialogTypedSize : public DialogApply, public ::testing::WithParamInterface<TypedRow> {};

TEST_P(DialogTypedSize, GivesThatManyCells)
{
    typeSize(QString::fromUtf8(GetParam().typed));
    pressOk();
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_window.state().boardMax, GetParam().boardMax);
    EXPECT_EQ(m_window.state().grids.side(), GetParam().boardMax + 1);
    EXPECT_TRUE(m_messages.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogTypedSize, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

// Several rows sit just past what is accepted: 0.4 - 1 = -0.6 rounds to -1, which leaves no cell,
// where 0.5 still gives one. At cell size 8, 4094 passes in the table above and 4095 is refused
// here.
struct RefusedRow {
    const char* name;
    // The upper limit depends on this cell size: 4094 cells at 8, but 1091 at 30.
    std::int16_t areaSize;
    const char* typed;
    const char* message;
};

// clang-format off
const RefusedRow kRefused[] = {
    {"Zero", 8, "0", "一辺のマスの数は 1 以上にしてください。"},
    {"Negative", 8, "-3", "一辺のマスの数は 1 以上にしてください。"},
    {"RoundsToNoCell", 8, "0.4", "一辺のマスの数は 1 以上にしてください。"},
    {"Letters", 8, "abc", "一辺のマスの数を半角の数字で入力してください。"},
    {"Empty", 8, "", "一辺のマスの数を半角の数字で入力してください。"},
    {"SignOnly", 8, "-", "一辺のマスの数を半角の数字で入力してください。"},
    {"FullWidthDigits", 8, "２５０", "一辺のマスの数を半角の数字で入力してください。"},
    {"OneBeyond16BitsAtCell8", 8, "4095",
     "一辺のマスの数が大きすぎます。\nマスの大きさが 8 のときは 4094 以下にしてください。"},
    {"OneBeyond16BitsAtCell30", 30, "1092",
     "一辺のマスの数が大きすぎます。\nマスの大きさが 30 のときは 1091 以下にしてください。"},
    {"FarBeyond16Bits", 8, "99999999999",
     "一辺のマスの数が大きすぎます。\nマスの大きさが 8 のときは 4094 以下にしてください。"},
    // Only an AppState below the range rule can bring such a cell size into the list.
    {"CellWithoutSquare", 1, "60", "マスの大きさは 2 以上にしてください。"},
};
// clang-format on

class DialogRefusedSize : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(DialogRefusedSize, WarnsAndStaysOpenWithNothingChanged)
{
    const RefusedRow& row = GetParam();
    RecordingSink messages;
    QWidget owner;
    StandInWindow window(&owner);
    window.state().areaSize = row.areaSize;
    // A cell to be found again at the end, as a refused OK must neither resize nor clear the
    // board.
    window.state().grids.setBoard(2, 2, 1);
    const auto before = settingsOf(window.state());
    frmCustom dialog(window);
    dialog.show();
    QLineEdit* edit = control<QComboBox>(dialog, "cmbSize")->lineEdit();
    // Empties the field so that the typed text stands alone. For the Empty row nothing is typed
    // afterwards and the field stays blank.
    edit->clear();
    typeText(edit, QString::fromUtf8(row.typed));

    QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QString::fromUtf8(row.message));
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.messages[0].title, appTitle());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->text(), QString::fromUtf8(row.typed)) << "the typed text stays to be corrected";
    EXPECT_EQ(settingsOf(window.state()), before);
    EXPECT_EQ(window.inits, 0);
    EXPECT_EQ(window.state().grids.side(), 60);
    EXPECT_EQ(window.state().grids.board(2, 2), 1);
    EXPECT_TRUE(window.shownCounts.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogRefusedSize, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogApply, RefusedSizeCanBeCorrectedAndApplied)
{
    typeSize(QStringLiteral("0"));
    pressOk();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    typeSize(QStringLiteral("25"));
    pressOk();
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(m_window.state().boardMax, 24);
    // Only the second OK rebuilds the window; the refused one must not add to this number.
    EXPECT_EQ(m_window.inits, 1);
}

struct EnterRow {
    const char* name;
    // A function rather than a widget pointer, since the table is built before any dialog exists
    // and each test has a dialog of its own.
    std::function<QWidget*(frmCustom&)> focus;
    QDialog::DialogCode result;
};

// clang-format off
const EnterRow kEnter[] = {
    {"InTheSizeField", [](frmCustom& d) -> QWidget* { return control<QComboBox>(d, "cmbSize")->lineEdit(); },
     QDialog::Accepted},
    {"OnTheCellSizeList", [](frmCustom& d) -> QWidget* { return control<QComboBox>(d, "cmbAreaSize"); },
     QDialog::Accepted},
    {"OnASlider", [](frmCustom& d) -> QWidget* { return control<QScrollBar>(d, "scrG"); }, QDialog::Accepted},
    {"OnTheCheckBox", [](frmCustom& d) -> QWidget* { return control<QCheckBox>(d, "chkChangeSize"); },
     QDialog::Accepted},
    // On a button, Enter presses that button.
    {"OnCancel", [](frmCustom& d) -> QWidget* { return control<QPushButton>(d, "Command2"); }, QDialog::Rejected},
};
// clang-format on

class DialogEnter : public DialogApply, public ::testing::WithParamInterface<EnterRow> {};

TEST_P(DialogEnter, ActsAsOkUnlessOnAButton)
{
    // Typed before the focus moves, so that OK has a change to apply: 77 cells give 76, while
    // Cancel leaves the default 59.
    typeSize(QStringLiteral("77"));
    QApplication::setActiveWindow(&m_dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    QWidget* target = GetParam().focus(m_dialog);
    target->setFocus(Qt::TabFocusReason);
    // With the focus elsewhere, Enter could still give the expected result by chance, so the test
    // stops here if the focus did not move.
    ASSERT_TRUE(target->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_TRUE(closedWith(GetParam().result));
    const bool accepted = GetParam().result == QDialog::Accepted;
    EXPECT_EQ(m_window.state().boardMax, accepted ? 76 : 59);
    EXPECT_EQ(m_window.inits, accepted ? 1 : 0);
    EXPECT_EQ(m_cmbSize->count(), 198) << "typed text is not added to the list";
}

INSTANTIATE_TEST_SUITE_P(Focus, DialogEnter, ::testing::ValuesIn(kEnter),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
