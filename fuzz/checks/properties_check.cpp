// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties_check.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

#include "properties.h"
#include "scratch_files.h"

namespace zellwerk::fuzzchecks {

namespace {

const QString kCommentMark = QStringLiteral("#");
const QString kSetValue = QStringLiteral("42");

struct FileLine {
    QByteArray bytes;
    QString text;
};

struct FileContent {
    bool isText = true;
    QStringConverter::Encoding encoding = QStringConverter::System;
    QByteArray byteOrderMark;
    QList<FileLine> lines;
};

// The code units of a file's text after its byte order mark: bytes in the system code page, pairs
// of bytes in UTF-16.
class Units {
public:
    Units(const QByteArray& data, qsizetype from, QStringConverter::Encoding encoding)
        : m_data(data), m_from(from), m_width(encoding == QStringConverter::System ? 1 : 2),
          m_bigEndian(encoding == QStringConverter::Utf16BE)
    {
    }
    bool whole() const { return (m_data.size() - m_from) % m_width == 0; }
    qsizetype count() const { return (m_data.size() - m_from) / m_width; }
    char16_t at(qsizetype i) const
    {
        const qsizetype at = m_from + i * m_width;
        const auto byte = [&](qsizetype k) {
            return char16_t(static_cast<unsigned char>(m_data[k]));
        };
        if (m_width == 1)
            return byte(at);
        return m_bigEndian ? char16_t(byte(at) << 8 | byte(at + 1))
                           : char16_t(byte(at + 1) << 8 | byte(at));
    }
    QByteArray bytes(qsizetype first, qsizetype end) const
    {
        return m_data.sliced(m_from + first * m_width, (end - first) * m_width);
    }

private:
    const QByteArray& m_data;
    qsizetype m_from;
    qsizetype m_width;
    bool m_bigEndian;
};

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder(text);
}

// The file's format, without its lines: a byte order mark first belongs to no line and tells
// UTF-16 and its byte order (else the system code page). UTF-16 of an odd length is no text.
FileContent fileFormat(const QByteArray& data)
{
    FileContent content;
    if (data.startsWith("\xFF\xFE"))
        content = {true, QStringConverter::Utf16LE, data.left(2), {}};
    else if (data.startsWith("\xFE\xFF"))
        content = {true, QStringConverter::Utf16BE, data.left(2), {}};
    else if (data.startsWith("\xEF\xBB\xBF"))
        content.byteOrderMark = data.left(3);
    content.isText = Units(data, content.byteOrderMark.size(), content.encoding).whole();
    return content;
}

// The file's lines as the format defines them: lines end at CR LF, LF or CR; a final line end adds
// no line. A file that is no text has none.
FileContent splitFile(const QByteArray& data)
{
    FileContent content = fileFormat(data);
    if (!content.isText)
        return content;
    const Units units(data, content.byteOrderMark.size(), content.encoding);

    QStringDecoder decoder(content.encoding, QStringConverter::Flag::Stateless |
                                                 QStringConverter::Flag::ConvertInitialBom);
    qsizetype first = 0;
    for (qsizetype i = 0; i <= units.count(); ++i) {
        const bool atEnd = i == units.count();
        if (!atEnd && units.at(i) != u'\r' && units.at(i) != u'\n')
            continue;
        if (atEnd && first == i)
            break;
        const QByteArray bytes = units.bytes(first, i);
        content.lines.append({bytes, decoder(bytes)});
        if (!atEnd && units.at(i) == u'\r' && i + 1 < units.count() && units.at(i + 1) == u'\n')
            ++i;
        first = i + 1;
    }
    return content;
}

QByteArray joinFile(const FileContent& content)
{
    QByteArray data;
    if (!content.lines.isEmpty())
        data += content.byteOrderMark;
    const QByteArray lineEnd = encoded(QStringLiteral("\r\n"), content.encoding);
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        if (i > 0)
            data += lineEnd;
        data += content.lines[i].bytes;
    }
    return data;
}

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

QString keyOf(const QString& line)
{
    const qsizetype separator = line.indexOf(u'=', 1);
    if (separator >= 0)
        return line.left(separator);
    return line.startsWith(u'=') ? QString() : line;
}

QString trimmedKey(const QString& line) { return trimmed(keyOf(line)); }

// A line that store may rewrite: not blank, not a comment, neither beginning with "[" nor ending
// with "]".
bool isCandidate(const QString& line)
{
    const QString text = trimmed(line);
    return !text.isEmpty() && !text.startsWith(kCommentMark) && !text.startsWith(u'[') &&
           !text.endsWith(u']');
}

// The line of an entry in the file's encoding.
FileLine entryLine(const Properties& properties, std::int32_t index,
                   QStringConverter::Encoding encoding)
{
    const QString text = properties.key(index) + u'=' + properties.value(index);
    return {encoded(text, encoding), text};
}

