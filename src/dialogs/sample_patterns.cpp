// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_patterns.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "pattern_files.h"

namespace zellwerk {

// Finds the sample RLE files and lists them by display name. samplePatternFolders gives the
// candidate folders without checking that they exist. samplePatterns tries them in order, and a
// missing or empty one simply adds nothing.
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
            const QString name =
                QString::fromUtf8(rleNameOf(QFile::encodeName(file.filePath()).toStdString()));
            // Without a name in the file, `a.b.rle` is shown as `a.b`.
            samples.push_back({name.isEmpty() ? file.completeBaseName() : name, file.filePath()});
        }
        // Stopping here keeps a sample present in both folders from being listed twice.
        if (!samples.empty())
            break;
    }
    std::sort(samples.begin(), samples.end(), [](const SamplePattern& a, const SamplePattern& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return samples;
}

}  // namespace zellwerk
