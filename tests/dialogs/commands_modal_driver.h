// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helpers that drive modal dialogs from inside their own event loops, offscreen.

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zellwerk::test {

// A script of steps. Each step waits until the top modal widget passes its test, then acts on it
// once, from a fresh event so that a nested dialog opened by the action does not stall the script.
// As a guard against a hung test, any modal widget still open long after the script started is
// rejected, and timedOut() says so.
class ModalDriver {
public:
    using Test = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    ModalDriver();
    ~ModalDriver();

    ModalDriver& onFileDialog(std::function<void(QFileDialog&)> action);
    ModalDriver& onMessageBox(std::function<void(QMessageBox&)> action);

    bool allStepsRan() const { return m_next == m_steps.size(); }
    bool timedOut() const { return m_timedOut; }

private:
    struct Step {
        Test test;
        Action action;
    };
    void poll();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_ticks = 0;
    bool m_timedOut = false;
    QTimer m_timer;
};

// The parts of Qt's own file dialog a person uses.
void typeFileName(QFileDialog& dialog, const QString& name);
QString typedFileName(const QFileDialog& dialog);
void pressAccept(QFileDialog& dialog);  // the Open or Save button
void pressCancel(QFileDialog& dialog);
QStringList offeredFilters(const QFileDialog& dialog);  // as the file type box shows them
QString selectedFilter(const QFileDialog& dialog);
void chooseFilter(QFileDialog& dialog, int index);  // by keyboard in the file type box
// Whether the dialog lists the entry of that name in its current folder. The listing fills in from
// a worker thread and refilters a moment after a change, so waitUntilListed gives it time.
bool isListed(const QFileDialog& dialog, const QString& name);
bool waitUntilListed(const QFileDialog& dialog, const QString& name);
// The listing is filled and filtered in the background: waits until name is gone, false if it
// stays listed.
bool waitUntilNotListed(const QFileDialog& dialog, const QString& name);

}  // namespace zellwerk::test
