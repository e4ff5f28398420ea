// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings menu command: a modal frmCustom over the window, never during a run.

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "dialog_fixture.h"
#include "settings_dialog_command.h"

namespace zellwerk {
namespace {

using test::control;
using test::StandInWindow;

// Acts once on the modal dialog that onMenuCustom opens; it is armed before the call and disarmed
// when it goes out of scope, so a call that opens nothing leaves no timer behind.
class ModalDialogHandler {
public:
    explicit ModalDialogHandler(std::function<void(frmCustom&)> action)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, action] {
            m_dialog = qobject_cast<frmCustom*>(QApplication::activeModalWidget());
            if (!m_dialog)
                return;
            m_wasModal = m_dialog->isModal() && m_dialog->isVisible();
            m_owner = m_dialog->parentWidget();
            action(*m_dialog);
            if (m_dialog->isVisible())  // never leave a test hanging in exec()
                m_dialog->reject();
        });
        m_timer.start(0);
    }

    bool opened() const { return m_owner != nullptr; }
    bool m_wasModal = false;
    QWidget* m_owner = nullptr;

private:
    QTimer m_timer;
    frmCustom* m_dialog = nullptr;
};

TEST(SettingsMenu, OpensTheDialogModallyOverTheWindowAndAppliesOk)
{
    QWidget owner;
    StandInWindow window(&owner);
    owner.setGeometry(150, 100, 494, 400);
    owner.show();
    ModalDialogHandler handler([](frmCustom& dialog) {
        control<QScrollBar>(dialog, "scrB")->setValue(100);
        QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    });

    onMenuCustom(window);

    ASSERT_TRUE(handler.opened());
    EXPECT_TRUE(handler.m_wasModal);
    EXPECT_EQ(handler.m_owner, &owner);
    EXPECT_EQ(window.state().areaB, 100);
    EXPECT_EQ(window.inits, 1);
    EXPECT_TRUE(owner.findChildren<frmCustom*>().isEmpty()) << "destroyed when closed";
}

TEST(SettingsMenu, EveryOpeningStartsFromTheState)
{
    QWidget owner;
    StandInWindow window(&owner);
    {
        ModalDialogHandler moveAndCancel([](frmCustom& dialog) {
            control<QScrollBar>(dialog, "scrR")->setValue(200);
            QTest::mouseClick(control<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        });
        onMenuCustom(window);
        ASSERT_TRUE(moveAndCancel.opened());
    }
    int shownRed = -1;
    ModalDialogHandler look(
        [&](frmCustom& dialog) { shownRed = control<QScrollBar>(dialog, "scrR")->value(); });
    onMenuCustom(window);
    EXPECT_EQ(shownRed, 0);
    EXPECT_EQ(window.state().areaR, 0);
}

TEST(SettingsMenu, DoesNothingDuringARun)
{
    QWidget owner;
    StandInWindow window(&owner);
    window.state().running = true;
    ModalDialogHandler handler([](frmCustom&) {});

    onMenuCustom(window);

    EXPECT_FALSE(handler.opened());
    EXPECT_EQ(window.inits, 0);
}

}  // namespace
}  // namespace zellwerk
