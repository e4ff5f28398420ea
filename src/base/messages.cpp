// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <cstdio>

#include "app_info.h"

namespace zellwerk {

namespace {
// Passes messages to the installed sink, or to standard error without one; the sink must outlive
// its use here.
MessageSink* g_sink = nullptr;
}  // namespace

void setMessageSink(MessageSink* sink) { g_sink = sink; }

void showMessage(const QString& text, MessageIcon icon, const QString& title)
{
    // Settled first, so sink and fallback show the same title.
    const QString shownTitle = title.isEmpty() ? appTitle() : title;
    if (g_sink) {
        g_sink->showMessage(text, icon, shownTitle);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(shownTitle), qUtf8Printable(text));
}

}  // namespace zellwerk
