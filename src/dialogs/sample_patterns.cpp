#include "sample_patterns.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zellwerk {

namespace {

// Only the comment lines before the header are read, and at most this many bytes of each.
constexpr qint64 kMaxCommentLine = 1024;

// The name after "#N " among the comment lines that open an RLE file; empty when there is none.
QString nameLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(kMaxCommentLine).trimmed();
        if (!line.startsWith('#'))
            break;
        if (line.startsWith("#N "))
            return QString::fromUtf8(line.mid(3)).trimmed();
    }
    return QString();
}

}  // namespace

QStringList samplePatternFolders()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/" ZELLWERK_PATTERNS_FROM_BINDIR)),
            QStringLiteral(ZELLWERK_SOURCE_PATTERNS)};
}

std::vector<SamplePattern> samplePatterns(const QStringList& folders)
{
    std::vector<SamplePattern> samples;
    for (const QString& folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.rle")}, QDir::Files | QDir::Readable);
        for (const QFileInfo& file : files) {
            const QString name = nameLineOf(file.filePath());
            samples.push_back({name.isEmpty() ? file.completeBaseName() : name, file.filePath()});
        }
        if (!samples.empty())
            break;
    }
    std::sort(samples.begin(), samples.end(), [](const SamplePattern& a, const SamplePattern& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return samples;
}

}  // namespace zellwerk
