// SPDX-License-Identifier: GPL-3.0-or-later
// The sample square of frmCustom: its pixels, and which changes redraw it.

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <ostream>

#include "case_names.h"
#include "dialog_fixture.h"

namespace zellwerk {
namespace {

using test::control;
using test::PrintTo;
using test::StandInWindow;

// Compares the image from sampleImage() with the expected squares, pixel by pixel for several cell
// sizes, and then changes single controls to see whether the picture follows. The coloured square
// is as wide as the cell size, a white frame one pixel wide surrounds it, and the rest has the
// dialog's window colour. A frame rectangle is therefore its square grown by one pixel on each
// side, even where that reaches outside the picture. The redraw tests recognise a new drawing by
// the colour at its middle or by the measured side.
struct SampleRow {
    const char* name;
    std::int16_t areaSize;
    QRect frame;   // the white square
    // For a side of 7, floor(20 - 3.5) = 16, so the square covers pixels 16 to 22.
    QRect square;  // the coloured square inside it
};

// picSample is 40 x 40 pixels; the square of side s starts at floor(20 - s / 2).
// clang-format off
const SampleRow kSamples[] = {
    {"Cell2Is4x4White2x2Colour", 2, {18, 18, 4, 4}, {19, 19, 2, 2}},
    {"OddCell7", 7, {15, 15, 9, 9}, {16, 16, 7, 7}},
    {"Cell30", 30, {4, 4, 32, 32}, {5, 5, 30, 30}},
    {"Cell40FillsTheSample", 40, {-1, -1, 42, 42}, {0, 0, 40, 40}},
};
// clang-format on

class DialogSample : public ::testing::TestWithParam<SampleRow> {};

TEST_P(DialogSample, SquareInWhiteFrameCentred)
{
    const SampleRow& row = GetParam();
    QWidget owner;
    StandInWindow window(&owner);
    window.state().areaSize = row.areaSize;
    // Three different values, since equal ones would hide channels that are swapped.
    window.state().areaR = 10;
    window.state().areaG = 20;
    window.state().areaB = 250;
    frmCustom dialog(window);

    const QImage& image = dialog.sampleImage();
    ASSERT_EQ(image.size(), QSize(40, 40));
    const QColor background = dialog.palette().color(QPalette::Window);
    const QColor colour(10, 20, 250);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QPoint p(x, y);
            // The frame rectangle contains the square as well, so the square has to be asked
            // first. At size 40 the frame lies wholly outside the picture and white is never
            // expected.
            const QColor expected = row.square.contains(p)  ? colour
                                    : row.frame.contains(p) ? QColor(Qt::white)
                                                            : background;
            // ASSERT stops at the first wrong pixel; EXPECT could report up to 1600 of them.
            ASSERT_EQ(image.pixelColor(p), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, DialogSample, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

class DialogSampleRedraw : public ::testing::Test {
protected:
    QColor sampleColour() const { return m_dialog.sampleImage().pixelColor(20, 20); }
    // The side of the coloured square, measured along the middle row.
    int sampleSide() const
    {
        // Pixels like the middle one are counted, so the result is the side only while the colour
        // differs from both the white frame and the background.
        int side = 0;
        for (int x = 0; x < 40; ++x)
            side += m_dialog.sampleImage().pixelColor(x, 20) == sampleColour() ? 1 : 0;
        return side;
    }

    QWidget m_owner;
    StandInWindow m_window{&m_owner};
    frmCustom m_dialog{m_window};
    // These pointers must stay below m_dialog: members are initialised in the order of
    // declaration, and the lookups need the finished dialog.
    QScrollBar* m_scrR = control<QScrollBar>(m_dialog, "scrR");
    QScrollBar* m_scrB = control<QScrollBar>(m_dialog, "scrB");
    QComboBox* m_cmbAreaSize = control<QComboBox>(m_dialog, "cmbAreaSize");
    QComboBox* m_cmbSize = control<QComboBox>(m_dialog, "cmbSize");
};

TEST_F(DialogSampleRedraw, FinishedSliderChangeRedrawsAndShowsTheValue)
{
    m_scrR->setValue(77);
    EXPECT_EQ(sampleColour(), QColor(77, 192, 0));
    EXPECT_EQ(control<QLabel>(m_dialog, "lblR")->text(), QStringLiteral("77"));
}

TEST_F(DialogSampleRedraw, DraggedThumbRedrawsBeforeTheValueChanges)
{
    // With tracking on, setSliderPosition() would change the value at once. With it off and the
    // slider held down, only sliderMoved is emitted, so the picture and the label must follow the
    // position while value() is still 0.
    m_scrB->setTracking(false);  // while dragging, only the thumb moves
    m_scrB->setSliderDown(true);
    m_scrB->setSliderPosition(200);
    ASSERT_EQ(m_scrB->value(), 0);
    EXPECT_EQ(sampleColour(), QColor(0, 192, 200));
    EXPECT_EQ(control<QLabel>(m_dialog, "lblB")->text(), QStringLiteral("200"));
}

TEST_F(DialogSampleRedraw, ChosenCellSizeRedraws)
{
    m_cmbAreaSize->setCurrentIndex(m_cmbAreaSize->findText(QStringLiteral("13")));
    EXPECT_EQ(sampleSide(), 13);
}

TEST_F(DialogSampleRedraw, ScrollingTheCellSizeListRedraws)
{
    {
        // With its signals blocked the slider takes 99 unnoticed. The picture keeps red 0 until
        // something else redraws it, which makes that later redraw visible.
        const QSignalBlocker quiet(m_scrR);
        m_scrR->setValue(99);
    }
    ASSERT_EQ(sampleColour(), QColor(0, 192, 0));
    // The signal is emitted by hand, as no list is open. Item 3 is size 5, while the selected size
    // is still 8.
    emit m_cmbAreaSize->highlighted(3);
    EXPECT_EQ(sampleColour(), QColor(99, 192, 0));
    EXPECT_EQ(sampleSide(), 8) << "the sample keeps the selected size, not the highlighted one";
}

TEST_F(DialogSampleRedraw, BoardSizeChangesRedrawNothing)
{
    {
        const QSignalBlocker quiet(m_scrR);
        m_scrR->setValue(99);
    }
    // Both ways to change the board size are tried, choosing an item and editing the text; a
    // redraw by either would bring in the waiting red of 99.
    m_cmbSize->setCurrentIndex(0);
    m_cmbSize->setEditText(QStringLiteral("250"));
    EXPECT_EQ(sampleColour(), QColor(0, 192, 0));
}

}  // namespace
}  // namespace zellwerk
