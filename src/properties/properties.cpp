// SPDX-License-Identifier: GPL-3.0-or-later
#include "properties.h"

#include <QFile>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "text_lines.h"

namespace zellwerk {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The comment test compares the whole header with one character, so only a one-character header
// marks comments and an empty one marks none.
bool isComment(const QString& trimmed, const QString& header)
{
    return !header.isEmpty() && QStringView(trimmed).left(1) == header;
}

// A line that store may rewrite or remove: not blank, not a comment, neither beginning with "["
// nor ending with "]".
bool isCandidate(const QString& trimmed, const QString& header)
{
    return !trimmed.isEmpty() && !isComment(trimmed, header) && !trimmed.startsWith(u'[') &&
           !trimmed.endsWith(u']');
}

}  // namespace

void Properties::setEventHook(std::function<void()> hook) { m_eventHook = std::move(hook); }

// Trimming cannot fail here (short of running out of memory, which throws as anywhere else), so
// there is no error message for it.
QString Properties::removeLRSpace(QString text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;  // shares the data, no copy
    return text.sliced(begin, end - begin);
}

// The separator is the first "=" from the second character on; an "=" in the first place is none.
QString Properties::keyOf(const QString& line)
{
    const qsizetype separator = line.indexOf(u'=', 1);
    if (separator >= 0)
        return line.left(separator);
    return line.startsWith(u'=') ? QString() : line;
}

QString Properties::valueOf(const QString& line)
{
    const qsizetype separator = line.indexOf(u'=', 1);
    return separator >= 0 ? line.sliced(separator + 1) : QString();
}

// Whether anything is at path, following symbolic links. A directory or a FIFO counts (load and
// store then refuse to read it), and so does a path that cannot be examined (no permission on a
// folder on the way): there may be a file, and it cannot be read. An empty path, a missing file, a
// dangling link and a path through a regular file name nothing.
bool Properties::fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    if (error)
        return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
    return status.type() != std::filesystem::file_type::not_found;
}

std::int32_t Properties::indexOfKey(QString key) const
{
    return m_firstPositions.value(removeLRSpace(std::move(key)), -1);
}

std::int32_t Properties::indexOfDeleted(QString key) const
{
    const QString trimmed = removeLRSpace(std::move(key));
    for (std::int32_t i = 0; i <= m_lastDeletedIndex; ++i) {
        if (removeLRSpace(m_deletedKeys[i]) == trimmed)
            return i;
    }
    return -1;
}

void Properties::addEntry(QString key, QString value)
{
    const QString trimmed = removeLRSpace(key);
    if (!m_firstPositions.contains(trimmed))
        m_firstPositions.insert(trimmed, m_lastIndex + 1);
    m_keys.append(std::move(key));
    m_values.append(std::move(value));
    ++m_lastIndex;
}

void Properties::removeEntry(QString key)
{
    const QString trimmed = removeLRSpace(std::move(key));
    const std::int32_t index = indexOfKey(trimmed);
    m_keys.removeAt(index);
    m_values.removeAt(index);
    --m_lastIndex;
    // The entries after it move down one place.
    for (std::int32_t& position : m_firstPositions) {
        if (position > index)
            --position;
    }
    findFirstPosition(trimmed, index);
}

void Properties::addDeleted(QString key)
{
    m_deletedKeys.append(removeLRSpace(std::move(key)));
    ++m_lastDeletedIndex;
}

void Properties::removeDeleted(QString key)
{
    m_deletedKeys.removeAt(indexOfDeleted(std::move(key)));
    --m_lastDeletedIndex;
}

// The first position of trimmed, known to be from `from` on, after its entry there went away.
// Another entry of the same trimmed key exists only after an indexed key write.
void Properties::findFirstPosition(const QString& trimmed, std::int32_t from)
{
    for (std::int32_t i = from; i <= m_lastIndex; ++i) {
        if (removeLRSpace(m_keys[i]) == trimmed) {
            m_firstPositions.insert(trimmed, i);
            return;
        }
    }
    m_firstPositions.remove(trimmed);
}

