#include "scratch_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zellwerk::fuzzchecks {

namespace {

QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/zellwerk-checks-XXXXXX");
}

const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir folder(scratchFolderTemplate());
    return folder;
}

}  // namespace

QString scratchPath(const char* name) { return scratchFolder().filePath(QString::fromUtf8(name)); }

bool writeBytes(const QString& path, std::string_view data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = static_cast<qint64>(data.size());
    return file.write(data.data(), size) == size && file.flush();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace zellwerk::fuzzchecks
