// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmcustom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "board_geometry.h"
#include "controls.h"
#include "design_rect.h"
#include "japanese_fonts.h"
#include "messages.h"
#include "numbers.h"
#include "board_size_check.h"
#include "picture_surface.h"

namespace zellwerk {

namespace {

constexpr int kSizeFirst = 3, kSizeLast = 200;         // cells per side offered by cmbSize
constexpr int kAreaSizeFirst = 2, kAreaSizeLast = 30;  // cell sizes offered by cmbAreaSize

// Sizes are in pixels (9 and 12 points at 96 dpi) because the layout is.
constexpr int kSmallFontPixels = 12, kLargeFontPixels = 16;

QComboBox* makeNumberList(QWidget* parent, const char* name, int first, int last, QRect rect)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(rect);
    combo->setFont(japaneseFont(JapaneseFontKind::Monospaced, kSmallFontPixels));
    combo->setMaxVisibleItems(8);
    for (int n = first; n <= last; ++n)
        combo->addItem(QString::number(n));
    return combo;
}

// A horizontal scroll bar for one part of the colour. Its keys work as a scroll bar's: Right, Down
// and Page Down raise the value, Left, Up and Page Up lower it, Home and End go to 0 and 255. The
// wheel turned up raises it.
class ColourSlider : public QScrollBar {
public:
    explicit ColourSlider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
    {
        // Not inverted, so that Right and the wheel turned up raise the value; Qt then turns Up,
        // Down, Page Up and Page Down the other way, which keyPressEvent undoes.
        setInvertedControls(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
        }
        event->accept();
    }
};

QScrollBar* makeColourSlider(QWidget* parent, const char* name, int topTwips)
{
    auto* slider = new ColourSlider(parent);
    slider->setObjectName(QLatin1String(name));
    slider->setGeometry(designRect(360, topTwips, 1455, 255));
    slider->setRange(0, 255);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setFocusPolicy(Qt::StrongFocus);  // a tab stop, so the colour can be set by keyboard
    return slider;
}

QLabel* makeComponentLabel(QWidget* parent, const char* name, const QString& text, int topTwips,
                           QColor colour)
{
    QLabel* label = makeLabel(parent, name, text, designPoint(120, topTwips));
    label->setFont(japaneseFont(JapaneseFontKind::Proportional, kLargeFontPixels));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    return label;
}

QLabel* makeValueLabel(QWidget* parent, const char* name, int topTwips)
{
    return makeNumberLabel(parent, name, QString(), designRect(1920, topTwips, 375, 255),
                           JapaneseFontKind::Monospaced);
}

QPushButton* makeCommand(QWidget* parent, const char* name, const QString& caption, int topTwips)
{
    return makeButton(parent, name, caption, designRect(2640, topTwips, 975, 375));
}

// A filled square of the image; the parts outside it are left out.
void fillSquare(QImage& image, int left, int top, int side, const QColor& colour)
{
    QPainter painter(&image);
    painter.fillRect(QRect(left, top, side, side), colour);
}

// Selects the item whose text is `value`. A value that no item has (an edited Config.ini can hold
// one) is still shown: an editable list shows it as its text, a list-only one gets it as one extra
// item in its sorted place, so OK without changes keeps the setting.
void selectValue(QComboBox* combo, int value)
{
    const QString text = QString::number(value);
    const int index = combo->findText(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    } else if (combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    } else {
        int place = 0;
        while (place < combo->count() && combo->itemText(place).toInt() < value)
            ++place;
        combo->insertItem(place, text);
        combo->setCurrentIndex(place);
    }
}

}  // namespace