QString Properties::getProperty(QString key, QString defaultValue) const
{
    if (removeLRSpace(key).isEmpty())
        return QString();
    const std::int32_t index = indexOfKey(std::move(key));
    if (index >= 0)
        return removeLRSpace(m_values[index]);
    return removeLRSpace(std::move(defaultValue));
}

void Properties::setProperty(QString key, QString value)
{
    if (removeLRSpace(key).isEmpty())
        return;
    const std::int32_t index = indexOfKey(key);
    if (index >= 0) {
        m_values[index] = std::move(value);
        return;
    }
    addEntry(key, std::move(value));
    if (indexOfDeleted(key) >= 0)
        removeDeleted(key);
}

std::int16_t Properties::deleteProperty(QString key)
{
    if (removeLRSpace(key).isEmpty() || indexOfKey(key) < 0)
        return 0;
    removeEntry(key);
    addDeleted(std::move(key));
    return 1;
}

std::int16_t Properties::load(QString filePath, QString header)
{
    // Whether anything is there is asked only when the file cannot be read, so that the usual case
    // examines the path once.
    QByteArray data;
    if (!textlines::readRegularFile(filePath, data))
        return fileExists(filePath) ? 0 : 2;
    textlines::Splitter splitter(std::move(data));
    if (!splitter.isText())
        return 0;
    while (!splitter.atEnd()) {
        if (m_eventHook)
            m_eventHook();
        const QString line = splitter.next().text;
        const QString trimmed = removeLRSpace(line);
        if (trimmed.isEmpty() || isComment(trimmed, header) ||
            (trimmed.startsWith(u'[') && trimmed.endsWith(u']')))
            continue;
        const QString key = keyOf(line);
        if (indexOfKey(key) >= 0 || removeLRSpace(key).isEmpty())
            continue;
        addEntry(key, valueOf(line));
    }
    m_sourcePath = filePath;
    m_commentMark = header.left(1);
    return 1;
}

std::int16_t Properties::store(QString filePath, QString header, QString iniFormat)
{
    // The file as it stands, or as it would be created from iniFormat. The file is written once,
    // with its final content, so a failure leaves no half-made file behind.
    QByteArray data;
    if (!textlines::readRegularFile(filePath, data)) {
        if (fileExists(filePath))
            return 0;
        data = textlines::lineFromText(iniFormat, textlines::Encoding::System).bytes;
    }
    textlines::Splitter splitter(std::move(data));
    if (!splitter.isText())
        return 0;  // a file that could not be written back as it is stays untouched
    textlines::Content content = splitter.format();
    while (!splitter.atEnd()) {
        if (m_eventHook)
            m_eventHook();
        content.lines.append(splitter.next());
    }

    const QStringList deletedBefore = m_deletedKeys;
    std::vector<bool> written(std::size_t(count()), false);
    if (content.lines.isEmpty()) {
        appendEntries(content.lines, content.encoding, written);
    } else {
        replaceLines(content.lines, content.encoding, header, written);
        removeDeletedLines(content.lines, header);
        appendEntries(content.lines, content.encoding, written);
    }

    if (!textlines::replaceFile(filePath, textlines::joinLines(content))) {
        // The old file stands, so the deletions it still holds are still pending.
        m_deletedKeys = deletedBefore;
        m_lastDeletedIndex = std::int32_t(m_deletedKeys.size()) - 1;
        return 0;
    }
    return 1;
}

// The first candidate line of each held key takes the text of the key's first entry, a later line
// of the key the next entry of that key, if any (two entries share a trimmed key only after an
// indexed key write).
void Properties::replaceLines(QList<textlines::Line>& lines, textlines::Encoding encoding,
                              const QString& header, std::vector<bool>& written) const
{
    struct KeyEntries {
        QList<std::int32_t> positions;  // in table order
        qsizetype used = 0;             // how many of them have been written
    };
    QHash<QString, KeyEntries> entriesByKey;
    for (std::int32_t i = 0; i <= m_lastIndex; ++i)
        entriesByKey[removeLRSpace(m_keys[i])].positions.append(i);

    for (textlines::Line& line : lines) {
        if (!isCandidate(removeLRSpace(line.text), header))
            continue;
        const auto found = entriesByKey.find(removeLRSpace(keyOf(line.text)));
        if (found == entriesByKey.end() || found->used == found->positions.size())
            continue;
        const std::int32_t index = found->positions[found->used++];
        line = entryLine(index, encoding);
        written[std::size_t(index)] = true;
    }
}

