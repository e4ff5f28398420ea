// SPDX-License-Identifier: GPL-3.0-or-later
// frmCustom as it opens: its controls as designed, and what they show for a given AppState.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <optional>

#include "app_info.h"
#include "case_names.h"
#include "dialog_fixture.h"

namespace zellwerk {
namespace {

using test::control;
using test::PrintTo;
using test::StandInWindow;

class DialogLayout : public ::testing::Test {
protected:
    QWidget m_owner;
    StandInWindow m_window{&m_owner};
    frmCustom m_dialog{m_window};
};

TEST_F(DialogLayout, WindowIsAFixedModalDialogWithoutCloseButtonOrMenu)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(m_dialog.parentWidget(), &m_owner);
    EXPECT_TRUE(m_dialog.isModal());
    // Equal minimum and maximum leave 250 x 217 as the one possible size, so the window cannot be
    // resized.
    EXPECT_EQ(m_dialog.minimumSize(), QSize(250, 217));
    EXPECT_EQ(m_dialog.maximumSize(), QSize(250, 217));

    const Qt::WindowFlags flags = m_dialog.windowFlags();
    // Qt::Dialog shares a bit with Qt::Window, so the window type is masked out and compared as a
    // whole; a plain flag test could not tell the types apart.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // CustomizeWindowHint switches off the default decorations of the window type, so what is not
    // named in the flags is absent: a title, but no system menu and no close, minimise or maximise
    // button.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags.testFlag(absent)) << absent;
    // The default button is the one Enter presses in a dialog.
    EXPECT_TRUE(control<QPushButton>(m_dialog, "Command1")->isDefault());
    EXPECT_FALSE(control<QPushButton>(m_dialog, "Command2")->isDefault());
}

TEST_F(DialogLayout, OpensCentredOnTheMainWindow)
{
    // The dialog already exists when the owner gets this geometry, so a position worked out in its
    // constructor would be out of date; it has to follow from where the owner is when the dialog
    // is shown.
    m_owner.setGeometry(150, 100, 494, 400);
    m_owner.show();
    m_dialog.show();
    const QPoint offset = m_dialog.frameGeometry().center() - m_owner.frameGeometry().center();
    // center() rounds to whole pixels, so even a correct placing can be off by one.
    // manhattanLength() is |x| + |y|: an offset of (1, 0) passes, (1, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
}

TEST_F(DialogLayout, TabVisitsTheControlsInOrderStartingAtTheCellSize)
{
    m_dialog.show();
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // the dialog is activated and waited for before the focus is read.
    QApplication::setActiveWindow(&m_dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    QStringList visited;
    // There are eight stops; the ninth round shows that Tab goes from the last one back to the
    // first. The name is noted before the key is sent, so the first entry is where the focus lies
    // on opening.
    for (int i = 0; i < 9; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The size field's line edit stands for its combo box.
        QWidget* owner =
            qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        visited << owner->objectName();
        // The key goes to the widget that has the focus, not to the combo box that may have been
        // noted for it.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(visited.join(' ').toStdString(),
              "cmbAreaSize cmbSize scrR scrG scrB chkChangeSize Command1 Command2 cmbAreaSize");
}

// One control as designed. An empty kind or caption switches that check off, so picSample,
// picColor and picWhite are tested for parent, place, size and visibility only.
struct ControlRow {
    const char* name;
    const char* kind;     // the Qt class
    const char* caption;  // empty for controls without one
    QRect geometry;       // a size of 0 x 0: sized to its caption
    bool visible;
};

// The design in pixels at 15 twips per pixel.
// clang-format off
const ControlRow kControls[] = {
    {"Label1", "QLabel", "マスの大きさ", {8, 8, 0, 0}, true},
    {"cmbAreaSize", "QComboBox", "", {8, 24, 73, 20}, true},
    {"Label2", "QLabel", "一辺のマスの数", {8, 48, 0, 0}, true},
    {"cmbSize", "QComboBox", "", {8, 64, 73, 20}, true},
    {"Label7", "QLabel", "見本", {128, 16, 0, 0}, true},
    {"picSample", "", "", {120, 32, 40, 40}, true},
    {"picColor", "", "", {184, 40, 57, 57}, false},
    {"picWhite", "", "", {184, 0, 49, 57}, false},
    {"Label3", "QLabel", "マスの色", {8, 88, 0, 0}, true},
    {"Label4", "QLabel", "Ｒ", {8, 104, 0, 0}, true},
    {"Label5", "QLabel", "Ｇ", {8, 128, 0, 0}, true},
    {"Label6", "QLabel", "Ｂ", {8, 152, 0, 0}, true},
    {"scrR", "QScrollBar", "", {24, 104, 97, 17}, true},
    {"scrG", "QScrollBar", "", {24, 128, 97, 17}, true},
    {"scrB", "QScrollBar", "", {24, 152, 97, 17}, true},
    {"lblR", "QLabel", "", {128, 104, 25, 17}, true},
    {"lblG", "QLabel", "", {128, 128, 25, 17}, true},
    {"lblB", "QLabel", "", {128, 152, 25, 17}, true},
    {"chkChangeSize", "QCheckBox", "読込時自動サイズ変更(&S)", {8, 192, 0, 0}, true},
    {"Command1", "QPushButton", "ＯＫ", {176, 152, 65, 25}, true},
    {"Command2", "QPushButton", "キャンセル", {176, 184, 65, 25}, true},
};
// clang-format on

QString captionOf(QWidget* widget)
{
    // QLabel and QAbstractButton share no base class with text(), so each needs its own cast; the
    // second covers push buttons and check boxes alike. text() keeps the & that marks a shortcut
    // key, which is why the table's caption has "(&S)" too.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return QString();
}

TEST_F(DialogLayout, EveryControlHasItsKindCaptionAndPlace)
{
    // isVisible() is false for a child as long as its window is hidden, so without this call the
    // rows marked visible would fail.
    m_dialog.show();
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control<QWidget>(m_dialog, row.name);
        ASSERT_NE(widget, nullptr);
        // pos() is relative to the parent widget, so the table's coordinates hold only for direct
        // children of the dialog.
        EXPECT_EQ(widget->parentWidget(), &m_dialog);
        if (*row.kind) {
            // className() gives the object's own class, so a subclass with its own Q_OBJECT would
            // fail here although qobject_cast would accept it.
            EXPECT_STREQ(widget->metaObject()->className(), row.kind);
        }
        if (*row.caption) {
            EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(widget->pos(), row.geometry.topLeft());
        if (row.geometry.width() > 0) {
            EXPECT_EQ(widget->size(), row.geometry.size());
        } else {  // sized to the caption: all of it fits
            // The width of a caption depends on the font in use, so there is no fixed number to
            // compare with; the size hint is the least that shows the text uncut.
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        }
        EXPECT_EQ(widget->isVisible(), row.visible);
    }
}

// The two faces of the design: Gothic has a fixed pitch, PGothic is proportional.
enum class Kind { Gothic, PGothic };

// The designed Windows font first, then the Japanese font installed here in its place.
QStringList familiesFor(Kind kind)
{
    // The Windows font has a Japanese and an English family name, and either can be the one
    // reported, so both count as the designed font.
    if (kind == Kind::Gothic)
        return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                QStringLiteral("Noto Sans Mono CJK JP")};
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("Noto Sans CJK JP")};
}

