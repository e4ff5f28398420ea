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
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

struct FileLine {
    QByteArray bytes;
    QString text;
};

struct FileContent {
    bool byteOrderMark = false;
    QList<FileLine> lines;
};

// The file's lines as the format defines them: a UTF-8 byte order mark first belongs to no line;
// lines end at LF, a CR just before it belonging to the line end; a final line end adds no line.
FileContent splitFile(QByteArray data)
{
    FileContent content;
    if (data.startsWith(kByteOrderMark)) {
        content.byteOrderMark = true;
        data.remove(0, 3);
    }
    QStringDecoder decoder(QStringConverter::System,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    qsizetype position = 0;
    while (position < data.size()) {
        const qsizetype lf = data.indexOf('\n', position);
        qsizetype end = lf < 0 ? data.size() : lf;
        const qsizetype next = lf < 0 ? data.size() : lf + 1;
        if (lf >= 0 && end > position && data.at(end - 1) == '\r')
            --end;
        const QByteArray bytes = data.sliced(position, end - position);
        content.lines.append({bytes, decoder(bytes)});
        position = next;
    }
    return content;
}

QByteArray joinFile(const FileContent& content)
{
    QByteArray data;
    if (content.byteOrderMark && !content.lines.isEmpty())
        data += kByteOrderMark;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        if (i > 0)
            data += "\r\n";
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
    return !text.isEmpty() && !text.startsWith(kCommentMark) && !text.startsWith(u'[') && !text.endsWith(u']');
}

FileLine entryLine(const Properties& properties, std::int32_t index)
{
    const QString text = properties.key(index) + u'=' + properties.value(index);
    QStringEncoder encoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    return {encoder(text), text};
}

// The copy store should write: each held key's first candidate line rewritten from its entry,
// every other line as it was, then the entries without a line in table order.
QByteArray expectedStore(const FileContent& file, const Properties& properties)
{
    QHash<QString, std::int32_t> entryOfKey;
    for (std::int32_t i = 0; i < properties.count(); ++i)
        entryOfKey.insert(trimmed(properties.key(i)), i);
    std::vector<bool> written(std::size_t(properties.count()), false);

    FileContent expected{file.byteOrderMark, {}};
    for (const FileLine& line : file.lines) {
        const auto found = isCandidate(line.text) ? entryOfKey.constFind(trimmedKey(line.text))
                                                  : entryOfKey.constEnd();
        if (found != entryOfKey.constEnd() && !written[std::size_t(*found)]) {
            written[std::size_t(*found)] = true;
            expected.lines.append(entryLine(properties, *found));
        } else {
            expected.lines.append(line);
        }
    }
    for (std::int32_t i = 0; i < properties.count(); ++i)
        if (!written[std::size_t(i)])
            expected.lines.append(entryLine(properties, i));
    return joinFile(expected);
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

}  // namespace

std::string checkPropertiesStore(std::string_view data)
{
    const QString source = scratchPath("source.ini");
    const QString copy = scratchPath("copy.ini");
    if (!writeBytes(source, data) || !writeBytes(copy, data))
        return "could not write the scratch files";

    Properties properties;
    if (properties.load(source, kCommentMark) != 1)
        return "load of a regular file did not give 1";
    const QString key = keyToSet(properties);
    properties.setProperty(key, kSetValue);

    if (properties.store(copy, kCommentMark) != 1)
        return "store did not give 1";
    const QByteArray stored = readBytes(copy);
    const FileContent file = splitFile(QByteArray(data.data(), qsizetype(data.size())));
    if (stored != expectedStore(file, properties))
        return "the stored copy differs from the input with its held lines rewritten";

    // Storing again rewrites every entry's line in place, unless the line of an entry is one store
    // never rewrites (it appends another each time), or the copy ends in an empty line, which a
    // read takes for the line end of the line before it (one empty line goes per store).
    if (everyEntryLineIsCandidate(properties) && !stored.endsWith('\n')) {
        if (properties.store(copy, kCommentMark) != 1)
            return "the second store did not give 1";
        if (readBytes(copy) != stored)
            return "storing twice gave other bytes than storing once";
    }

    Properties reloaded;
    if (reloaded.load(copy, kCommentMark) != 1)
        return "load of the stored copy did not give 1";
    if (reloaded.count() != properties.count())
        return "the stored copy loads " + std::to_string(reloaded.count()) + " keys, expected " +
               std::to_string(properties.count());
    for (std::int32_t i = 0; i < properties.count(); ++i) {
        const QString entryKey = properties.key(i);
        if (trimmed(entryKey) == key && hasUnwritableLine(file, key))
            continue;
        const QString expected = properties.getProperty(entryKey);
        const QString actual = reloaded.getProperty(entryKey);
        if (actual != expected)
            return "key " + text(entryKey) + " reads back as " + text(actual) + ", expected " + text(expected);
    }
    return {};
}

}  // namespace zellwerk::fuzzchecks
