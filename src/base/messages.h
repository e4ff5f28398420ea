// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one seam for modal message boxes: the window installs a sink that shows a QMessageBox;
// tests install one that records the text, icon and title.

#include <QString>

namespace zellwerk {

enum class MessageIcon { Exclamation, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString& text, MessageIcon icon, const QString& title) = 0;
};

// Installs the sink (not owned; nullptr restores the fallback, which writes to stderr).
void setMessageSink(MessageSink* sink);
// A modal message box with one OK button; the title defaults to the application title.
void showMessage(const QString& text, MessageIcon icon = MessageIcon::Exclamation,
                 const QString& title = QString());

}  // namespace zellwerk
