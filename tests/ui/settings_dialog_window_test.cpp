// SPDX-License-Identifier: GPL-3.0-or-later
// frmCustom over the real main window: OK rebuilds the board surface and the window in the chosen
// size and colour and shows the live count afresh; Cancel leaves the window as it was. Neither
// touches the generation counter.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "frmmain.h"
#include "frmcustom.h"
#include "picture_surface.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

class DialogOverMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.show();
        // Live cells inside and outside a 20 x 20 board, and a generation reached by a run.
        for (auto [x, y] : {std::pair{0, 0}, {19, 19}, {20, 5}, {59, 59}})
            m_window.state().grids.setBoard(x, y, 1);
        m_window.displayAll();
        m_lblGen->setText(QStringLiteral("17"));
        m_lblCount->setText(QStringLiteral("4"));
        m_windowBefore = m_window.size();

        m_dialog = std::make_unique<frmCustom>(m_window);
        m_dialog->show();
        auto* cmbAreaSize = m_dialog->findChild<QComboBox*>(QStringLiteral("cmbAreaSize"));
        cmbAreaSize->setCurrentIndex(cmbAreaSize->findText(QStringLiteral("10")));
        QLineEdit* size = m_dialog->findChild<QComboBox*>(QStringLiteral("cmbSize"))->lineEdit();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("20"));
        m_dialog->findChild<QScrollBar*>(QStringLiteral("scrR"))->setValue(255);
        m_dialog->findChild<QScrollBar*>(QStringLiteral("scrG"))->setValue(0);
    }

    void press(const char* button)
    {
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    // The colour shown in the middle of cell (x, y)'s square.
    QColor shownColour(int x, int y)
    {
        const int areaSize = m_window.state().areaSize;
        return m_back->image().pixelColor(4 + x * areaSize + areaSize / 2,
                                          4 + y * areaSize + areaSize / 2);
    }

    frmMain m_window{test::quietServices()};
    QLabel* m_lblGen = m_window.findChild<QLabel*>(QStringLiteral("lblGen"));
    QLabel* m_lblCount = m_window.findChild<QLabel*>(QStringLiteral("lblCount"));
    PictureSurface* m_back = m_window.findChild<PictureSurface*>(QStringLiteral("back"));
    PictureSurface* m_orange = m_window.findChild<PictureSurface*>(QStringLiteral("orange"));
    QSize m_windowBefore;
    std::unique_ptr<frmCustom> m_dialog;
};

TEST_F(DialogOverMainWindow, OkRebuildsTheWindowInTheChosenSizeAndColour)
{
    press("Command1");

    ASSERT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_window.state().grids.side(), 20);
    EXPECT_EQ(m_back->size(), QSize(20 * 10 + 8, 20 * 10 + 8));
    EXPECT_NE(m_window.size(), m_windowBefore);
    EXPECT_EQ(m_orange->backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shownColour(19, 19), QColor(255, 0, 0));
    EXPECT_EQ(m_lblCount->text(), QStringLiteral("2"))
        << "cells outside the smaller board are gone";
    EXPECT_EQ(m_lblGen->text(), QStringLiteral("17"));
}

TEST_F(DialogOverMainWindow, CancelLeavesTheWindowAsItWas)
{
    press("Command2");

    ASSERT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_window.state().grids.side(), 60);
    EXPECT_EQ(m_back->size(), QSize(60 * 8 + 8, 60 * 8 + 8));
    EXPECT_EQ(m_window.size(), m_windowBefore);
    EXPECT_EQ(m_orange->backgroundColor(), QColor(0, 192, 0));
    EXPECT_EQ(shownColour(59, 59), QColor(0, 192, 0));
    EXPECT_EQ(m_lblCount->text(), QStringLiteral("4"));
    EXPECT_EQ(m_lblGen->text(), QStringLiteral("17"));
}

}  // namespace
}  // namespace zellwerk