// What a control's font must resolve to. An empty textColour means that the colour is not checked.
struct FontRow {
    const char* name;
    Kind kind;
    // A point is 1/72 inch: 9 * 96 / 72 = 12 pixels and 12 * 96 / 72 = 16 pixels.
    int pixelSize;  // 9 and 12 points at 96 dpi
    std::optional<QColor> textColour;
};

// clang-format off
const FontRow kFonts[] = {
    {"cmbAreaSize", Kind::Gothic, 12, {}},
    {"cmbSize", Kind::Gothic, 12, {}},
    {"Label4", Kind::PGothic, 16, QColor(192, 0, 0)},
    {"Label5", Kind::PGothic, 16, QColor(0, 192, 0)},
    {"Label6", Kind::PGothic, 16, QColor(0, 0, 192)},
    {"lblR", Kind::Gothic, 16, {}},
    {"lblG", Kind::Gothic, 16, {}},
    {"lblB", Kind::Gothic, 16, {}},
};
// clang-format on

TEST_F(DialogLayout, FontsAndColoursAsDesigned)
{
    for (const FontRow& row : kFonts) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control<QWidget>(m_dialog, row.name);
        ASSERT_NE(widget, nullptr);
        // QFontInfo describes the font really used after substitution; widget->font() alone would
        // just repeat what was asked for, installed or not.
        const QFontInfo used(widget->font());
        EXPECT_TRUE(familiesFor(row.kind).contains(used.family())) << qPrintable(used.family());
        EXPECT_EQ(used.pixelSize(), row.pixelSize);
        if (row.textColour) {
            // WindowText is the palette role a QLabel draws its text with.
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), *row.textColour);
        }
    }
    // alignment() also holds the vertical part, so it is masked before the comparison.
    for (const char* name : {"lblR", "lblG", "lblB"})
        EXPECT_EQ(control<QLabel>(m_dialog, name)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight)
            << name;
}

