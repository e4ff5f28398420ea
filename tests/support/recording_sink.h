// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message sink for tests: installed while it lives, it records every message the program would
// show in a box.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <ostream>
#include <vector>

#include "messages.h"

namespace zellwerk::test {

// Collects the program's messages in a list, in the order they come, for tests to compare whole,
// by text or by icon. The sink registers itself when built and unregisters when destroyed, so it
// must be created before the code under test runs, and what it recorded is gone once it is
// destroyed.
struct RecordedMessage {
    QString text;
    MessageIcon icon;
    QString title;
    bool operator==(const RecordedMessage&) const = default;
};

inline void PrintTo(const RecordedMessage& m, std::ostream* out)
{
    *out << '"' << m.text.toStdString() << "\" ("
         << (m.icon == MessageIcon::Exclamation ? "exclamation" : "information") << ", \""
         << m.title.toStdString() << "\")";
}

class RecordingSink : public MessageSink {
public:
    RecordingSink() { setMessageSink(this); }
    // Sets no sink at all rather than the one before, so two sinks must not overlap.
    ~RecordingSink() override { setMessageSink(nullptr); }
    // The program is given the address of this very object, and a copy's destructor would
    // unregister it.
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    void showMessage(const QString& text, MessageIcon icon, const QString& title) override
    {
        messages.push_back({text, icon, title});
    }

    QStringList texts() const
    {
        QStringList all;
        for (const RecordedMessage& m : messages)
            all.append(m.text);
        return all;
    }
    // Also true when nothing was recorded, so a test that expects a message must check the list as
    // well.
    bool allExclamations() const
    {
        return std::all_of(messages.begin(), messages.end(), [](const RecordedMessage& m) {
            return m.icon == MessageIcon::Exclamation;
        });
    }

    std::vector<RecordedMessage> messages;
};

}  // namespace zellwerk::test
