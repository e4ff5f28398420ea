// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace zellwerk::fuzzchecks {

namespace {

// Prefers shared memory, where files need no disk access. QTemporaryDir replaces the XXXXXX with
// characters that make the name unique.
QString scratchFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent =
        memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/zellwerk-checks-XXXXXX");
}

// The folder is created on the first call and shared by every later one, so a repeated name means
// the same file. QTemporaryDir removes it at normal program exit.
const QTemporaryDir& scratchFolder()
{
    static const QTemporaryDir folder(scratchFolderTemplate());
    return folder;
}

// Retries a read or write that a signal interrupted.
template <typename Call>
ssize_t retried(Call call)
{
    ssize_t result = -1;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

QString scratchPath(const char* name) { return scratchFolder().filePath(QString::fromUtf8(name)); }

// Plain system calls, no buffers: a fuzzer writes and reads these files on every input.
bool writeBytes(const QString& path, std::string_view data)
{
    // O_TRUNC keeps the tail of a longer earlier input out of the file.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // One write may take only part of the data, so the next continues after it. Empty data skips
    // the loop and leaves an empty file.
    while (written < data.size()) {
        const ssize_t part =
            retried([&] { return ::write(fd, data.data() + written, data.size() - written); });
        if (part <= 0)
            break;
        written += std::size_t(part);
    }
    // Closing comes first in the condition so that the descriptor is released even after an
    // incomplete write.
    return ::close(fd) == 0 && written == data.size();
}

// An empty result can mean an empty file or a failed open or read; data read before a failure is
// dropped.
QByteArray readBytes(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray data;
    char buffer[4096];
    ssize_t part = 0;
    while ((part = retried([&] { return ::read(fd, buffer, sizeof buffer); })) > 0)
        data.append(buffer, qsizetype(part));
    ::close(fd);
    return part < 0 ? QByteArray() : data;
}

}  // namespace zellwerk::fuzzchecks