// The designed fonts are Windows fonts; where they are missing, every caption must still be drawn
// with a font that has its characters.
TEST_F(DialogLayout, EveryCaptionCanBeDrawnInItsFont)
{
    for (const ControlRow& row : kControls) {
        if (!*row.caption)
            continue;
        QWidget* widget = control<QWidget>(m_dialog, row.name);
        ASSERT_NE(widget, nullptr);
        const QFontMetrics metrics(widget->font());
        // inFont() takes one UTF-16 unit at a time, which is enough here: none of the captions has
        // a character that needs a surrogate pair.
        for (QChar c : QString::fromUtf8(row.caption))
            EXPECT_TRUE(metrics.inFont(c)) << row.name << " U+" << std::hex << int(c.unicode());
    }
}

TEST_F(DialogLayout, ListsAndSlidersOfferTheDesignedRanges)
{
    auto* cmbSize = control<QComboBox>(m_dialog, "cmbSize");
    auto* cmbAreaSize = control<QComboBox>(m_dialog, "cmbAreaSize");
    ASSERT_TRUE(cmbSize && cmbAreaSize);
    EXPECT_TRUE(cmbSize->isEditable());
    EXPECT_FALSE(cmbAreaSize->isEditable());
    // The board sizes run from 3 to 200, which makes 200 - 3 + 1 = 198 items; item 0 is "3" and
    // item 197 is "200".
    ASSERT_EQ(cmbSize->count(), 198);
    for (int i = 0; i < cmbSize->count(); ++i)
        EXPECT_EQ(cmbSize->itemText(i), QString::number(i + 3));
    // The cell sizes run from 2 to 30, 29 items, with item 0 being "2".
    ASSERT_EQ(cmbAreaSize->count(), 29);
    for (int i = 0; i < cmbAreaSize->count(); ++i)
        EXPECT_EQ(cmbAreaSize->itemText(i), QString::number(i + 2));

    for (const char* name : {"scrR", "scrG", "scrB"}) {
        auto* slider = control<QScrollBar>(m_dialog, name);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal) << name;
        EXPECT_EQ(slider->minimum(), 0) << name;
        // A QScrollBar can reach maximum() itself whatever its page step, so 255 is a value the
        // user can set.
        EXPECT_EQ(slider->maximum(), 255) << name;
        EXPECT_EQ(slider->pageStep(), 10) << name;
        EXPECT_EQ(slider->singleStep(), 1) << name;
    }
}

// One opening of the dialog: setUp changes the state, the other fields are what the controls must
// show afterwards.
struct LoadRow {
    const char* name;
    std::function<void(StandInWindow&)> setUp;
    // One more than the number given to setBoardMax(): 199 shows as "200", 0 as "1".
    QString sizeText;
    // The list starts at 3, so 60 is item 57. It is -1 when the size stands in the edit field
    // without being in the list, as with 250.
    int sizeIndex;
    QString areaSizeText;
    // The list starts at 2, so 8 is item 6. This box cannot be edited, so a size it lacks becomes
    // one more item at the end: 40 is then item 29 of 30.
    int areaSizeIndex;
    int areaSizeCount;
    int r, g, b;
    // Only an autoChangeSize of exactly 1 checks the box; 5 leaves it clear.
    bool autoChecked;
};

// The test calls setUp without asking whether it is set, and an empty std::function would throw
// std::bad_function_call, so the default row needs a function too.
void noChange(StandInWindow&) {}

