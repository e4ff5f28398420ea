// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file side of Properties: lines as raw bytes beside their decoded text, read from and written
// to whole files.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zellwerk::textlines {

// How a file's text is encoded: UTF-16 in the byte order of the byte order mark it begins with,
// else the system code page (UTF-8 here, with or without its byte order mark).
enum class Encoding { System, Utf16LittleEndian, Utf16BigEndian };

// One line without its line end: the bytes as they stand in the file and their text in the file's
// encoding. A line that is written back unchanged is written from its bytes.
struct Line {
    QByteArray bytes;
    QString text;
};

// The lines of a file and its encoding. The byte order mark belongs to no line; it is remembered so
// that the file keeps it.
struct Content {
    Encoding encoding = Encoding::System;
    QByteArray byteOrderMark;
    QList<Line> lines;
};

// Splits data at CR LF, at a lone LF and at a lone CR. A line end after the last line adds no
// empty line, so empty data has no lines.
class Splitter {
public:
    explicit Splitter(QByteArray data);
    // Whether data is text that store can keep byte for byte: UTF-16 has whole code units (after
    // an odd last byte, the lines store appends would be read as other characters). Any bytes in
    // the system code page are text, NUL characters and binary data included, and so is UTF-16
    // holding NUL units. Data that is not text gives no lines.
    bool isText() const { return m_isText; }
    // The encoding and byte order mark of the data, with no lines.
    Content format() const { return m_format; }
    bool atEnd() const { return !m_isText || m_position >= m_data.size(); }
    // The next line; only when not atEnd().
    Line next();

private:
    char16_t unitAt(qsizetype position) const;
    // The position of the next CR or LF from position on, or the end of the data.
    qsizetype findBreak(qsizetype position) const;

    QByteArray m_data;
    Content m_format;
    qsizetype m_unitBytes = 1;
    qsizetype m_position = 0;
    bool m_isText = true;
};

// A line made from text, in the encoding.
Line lineFromText(const QString& text, Encoding encoding);

// Files larger than this are refused unread. A key=value file is held several times over while it
// is loaded or merged (its bytes, its lines, their text), so a huge one (a sparse file of some GiB)
// would exhaust memory; a settings file is a few hundred bytes.
inline constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;

// The whole file at path; false when it is not a regular file (checked before opening, so a FIFO
// or device never blocks or streams forever), is larger than kMaxFileBytes, or cannot be opened or
// read.
bool readRegularFile(const QString& path, QByteArray& data);

// The bytes of a file holding content in its encoding: the byte order mark first when there is any
// line, CR LF between lines, none after the last.
QByteArray joinLines(const Content& content);

// Replaces the file at path with data in one step, or leaves it untouched and returns false.
bool replaceFile(const QString& path, const QByteArray& data);

}  // namespace zellwerk::textlines