// The file store should write: each held key's first candidate line rewritten from its entry,
// every other line as it was, then the entries without a line in table order.
FileContent expectedStore(const FileContent& file, const Properties& properties)
{
    QHash<QString, std::int32_t> entryOfKey;
    for (std::int32_t i = 0; i < properties.count(); ++i)
        entryOfKey.insert(trimmed(properties.key(i)), i);
    std::vector<bool> written(std::size_t(properties.count()), false);

    FileContent expected = file;
    for (FileLine& line : expected.lines) {
        const auto found = isCandidate(line.text) ? entryOfKey.constFind(trimmedKey(line.text))
                                                  : entryOfKey.constEnd();
        if (found != entryOfKey.constEnd() && !written[std::size_t(*found)]) {
            written[std::size_t(*found)] = true;
            line = entryLine(properties, *found, file.encoding);
        }
    }
    for (std::int32_t i = 0; i < properties.count(); ++i)
        if (!written[std::size_t(i)])
            expected.lines.append(entryLine(properties, i, file.encoding));
    return expected;
}

// The key to set: the first key the file gives, unless store would never write its line where load
// reads it (a key beginning with "["), else a fixed one.
QString keyToSet(const Properties& properties)
{
    if (properties.count() > 0 && !trimmed(properties.key(0)).startsWith(u'['))
        return trimmed(properties.key(0));
    return QStringLiteral("Size");
}

// A line of the key that load reads but store never rewrites (ending with "]") wins over the
// line store writes, so the value set cannot be read back from such a file.
bool hasUnwritableLine(const FileContent& file, const QString& key)
{
    for (const FileLine& line : file.lines)
        if (trimmedKey(line.text) == key && trimmed(line.text).endsWith(u']'))
            return true;
    return false;
}

bool everyEntryLineIsCandidate(const Properties& properties)
{
    for (std::int32_t i = 0; i < properties.count(); ++i)
        if (!isCandidate(properties.key(i) + u'=' + properties.value(i)))
            return false;
    return true;
}

std::string text(const QString& value) { return value.toStdString(); }

// A file that is no text: load and store both give 0, and the store leaves it as it was.
std::string checkRefused(Properties& properties, std::int16_t loaded, const QString& path,
                         const QByteArray& input)
{
    if (loaded != 0)
        return "load of a file that is no text did not give 0";
    if (properties.count() != 0)
        return "the refused load added entries";
    properties.setProperty(QStringLiteral("Size"), kSetValue);
    if (properties.store(path, kCommentMark) != 0)
        return "store into a file that is no text did not give 0";
    if (readBytes(path) != input)
        return "the refused store changed the file";
    return {};
}

}  // namespace

bool isNoText(std::string_view data)
{
    return !fileFormat(QByteArray::fromRawData(data.data(), qsizetype(data.size()))).isText;
}

std::string checkPropertiesStore(std::string_view data)
{
    const QString path = scratchPath("properties.ini");
    if (!writeBytes(path, data))
        return "could not write the scratch file";

    const QByteArray input(data.data(), qsizetype(data.size()));
    const FileContent file = splitFile(input);
    Properties properties;
    const std::int16_t loaded = properties.load(path, kCommentMark);
    if (!file.isText)
        return checkRefused(properties, loaded, path, input);
    if (loaded != 1)
        return "load of a regular text file did not give 1";
    const QString key = keyToSet(properties);
    properties.setProperty(key, kSetValue);

    if (properties.store(path, kCommentMark) != 1)
        return "store did not give 1";
    const QByteArray stored = readBytes(path);
    const FileContent expected = expectedStore(file, properties);
    if (stored != joinFile(expected))
        return "the stored file differs from the input with its held lines rewritten";

    // Storing again rewrites every entry's line in place, unless the line of an entry is one store
    // never rewrites (it appends another each time), or the file ends in an empty line, which a
    // read takes for the line end of the line before it (one empty line goes per store).
    if (everyEntryLineIsCandidate(properties) && !expected.lines.last().bytes.isEmpty()) {
        if (properties.store(path, kCommentMark) != 1)
            return "the second store did not give 1";
        if (readBytes(path) != stored)
            return "storing twice gave other bytes than storing once";
    }

    Properties reloaded;
    if (reloaded.load(path, kCommentMark) != 1)
        return "load of the stored file did not give 1";
    if (reloaded.count() != properties.count())
        return "the stored file loads " + std::to_string(reloaded.count()) + " keys, expected " +
               std::to_string(properties.count());
    for (std::int32_t i = 0; i < properties.count(); ++i) {
        const QString entryKey = properties.key(i);
        if (trimmed(entryKey) == key && hasUnwritableLine(file, key))
            continue;
        const QString expected = properties.getProperty(entryKey);
        const QString actual = reloaded.getProperty(entryKey);
        if (actual != expected)
            return "key " + text(entryKey) + " reads back as " + text(actual) + ", expected " +
                   text(expected);
    }
    return {};
}

}  // namespace zellwerk::fuzzchecks
