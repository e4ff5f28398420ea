// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands_modal_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace zellwerk::test {

namespace {
constexpr int kPollMs = 10;
// Far beyond any step here; only a hung test gets this far.
constexpr int kGuardTicks = 30000 / kPollMs;
// A listing of a small folder takes milliseconds; this only bounds a failing wait.
constexpr int kListingWaitMs = 5000;

// Finds a part of the dialog by its Qt object name, which only Qt's own widget dialog has. A
// missing part ends the program, so callers can use the reference without checking.
template <class T>
T& child(const QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("the dialog has no %s", name);
    return *found;
}
}  // namespace

// A modal dialog blocks the test in its own event loop, but timers still fire there. That is how
// the steps reach a dialog while the call that opened it has not returned.
ModalDriver::ModalDriver()
{
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalDriver::~ModalDriver() { m_timer.stop(); }

// Steps run in the order they were added, each for a window of its own type. Returning the driver
// lets calls be chained.
ModalDriver& ModalDriver::onFileDialog(std::function<void(QFileDialog&)> action)
{
    m_steps.push_back({[](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                       [action](QWidget* w) { action(*qobject_cast<QFileDialog*>(w)); }});
    return *this;
}

ModalDriver& ModalDriver::onMessageBox(std::function<void(QMessageBox&)> action)
{
    m_steps.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                       [action](QWidget* w) { action(*qobject_cast<QMessageBox*>(w)); }});
    return *this;
}

void ModalDriver::poll()
{
    QWidget* top = QApplication::activeModalWidget();
    // 30000 / 10 gives 3000 polls. After that no step runs, and each poll rejects the dialog on
    // top, so nested dialogs close one after another and the blocked test gets control back.
    if (++m_ticks > kGuardTicks) {
        if (auto* dialog = qobject_cast<QDialog*>(top)) {
            m_timedOut = true;
            dialog->reject();
        }
        return;
    }
    // Only the next step is tried. A window of another type is left alone until the right one is
    // on top.
    if (!top || !top->isVisible() || m_next == m_steps.size() || !m_steps[m_next].test(top))
        return;
    // The step counts as used before its action runs, because an action may open a message box and
    // block there, and polling must by then look for the following step.
    Action action = m_steps[m_next++].action;
    // The action waits for the next turn of the event loop, so poll has returned and the timer can
    // keep firing while the action blocks. If the window goes away first, the action is dropped.
    QTimer::singleShot(0, top, [action, target = QPointer<QWidget>(top)] {
        if (target)
            action(target);
    });
}

// Replaces what is in the edit. Key events, unlike setText, make it report the text as edited by
// the user.
void typeFileName(QFileDialog& dialog, const QString& name)
{
    auto& edit = child<QLineEdit>(dialog, "fileNameEdit");
    edit.clear();
    // One key event per character, carrying its text, as a keyboard or input method sends it.
    for (const QChar ch : name)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString typedFileName(const QFileDialog& dialog)
{
    return child<QLineEdit>(dialog, "fileNameEdit").text();
}

// The accept button is a different standard button in each mode. If accepting brings up a message
// box, the click returns only after that box is closed.
void pressAccept(QFileDialog& dialog)
{
    auto& buttons = child<QDialogButtonBox>(dialog, "buttonBox");
    const auto which = dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                      : QDialogButtonBox::Open;
    QPushButton* button = buttons.button(which);
    if (!button)
        qFatal("the dialog has no accept button");
    button->click();
}

void pressCancel(QFileDialog& dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox").button(QDialogButtonBox::Cancel)->click();
}

QStringList offeredFilters(const QFileDialog& dialog)
{
    const auto& types = child<QComboBox>(dialog, "fileTypeCombo");
    QStringList texts;
    for (int i = 0; i < types.count(); ++i)
        texts << types.itemText(i);
    return texts;
}

QString selectedFilter(const QFileDialog& dialog)
{
    return child<QComboBox>(dialog, "fileTypeCombo").currentText();
}

// Arrow keys make the combo box report a choice by the user, which setting the index in code would
// not. The index counts from 0 and must be an existing entry, since the keys stop moving at either
// end.
void chooseFilter(QFileDialog& dialog, int index)
{
    auto& types = child<QComboBox>(dialog, "fileTypeCombo");
    while (types.currentIndex() < index)
        QTest::keyClick(&types, Qt::Key_Down);
    while (types.currentIndex() > index)
        QTest::keyClick(&types, Qt::Key_Up);
}

// Asks the model behind the list, using the full path in the dialog's current folder.
bool isListed(const QFileDialog& dialog, const QString& name)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        qFatal("the dialog has no file system model");
    return model->index(dialog.directory().absoluteFilePath(name)).isValid();
}

// Events are handled during the wait, which the model needs to deliver its entries. Returns as
// soon as the name is there, or false when the time runs out.
bool waitUntilListed(const QFileDialog& dialog, const QString& name)
{
    return QTest::qWaitFor([&] { return isListed(dialog, name); }, kListingWaitMs);
}

// Also true at once for a listing not yet loaded, so first wait for a name that should be there.
bool waitUntilNotListed(const QFileDialog& dialog, const QString& name)
{
    return QTest::qWaitFor([&] { return !isListed(dialog, name); }, kListingWaitMs);
}

}  // namespace zellwerk::test
