// SPDX-License-Identifier: GPL-3.0-or-later
#include "guarded_application.h"

#include <new>

#include "messages.h"

namespace zellwerk {

// Turns a std::bad_alloc that escapes an event's delivery into a message, so that the event loop
// goes on.
QString outOfMemoryMessage()
{
    return QStringLiteral("メモリが足りないため、この操作はできませんでした。");
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        showMessage(outOfMemoryMessage(), MessageIcon::Exclamation);
        // False reports the event as not handled.
        return false;
    }
}

}  // namespace zellwerk
