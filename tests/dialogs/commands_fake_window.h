#pragma once
// Test doubles for the commands: a window that records what the commands ask of it, a message sink
// that records instead of showing boxes, and the board as a list of its non-zero cells (cell_value.h).

#include <QString>
#include <QWidget>

#include "cell_value.h"
#include "command_window.h"
#include "messages.h"
#include "recording_sink.h"

namespace zellwerk::test {

// The command window with a widget that owns the dialogs, as the main window does.
class FakeWindow : public CommandWindow {
public:
    using CommandWindow::CommandWindow;
    QWidget* dialogOwner() override { return &owner; }

    QWidget owner;
};

}  // namespace zellwerk::test