// clang-format off
const LoadRow kLoads[] = {
    {"Defaults", noChange, "60", 57, "8", 6, 29, 0, 192, 0, false},
    {"SmallestListedSize", [](StandInWindow& w) { w.setBoardMax(2); }, "3", 0, "8", 6, 29, 0, 192, 0, false},
    {"LargestListedSize", [](StandInWindow& w) { w.setBoardMax(199); }, "200", 197, "8", 6, 29, 0, 192, 0, false},
    // An edited Config.ini can hold sizes the lists do not offer; they are shown as they are.
    {"Size250InTheEditField", [](StandInWindow& w) { w.setBoardMax(249); }, "250", -1, "8", 6, 29, 0, 192, 0, false},
    {"OneCell", [](StandInWindow& w) { w.setBoardMax(0); }, "1", -1, "8", 6, 29, 0, 192, 0, false},
    {"SmallestCell", [](StandInWindow& w) { w.state().areaSize = 2; }, "60", 57, "2", 0, 29, 0, 192, 0, false},
    {"LargestListedCell", [](StandInWindow& w) { w.state().areaSize = 30; }, "60", 57, "30", 28, 29, 0, 192, 0, false},
    {"AreaSize40AsAnExtraLastItem", [](StandInWindow& w) { w.state().areaSize = 40; }, "60", 57, "40", 29, 30, 0, 192, 0, false},
    {"Colours", [](StandInWindow& w) { w.state().areaR = 12; w.state().areaG = 0; w.state().areaB = 255; },
     "60", 57, "8", 6, 29, 12, 0, 255, false},
    {"AutoChangeOn", [](StandInWindow& w) { w.state().autoChangeSize = 1; }, "60", 57, "8", 6, 29, 0, 192, 0, true},
    {"OnlyOneMeansOn", [](StandInWindow& w) { w.state().autoChangeSize = 5; }, "60", 57, "8", 6, 29, 0, 192, 0, false},
};
// clang-format on

class DialogLoad : public ::testing::TestWithParam<LoadRow> {};

// The dialog is never shown here, so everything checked must be in place by the end of its
// constructor.
TEST_P(DialogLoad, ControlsShowTheState)
{
    const LoadRow& row = GetParam();
    QWidget owner;
    StandInWindow window(&owner);
    row.setUp(window);
    frmCustom dialog(window);

    auto* cmbSize = control<QComboBox>(dialog, "cmbSize");
    auto* cmbAreaSize = control<QComboBox>(dialog, "cmbAreaSize");
    ASSERT_TRUE(cmbSize && cmbAreaSize);
    EXPECT_EQ(cmbSize->currentText(), row.sizeText);
    EXPECT_EQ(cmbSize->currentIndex(), row.sizeIndex);
    // Unlike the cell sizes, a board size outside the list adds no item, so the count is the same
    // in all rows.
    EXPECT_EQ(cmbSize->count(), 198);
    EXPECT_EQ(cmbAreaSize->currentText(), row.areaSizeText);
    EXPECT_EQ(cmbAreaSize->currentIndex(), row.areaSizeIndex);
    EXPECT_EQ(cmbAreaSize->count(), row.areaSizeCount);

    const std::pair<const char*, int> colours[] = {{"R", row.r}, {"G", row.g}, {"B", row.b}};
    for (const auto& [part, value] : colours) {
        // The names differ in their last letter only: "R" leads to scrR and lblR.
        const QByteArray slider = QByteArray("scr") + part, label = QByteArray("lbl") + part;
        EXPECT_EQ(control<QScrollBar>(dialog, slider.constData())->value(), value) << part;
        EXPECT_EQ(control<QLabel>(dialog, label.constData())->text(), QString::number(value))
            << part;
    }
    EXPECT_EQ(control<QCheckBox>(dialog, "chkChangeSize")->isChecked(), row.autoChecked);
    // Pixel (20, 20) lies in the coloured square at each size in the table: a side of 2 covers
    // pixels 19 and 20, a side of 40 the whole picture.
    EXPECT_EQ(dialog.sampleImage().pixelColor(20, 20), QColor(row.r, row.g, row.b))
        << "the sample is drawn when the dialog opens";
    // Opening alone must leave this at 0; the menu test sees it become 1 after OK.
    EXPECT_EQ(window.inits, 0);
}

// GoogleTest makes these names part of the test names and takes only letters and digits there, and
// no name twice, so new rows need names of that form.
INSTANTIATE_TEST_SUITE_P(States, DialogLoad, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