// From the last line up, each pending deletion removes the last candidate line of its key and
// ends; a key pending twice removes two lines. The lines and the ended deletions are taken out in
// one sweep each, as removing them one by one would.
void Properties::removeDeletedLines(QList<textlines::Line>& lines, const QString& header)
{
    QHash<QString, qsizetype> pending;  // trimmed key -> how many of its deletions are pending
    for (const QString& key : std::as_const(m_deletedKeys))
        ++pending[removeLRSpace(key)];
    QHash<QString, qsizetype> ended;
    std::vector<bool> removed(std::size_t(lines.size()), false);
    for (qsizetype i = lines.size() - 1; i >= 0 && !pending.isEmpty(); --i) {
        if (!isCandidate(removeLRSpace(lines[i].text), header))
            continue;
        const QString key = removeLRSpace(keyOf(lines[i].text));
        const auto found = pending.find(key);
        if (found == pending.end())
            continue;
        if (--*found == 0)
            pending.erase(found);
        ++ended[key];
        removed[std::size_t(i)] = true;
    }
    if (ended.isEmpty())
        return;

    qsizetype kept = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!removed[std::size_t(i)])
            lines[kept++] = std::move(lines[i]);
    }
    lines.resize(kept);

    // Each ended deletion takes out the first pending entry of its key, as removeDeleted does.
    QStringList stillPending;
    for (const QString& key : std::as_const(m_deletedKeys)) {
        const auto found = ended.find(removeLRSpace(key));
        if (found != ended.end() && *found > 0)
            --*found;
        else
            stillPending.append(key);
    }
    m_deletedKeys = stillPending;
    m_lastDeletedIndex = std::int32_t(m_deletedKeys.size()) - 1;
}

void Properties::appendEntries(QList<textlines::Line>& lines, textlines::Encoding encoding,
                               const std::vector<bool>& written) const
{
    for (std::int32_t i = 0; i <= m_lastIndex; ++i) {
        if (!written[std::size_t(i)])
            lines.append(entryLine(i, encoding));
    }
}

textlines::Line Properties::entryLine(std::int32_t index, textlines::Encoding encoding) const
{
    return textlines::lineFromText(m_keys[index] + u'=' + m_values[index], encoding);
}

std::int16_t Properties::update()
{
    if (m_sourcePath.isEmpty())
        return 0;
    return store(m_sourcePath, m_commentMark) == 1 ? 1 : 0;
}

std::int32_t Properties::count() const { return m_lastIndex + 1; }

void Properties::checkIndex(std::int32_t index) const
{
    if (index < 0 || index > m_lastIndex)
        throw std::out_of_range("Properties: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(m_lastIndex));
}

QString Properties::key(std::int32_t index) const
{
    checkIndex(index);
    return m_keys[index];
}

void Properties::key(std::int32_t index, QString newValue)
{
    checkIndex(index);
    const QString oldTrimmed = removeLRSpace(m_keys[index]);
    const QString newTrimmed = removeLRSpace(newValue);
    m_keys[index] = std::move(newValue);
    if (oldTrimmed == newTrimmed)
        return;
    if (m_firstPositions.value(oldTrimmed, -1) == index)
        findFirstPosition(oldTrimmed, index + 1);
    const auto found = m_firstPositions.find(newTrimmed);
    if (found == m_firstPositions.end() || *found > index)
        m_firstPositions.insert(newTrimmed, index);
}

QString Properties::value(std::int32_t index) const
{
    checkIndex(index);
    return m_values[index];
}

void Properties::value(std::int32_t index, QString newValue)
{
    checkIndex(index);
    m_values[index] = std::move(newValue);
}

}  // namespace zellwerk