frmCustom::frmCustom(BoardWindow& window)
    : QDialog(window.dialogOwner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_window(window)
{
    setWindowTitle(QStringLiteral("設定"));
    setFont(japaneseFont(JapaneseFontKind::Proportional, kSmallFontPixels));
    setFixedSize(twipsToPixels(3750), twipsToPixels(3255));
    setModal(true);
    createControls();
    loadFromState();
    connectControls();
    drawSample();
}

frmCustom::~frmCustom() = default;

void frmCustom::createControls()
{
    makeLabel(this, "Label1", QStringLiteral("マスの大きさ"), designPoint(120, 120));
    m_cmbAreaSize = makeNumberList(this, "cmbAreaSize", kAreaSizeFirst, kAreaSizeLast,
                                   designRect(120, 360, 1095, 300));
    makeLabel(this, "Label2", QStringLiteral("一辺のマスの数"), designPoint(120, 720));
    m_cmbSize =
        makeNumberList(this, "cmbSize", kSizeFirst, kSizeLast, designRect(120, 960, 1095, 300));
    // Any text may be typed; it is read as a number by OK. No completion and no new items, so
    // what the user typed is what OK reads.
    m_cmbSize->setEditable(true);
    m_cmbSize->setCompleter(nullptr);
    m_cmbSize->setInsertPolicy(QComboBox::NoInsert);

    makeLabel(this, "Label7", QStringLiteral("見本"), designPoint(1920, 240));
    m_picSample = makePicture(this, "picSample", designRect(1800, 480, 600, 600),
                              palette().color(QPalette::Window));
    m_picColor = makePicture(this, "picColor", designRect(2760, 600, 855, 855), Qt::black);
    m_picColor->hide();
    makePicture(this, "picWhite", designRect(2760, 0, 735, 855), Qt::white)->hide();

    makeLabel(this, "Label3", QStringLiteral("マスの色"), designPoint(120, 1320));
    makeComponentLabel(this, "Label4", QStringLiteral("Ｒ"), 1560, QColor(192, 0, 0));
    makeComponentLabel(this, "Label5", QStringLiteral("Ｇ"), 1920, QColor(0, 192, 0));
    makeComponentLabel(this, "Label6", QStringLiteral("Ｂ"), 2280, QColor(0, 0, 192));
    m_scrR = makeColourSlider(this, "scrR", 1560);
    m_scrG = makeColourSlider(this, "scrG", 1920);
    m_scrB = makeColourSlider(this, "scrB", 2280);
    m_lblR = makeValueLabel(this, "lblR", 1560);
    m_lblG = makeValueLabel(this, "lblG", 1920);
    m_lblB = makeValueLabel(this, "lblB", 2280);

    m_chkChangeSize = new QCheckBox(QStringLiteral("読込時自動サイズ変更(&S)"), this);
    m_chkChangeSize->setObjectName(QStringLiteral("chkChangeSize"));
    m_chkChangeSize->move(twipsToPixels(120), twipsToPixels(2880));
    m_chkChangeSize->adjustSize();

    m_command1 = makeCommand(this, "Command1", QStringLiteral("ＯＫ"), 2280);
    m_command1->setDefault(true);
    m_command2 = makeCommand(this, "Command2", QStringLiteral("キャンセル"), 2760);
}

void frmCustom::loadFromState()
{
    const AppState& state = m_window.state();
    selectValue(m_cmbSize, state.boardMax + 1);
    selectValue(m_cmbAreaSize, state.areaSize);
    m_scrR->setValue(state.areaR);
    m_scrG->setValue(state.areaG);
    m_scrB->setValue(state.areaB);
    showSliderValue(m_scrR, m_lblR);
    showSliderValue(m_scrG, m_lblG);
    showSliderValue(m_scrB, m_lblB);
    m_chkChangeSize->setChecked(state.autoChangeSize == 1);
    m_changeSizeShown = m_chkChangeSize->isChecked();
}

void frmCustom::connectControls()
{
    const std::pair<QScrollBar*, QLabel*> sliders[] = {
        {m_scrR, m_lblR}, {m_scrG, m_lblG}, {m_scrB, m_lblB}};
    for (const auto& [slider, label] : sliders) {
        auto follow = [this, slider = slider, label = label] {
            showSliderValue(slider, label);
            drawSample();
        };
        connect(slider, &QScrollBar::valueChanged, this, follow);
        connect(slider, &QScrollBar::sliderMoved, this, follow);
    }
    connect(m_cmbAreaSize, &QComboBox::currentIndexChanged, this, &frmCustom::drawSample);
    connect(m_cmbAreaSize, &QComboBox::highlighted, this, &frmCustom::drawSample);
    connect(m_command1, &QPushButton::clicked, this, &frmCustom::okClicked);
    connect(m_command2, &QPushButton::clicked, this, &frmCustom::reject);
}

// The thumb's position is the new value both after a finished change and while it is dragged.
void frmCustom::showSliderValue(QScrollBar* slider, QLabel* label)
{
    label->setText(QString::number(slider->sliderPosition()));
}

void frmCustom::drawSample()
{
    const int side = readInt16(m_cmbAreaSize->currentText().toStdString());
    const QColor colour(m_scrR->sliderPosition(), m_scrG->sliderPosition(),
                        m_scrB->sliderPosition());
    m_picColor->setBackgroundColor(colour);
    m_picSample->clear();
    // Filled in the swatches' colours: the same pixels as copying squares from them, and still
    // whole for a cell size larger than a swatch.
    QImage& image = m_picSample->image();
    const int left = static_cast<int>(std::floor(image.width() / 2.0 - side / 2.0));
    const int top = static_cast<int>(std::floor(image.height() / 2.0 - side / 2.0));
    fillSquare(image, left - 1, top - 1, side + 2, Qt::white);
    fillSquare(image, left, top, side, colour);
    m_picSample->refresh(m_picSample->rect());
}

// The dialog has no close box and closes only through OK or Cancel, so Escape does nothing.
void frmCustom::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

const QImage& frmCustom::sampleImage() const { return m_picSample->image(); }

void frmCustom::okClicked()
{
    const std::string sizeText = m_cmbSize->currentText().toStdString();
    const std::int16_t areaSize = readInt16(m_cmbAreaSize->currentText().toStdString());
    const QString problem = boardSizeProblem(sizeText, areaSize);
    if (!problem.isEmpty()) {
        showMessage(problem, MessageIcon::Exclamation);
        m_cmbSize->setFocus();
        m_cmbSize->lineEdit()->selectAll();
        return;
    }

    AppState& state = m_window.state();
    state.boardMax = readInt16(sizeText, 1);
    state.areaSize = areaSize;
    state.areaR = static_cast<std::int16_t>(m_scrR->value());
    state.areaG = static_cast<std::int16_t>(m_scrG->value());
    state.areaB = static_cast<std::int16_t>(m_scrB->value());
    // A value other than 0 or 1 from Config.ini shows unchecked; it is kept unless the box changed.
    if (m_chkChangeSize->isChecked() != m_changeSizeShown)
        state.autoChangeSize = m_chkChangeSize->isChecked() ? 1 : 0;
    // init also sets the live swatch to the new colour.
    m_window.init();
    // A smaller board has dropped cells, so count afresh.
    state.liveCount = state.grids.countLive();
    m_window.showLiveCount(state.liveCount);
    accept();
}

}  // namespace zellwerk
