#pragma once
// The file side of Properties: lines as raw bytes beside their decoded text, read from and written
// to whole files.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zellwerk::textlines {

// One line without its line end: the bytes as they stand in the file and their text in the system
// code page. A line that is written back unchanged is written from its bytes.
struct Line {
    QByteArray bytes;
    QString text;
};

// The lines of a file. A UTF-8 byte order mark at its start belongs to no line; it is remembered
// so that the file keeps it.
struct Content {
    bool byteOrderMark = false;
    QList<Line> lines;
};

// Splits data at CR LF and at a lone LF (a lone CR is an ordinary character). A line end after the
// last line adds no empty line, so empty data has no lines.
class Splitter {
public:
    explicit Splitter(QByteArray data);
    bool byteOrderMark() const { return m_byteOrderMark; }
    bool atEnd() const { return m_position >= m_data.size(); }
    // The next line; only when not atEnd().
    Line next();

private:
    QByteArray m_data;
    qsizetype m_position = 0;
    bool m_byteOrderMark = false;
};

// A line made from text, encoded in the system code page.
Line lineFromText(const QString& text);

// Files larger than this are refused unread. A key=value file is held several times over while it
// is loaded or merged (its bytes, its lines, their text), so a huge one (a sparse file of some GiB)
// would exhaust memory; a settings file is a few hundred bytes.
inline constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;

// The whole file at path; false when it is not a regular file (checked before opening, so a FIFO
// or device never blocks or streams forever), is larger than kMaxFileBytes, or cannot be opened or
// read.
bool readRegularFile(const QString& path, QByteArray& data);

// The bytes of a file holding content: CR LF between lines, none after the last, the byte order
// mark first when the content has one and any line.
QByteArray joinLines(const Content& content);

// Replaces the file at path with data in one step, or leaves it untouched and returns false.
bool replaceFile(const QString& path, const QByteArray& data);

}  // namespace zellwerk::textlines
