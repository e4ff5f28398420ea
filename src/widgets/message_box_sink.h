#pragma once
// The message sink of the running program: a modal QMessageBox with one OK button, over the
// active window.

#include "messages.h"

namespace zellwerk {

class MessageBoxSink : public MessageSink {
public:
    void showMessage(const QString& text, MessageIcon icon, const QString& title) override;
};

}  // namespace zellwerk
