// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Properties: an ordered table of text keys and values, the in-memory side of a key=value text file.
//
// Keys match after their blanks (space, tab) are trimmed, case-sensitively, code unit by code unit;
// every search finds the first match in table order. `load` reads a file into the table; `store`
// merges the table into a file: lines of held keys are rewritten in place, the last line of each key
// whose deletion is pending is removed, keys without a line are appended, and every other line
// (comments, sections, blank lines, foreign keys) keeps its bytes.
//
// Files are read in the system code page (UTF-8 here), or as UTF-16 when they begin with its byte
// order mark, and written back in the same encoding with the same byte order mark. A line that store
// keeps is written back byte for byte, even where it is not valid in the encoding. Lines are split
// at CR LF, at a lone LF and at a lone CR, and written with CR LF between them and none after the
// last. A NUL is an ordinary character of its line, so files without a UTF-16 byte order mark
// (UTF-16 without one, UTF-32, binary data) are lines in the system code page like any other;
// UTF-32 little endian with its mark begins with UTF-16's and is read as UTF-16 with NUL units.
// UTF-16 of an odd number of bytes is no text that could be written back as it is: load and store
// refuse it and give 0. Lines of any length are supported: positions are qsizetype, not 16-bit.
//
// Single-threaded, no locks. The optional event hook runs once per line that load or store reads
// (so a window can handle pending events); it may call into this object, which is left consistent
// between lines. Text arguments are taken by value (QString is implicitly shared), so nothing the
// hook does can change them under a running load or store.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace zellwerk {

namespace textlines {
struct Line;
enum class Encoding;
}  // namespace textlines

class Properties {
public:
    Properties() = default;

    // Called once per line read by load and store; empty (the default) calls nothing.
    void setEventHook(std::function<void()> hook);

    // The trimmed value of key, else the trimmed default. A key that trims to empty gives empty text.
    QString getProperty(QString key, QString defaultValue = QString()) const;
    // Sets the value of key (stored unchanged), or appends the entry and cancels a pending deletion.
    // A key that trims to empty is refused and changes nothing.
    void setProperty(QString key, QString value);
    // 1: the entry was removed and its deletion is pending for the next store; 0: no such key.
    std::int16_t deleteProperty(QString key);

    // 1: the file was read; 0: something is at filePath but it could not be read (a directory, a
    // FIFO, no permission, a read error, a file over 64 MiB, no text as above), and nothing was
    // added; 2: nothing is at filePath (an empty path names nothing).
    // Only adds entries; the first line of a key wins and keys already held keep their values.
    // header: a one-character comment mark ("#"); any other length marks no line as a comment.
    std::int16_t load(QString filePath, QString header);
    // Merges the table into filePath; a missing file starts as iniFormat. 1: written; 0: failed (as
    // for load, an existing file that cannot be read is never written), and then the old file (or
    // its absence) and the pending deletions are exactly as they were, since the new content
    // replaces the file in one step (a temporary file in the same folder, renamed).
    // A symbolic link is written through to its target and stays a link; the file keeps its
    // permissions. Never changes the table.
    std::int16_t store(QString filePath, QString header, QString iniFormat = QString());
    // Stores into the file of the last successful load with its comment mark; 0 if none succeeded.
    std::int16_t update();

    std::int32_t count() const;
    // Indexed access, 0 <= index < count(); anything else throws std::out_of_range and changes
    // nothing. The writes store newValue unchanged, with no check for empty or repeated keys.
    QString key(std::int32_t index) const;
    void key(std::int32_t index, QString newValue);
    QString value(std::int32_t index) const;
    void value(std::int32_t index, QString newValue);

private:
    friend class PropertiesTestAccess;

    static QString removeLRSpace(QString text);
    static QString keyOf(const QString& line);
    static QString valueOf(const QString& line);
    static bool fileExists(const QString& path);

    std::int32_t indexOfKey(QString key) const;
    std::int32_t indexOfDeleted(QString key) const;
    void addEntry(QString key, QString value);
    void removeEntry(QString key);
    void addDeleted(QString key);
    void removeDeleted(QString key);

    // The passes of store over the lines of the file.
    void replaceLines(QList<textlines::Line>& lines, textlines::Encoding encoding,
                      const QString& header, std::vector<bool>& written) const;
    void removeDeletedLines(QList<textlines::Line>& lines, const QString& header);
    void appendEntries(QList<textlines::Line>& lines, textlines::Encoding encoding,
                       const std::vector<bool>& written) const;
    textlines::Line entryLine(std::int32_t index, textlines::Encoding encoding) const;

    void checkIndex(std::int32_t index) const;
    void findFirstPosition(const QString& trimmed, std::int32_t from);

    QStringList m_keys;                    // each key exactly as given, blanks and all
    QStringList m_values;                  // the value at the same position as its key
    std::int32_t m_lastIndex = -1;         // position of the last entry, -1 when empty
    QString m_sourcePath;                  // path of the last successful load
    QString m_commentMark;                 // first character of that load's header
    QStringList m_deletedKeys;             // pending deletions, each trimmed
    std::int32_t m_lastDeletedIndex = -1;  // position of the last pending deletion, -1 when none

    std::function<void()> m_eventHook;

    // Trimmed key -> its first position in m_keys, so a search costs one lookup rather than a trim
    // and compare per entry (a large file would otherwise load in quadratic time).
    QHash<QString, std::int32_t> m_firstPositions;
};

}  // namespace zellwerk
