// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable GoogleTest output for Qt texts and bytes (control and non-ASCII bytes escaped).

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ostream>

// Prints byte arrays with escapes for GoogleTest's failure messages; texts are turned into UTF-8
// and take the same path, so é shows as \xC3\xA9.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"';
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and print with extra leading
        // F digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r')
            *out << "\\r";
        else if (byte == '\n')
            *out << "\\n";
        else if (byte == '\t')
            *out << "\\t";
        else if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') {
            // Backslash, x, two hex digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            *out << escaped;
        } else
            *out << c;
    }
    *out << '"';
}

inline void PrintTo(const QString& text, std::ostream* out) { PrintTo(text.toUtf8(), out); }
