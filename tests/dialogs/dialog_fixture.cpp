// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>

namespace zellwerk::test {

// Enters text into a line edit: pure ASCII as key clicks, anything else as one input method commit
// sent straight to the widget. Empty text sends nothing.
void typeText(QLineEdit* edit, const QString& text)
{
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

}  // namespace zellwerk::test
