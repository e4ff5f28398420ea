#include "text_lines.h"

#include "atomic_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sys/stat.h>

namespace zellwerk::textlines {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

QString decode(const QByteArray& bytes)
{
    // Stateless: each line on its own. ConvertInitialBom: U+FEFF inside the file stays a character.
    QStringDecoder decoder(QStringConverter::System,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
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
    if (m_data.startsWith(kByteOrderMark)) {
        m_byteOrderMark = true;
        m_position = qsizetype(sizeof kByteOrderMark) - 1;
    }
}

Line Splitter::next()
{
    qsizetype end = m_data.indexOf('\n', m_position);
    const qsizetype nextPosition = end < 0 ? m_data.size() : end + 1;
    if (end < 0)
        end = m_data.size();
    else if (end > m_position && m_data.at(end - 1) == '\r')
        --end;
    Line line{m_data.sliced(m_position, end - m_position), {}};
    line.text = decode(line.bytes);
    m_position = nextPosition;
    return line;
}

Line lineFromText(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    return Line{encoder(text), text};
}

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
    if (content.byteOrderMark && !content.lines.isEmpty())
        data += kByteOrderMark;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        if (i > 0)
            data += "\r\n";
        data += content.lines[i].bytes;
    }
    return data;
}

bool replaceFile(const QString& path, const QByteArray& data)
{
    return replaceFileAtomically(path, data) == AtomicWriteResult::Written;
}

}  // namespace zellwerk::textlines
