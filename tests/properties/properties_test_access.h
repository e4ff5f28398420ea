// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reaches the private helpers and fields of Properties for tests.

#include <cstdint>
#include <utility>
#include <vector>

#include "properties.h"

namespace zellwerk {

// Forwards to the static text helpers of Properties and hands out its private bookkeeping by
// value, so a test can read that state but cannot change the object through it.
class PropertiesTestAccess {
public:
    static QString removeLRSpace(const QString& text) { return Properties::removeLRSpace(text); }
    static QString keyOf(const QString& line) { return Properties::keyOf(line); }
    static QString valueOf(const QString& line) { return Properties::valueOf(line); }
    static bool fileExists(const QString& path) { return Properties::fileExists(path); }

    static QStringList deletedKeys(const Properties& p) { return p.m_deletedKeys; }
    static std::int32_t lastDeletedIndex(const Properties& p) { return p.m_lastDeletedIndex; }
    static QString sourcePath(const Properties& p) { return p.m_sourcePath; }
    static QString commentMark(const Properties& p) { return p.m_commentMark; }
};

}  // namespace zellwerk

namespace zellwerk::test {

// The table's entries in order, as stored.
using Entries = std::vector<std::pair<QString, QString>>;

// Reads by index instead of through getProperty, so outer blanks stay visible and entries with
// equal trimmed keys are listed separately. Comparing the result with a literal list checks count,
// order and text at once.
inline Entries entriesOf(const Properties& p)
{
    Entries entries;
    for (std::int32_t i = 0; i < p.count(); ++i)
        entries.emplace_back(p.key(i), p.value(i));
    return entries;
}

}  // namespace zellwerk::test
