// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_lines.h"

#include "atomic_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk::textlines {

namespace {

// None of the three marks holds a NUL byte, so each can serve as a C string whose length is found
// from its terminator.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LittleEndianMark[] = "\xFF\xFE";
constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";

// The switch has no default case, so a compiler that checks switches over enums can point out an
// encoding added without a converter.
QStringConverter::Encoding converterEncoding(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LittleEndian:
        return QStringConverter::Utf16LE;
    case Encoding::Utf16BigEndian:
        return QStringConverter::Utf16BE;
    case Encoding::System:
        break;
    }
    return QStringConverter::System;
}

// Decoding can lose information: bytes that are invalid in the encoding come out as replacement
// characters. A kept line is therefore written from Line::bytes, not by encoding this text again.
QString decode(const QByteArray& bytes, Encoding encoding)
{
    // Stateless: each line on its own. ConvertInitialBom: U+FEFF inside the file stays a character.
    QStringDecoder decoder(converterEncoding(encoding),
                           QStringConverter::Flag::Stateless |
                               QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray encode(const QString& text, Encoding encoding)
{
    // Without the WriteBom flag the encoder emits no byte order mark, so encoded lines can be
    // joined freely; joinLines puts the mark once at the front.
    QStringEncoder encoder(converterEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder(text);
}

// The rest of the file at fd into data, read into one buffer of the size the file had when it was
// examined (plus one byte, so that the end shows at once); false on a read error or when the file
// has grown beyond kMaxFileBytes.
bool readToEnd(int fd, qint64 expectedBytes, QByteArray& data)
{
    // For a file of 300 bytes the buffer has 301: the first read normally gives 300, and the
    // second has one byte of room left and gives 0, the end, without growing the buffer.
    QByteArray bytes(qsizetype(expectedBytes) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > kMaxFileBytes)
                return false;
            // Reached only when the file has grown since it was examined. The buffer holds at
            // least one byte, so doubling makes room each time, and the cap of one byte over the
            // limit lets the check above recognise a file that is too large.
            bytes.resize(std::min(size * 2, qsizetype(kMaxFileBytes) + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + size, std::size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += got;
    }
    bytes.truncate(size);
    // data is assigned only here, so a failed read leaves the caller's bytes as they were.
    data = std::move(bytes);
    return true;
}

}  // namespace

Splitter::Splitter(QByteArray data) : m_data(std::move(data))
{
    if (m_data.startsWith(kUtf16LittleEndianMark)) {
        m_format.encoding = Encoding::Utf16LittleEndian;
        m_format.byteOrderMark = kUtf16LittleEndianMark;
    } else if (m_data.startsWith(kUtf16BigEndianMark)) {
        m_format.encoding = Encoding::Utf16BigEndian;
        m_format.byteOrderMark = kUtf16BigEndianMark;
    } else if (m_data.startsWith(kUtf8ByteOrderMark)) {
        m_format.byteOrderMark = kUtf8ByteOrderMark;
    }
    m_unitBytes = m_format.encoding == Encoding::System ? 1 : 2;
    m_position = m_format.byteOrderMark.size();
    // Only whole units after the mark count as text. UTF-16 data of 7 bytes has 2 for the mark and
    // 5 left, and 5 % 2 is 1, so it is refused; with units of one byte the remainder is always 0.
    m_isText = (m_data.size() - m_position) % m_unitBytes == 0;
}

// A whole unit must begin at position. Bytes pass through unsigned char because a negative char
// would widen to a unit with its high bits set.
char16_t Splitter::unitAt(qsizetype position) const
{
    const auto byte = [&](qsizetype at) {
        return char16_t(static_cast<unsigned char>(m_data.at(at)));
    };
    switch (m_format.encoding) {
    case Encoding::Utf16LittleEndian:
        return char16_t(byte(position) | byte(position + 1) << 8);
    case Encoding::Utf16BigEndian:
        return char16_t(byte(position) << 8 | byte(position + 1));
    case Encoding::System:
        break;
    }
    return byte(position);
}

qsizetype Splitter::findBreak(qsizetype position) const
{
    // Stepping by whole units keeps half of a UTF-16 character from being taken for a line end:
    // U+010A is stored as 0A 01 in little endian, and its 0A is no LF.
    for (; position + m_unitBytes <= m_data.size(); position += m_unitBytes) {
        const char16_t unit = unitAt(position);
        if (unit == u'\r' || unit == u'\n')
            return position;
    }
    return m_data.size();
}

Line Splitter::next()
{
    const qsizetype end = findBreak(m_position);
    Line line{m_data.sliced(m_position, end - m_position), {}};
    line.text = decode(line.bytes, m_format.encoding);
    m_position = end;
    if (end < m_data.size()) {
        const qsizetype next = end + m_unitBytes;
        // In "a\r\nb" the break is at 1, its LF at 2, and the next line starts at 3. The bounds
        // test must come before unitAt(next), since a CR may be the last unit of the data.
        const bool crLf = unitAt(end) == u'\r' && next < m_data.size() && unitAt(next) == u'\n';
        m_position = crLf ? next + m_unitBytes : next;
    }
    return line;
}

Line lineFromText(const QString& text, Encoding encoding)
{
    return Line{encode(text, encoding), text};
}

// Plain system calls: a file of a few hundred bytes costs one stat, one open, two reads and a close.
bool readRegularFile(const QString& path, QByteArray& data)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxFileBytes)
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept so that fd is closed on failure too. The size from stat is only a
    // starting point; readToEnd applies the limit again to what it really reads.
    const bool read = readToEnd(fd, status.st_size, data);
    ::close(fd);
    return read;
}

QByteArray joinLines(const Content& content)
{
    QByteArray data;
    if (!content.lines.isEmpty())
        data += content.byteOrderMark;
    // The line end must be in the file's own encoding: in UTF-16 little endian it is the four
    // bytes 0D 00 0A 00.
    const QByteArray lineEnd = encode(QStringLiteral("\r\n"), content.encoding);
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        if (i > 0)
            data += lineEnd;
        data += content.lines[i].bytes;
    }
    return data;
}

bool replaceFile(const QString& path, const QByteArray& data)
{
    return replaceFileAtomically(path, data) == AtomicWriteResult::Written;
}

}  // namespace zellwerk::textlines
