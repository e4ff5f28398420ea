// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support: text as the bytes of a file in a given encoding, for files that are not UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace zellwerk::test {

inline constexpr char kUtf16LittleEndianMark[] = "\xFF\xFE";
inline constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";

// text in the encoding (QStringConverter::Utf16LE, Utf32BE, ...), without a byte order mark.
inline QByteArray encodedText(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder(text);
}

}  // namespace zellwerk::test
