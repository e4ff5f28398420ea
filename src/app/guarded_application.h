// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window program's QApplication: a command that runs out of memory is refused with a message
// and the program keeps running, instead of ending at the exception.

#include <QApplication>

namespace zellwerk {

// The message shown when a command ran out of memory.
QString outOfMemoryMessage();

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Delivers the event; a std::bad_alloc from its handler ends that handler only, and the user
    // is told that the command did not fit in memory.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zellwerk
