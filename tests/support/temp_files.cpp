// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_files.h"

#include "file_bytes.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zellwerk::test {

// Puts Qt paths and byte arrays over the temporary folder and the plain file helpers. The
// constructor throws when no folder was made, so the other methods can rely on a real path. Names
// are joined to that path with a slash, and write and read pass through writeFile and readFile,
// which convert the path to the file system's encoding.
TempFolder::TempFolder()
{
    if (m_dir.path().empty())
        throw std::runtime_error("cannot create a temporary folder");
    // Others may pass through (an unprivileged child reaches its files) and list it, not write.
    using std::filesystem::perms;
    // Replaces the 0700 that mkdtemp gives with 0755.
    std::filesystem::permissions(m_dir.path(), perms::owner_all | perms::group_read |
                                                   perms::group_exec | perms::others_read |
                                                   perms::others_exec);
}

QString TempFolder::path() const { return QFile::decodeName(m_dir.path().c_str()); }

QString TempFolder::path(const QString& name) const { return path() + u'/' + name; }

void TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    writeFile(path(name), bytes);
}

std::optional<QByteArray> TempFolder::read(const QString& name) const
{
    return readFile(path(name));
}

QStringList TempFolder::entries(const QString& name) const
{
    // Hidden brings in dot files and System brings in FIFOs and broken links, so leftovers of a
    // save are listed too.
    return QDir(name.isEmpty() ? path() : path(name))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

int TempFolder::mode(const QString& name) const
{
    struct stat status {};
    if (::stat(QFile::encodeName(path(name)).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The length is passed along, so NUL bytes inside the content do not end it.
    writeBytes(QFile::encodeName(path).toStdString(),
               std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<QByteArray> readFile(const QString& path)
{
    const std::optional<std::string> bytes = readBytes(QFile::encodeName(path).toStdString());
    if (!bytes)
        return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

}  // namespace zellwerk::test
