// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message sink of the running program: a modal QMessageBox with one OK button, over the
// active window.

#include <QMessageBox>

#include <memory>

#include "messages.h"

namespace zellwerk {

class MessageBoxSink : public MessageSink {
public:
    void showMessage(const QString& text, MessageIcon icon, const QString& title) override;
};

// The box showMessage shows, not yet shown: at least as wide as its title needs in a title bar.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MessageIcon icon,
                                            const QString& title, QWidget* parent);

// The least width of a window whose title bar shows title whole: the title in a bold face of the
// application font, beside the window manager's icon and buttons.
int widthForTitle(const QString& title);

}  // namespace zellwerk
