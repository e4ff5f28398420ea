#include "text_lines.h"

#include <QFile>
#include <QSaveFile>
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
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit;
    // it follows a symbolic link to its target. A short write (full disk, file size limit) is not
    // seen by commit, so check write() and flush() and drop the temporary file on any shortfall.
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::stat(nativePath.constData(), &before) == 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // QSaveFile copies the permissions as the current user sees them, so the owner's bits can
    // change (for root, any execute bit becomes the owner's). Put the old mode back exactly.
    constexpr mode_t kModeBits = 07777;
    struct stat after {};
    if (existed && ::stat(nativePath.constData(), &after) == 0 &&
        (after.st_mode & kModeBits) != (before.st_mode & kModeBits))
        ::chmod(nativePath.constData(), before.st_mode & kModeBits);
    return true;
}

}  // namespace zellwerk::textlines
