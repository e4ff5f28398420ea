#include "text_lines.h"

#include "atomic_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sys/stat.h>

namespace zellwerk::textlines {

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LittleEndianMark[] = "\xFF\xFE";
constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";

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

QString decode(const QByteArray& bytes, Encoding encoding)
{
    // Stateless: each line on its own. ConvertInitialBom: U+FEFF inside the file stays a character.
    QStringDecoder decoder(converterEncoding(encoding),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray encode(const QString& text, Encoding encoding)
{
    QStringEncoder encoder(converterEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder(text);
}

bool isRegularFileWithin(const QString& path, qint64 maxBytes)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_size <= maxBytes;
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
    m_isText = (m_data.size() - m_position) % m_unitBytes == 0 && !holdsNul();
}

char16_t Splitter::unitAt(qsizetype position) const
{
    const auto byte = [&](qsizetype at) { return char16_t(static_cast<unsigned char>(m_data.at(at))); };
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
    for (; position + m_unitBytes <= m_data.size(); position += m_unitBytes) {
        const char16_t unit = unitAt(position);
        if (unit == u'\r' || unit == u'\n')
            return position;
    }
    return m_data.size();
}

bool Splitter::holdsNul() const
{
    if (m_unitBytes == 1)
        return m_data.contains('\0');
    for (qsizetype position = m_position; position + m_unitBytes <= m_data.size(); position += m_unitBytes) {
        if (unitAt(position) == 0)
            return true;
    }
    return false;
}

Line Splitter::next()
{
    const qsizetype end = findBreak(m_position);
    Line line{m_data.sliced(m_position, end - m_position), {}};
    line.text = decode(line.bytes, m_format.encoding);
    m_position = end;
    if (end < m_data.size()) {
        const qsizetype next = end + m_unitBytes;
        const bool crLf = unitAt(end) == u'\r' && next < m_data.size() && unitAt(next) == u'\n';
        m_position = crLf ? next + m_unitBytes : next;
    }
    return line;
}

Line lineFromText(const QString& text, Encoding encoding) { return Line{encode(text, encoding), text}; }

bool readRegularFile(const QString& path, QByteArray& data)
{
    if (!isRegularFileWithin(path, kMaxFileBytes))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return file.error() == QFileDevice::NoError && data.size() <= kMaxFileBytes;
}

QByteArray joinLines(const Content& content)
{
    QByteArray data;
    if (!content.lines.isEmpty())
        data += content.byteOrderMark;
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
