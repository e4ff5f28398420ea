#include "temp_files.h"

#include "file_bytes.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zellwerk::test {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Others may pass through (an unprivileged child reaches its files) and list it, not write.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
}

QString TempFolder::path() const { return m_dir.path(); }

QString TempFolder::path(const QString& name) const { return m_dir.filePath(name); }

void TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    writeFile(path(name), bytes);
}

std::optional<QByteArray> TempFolder::read(const QString& name) const { return readFile(path(name)); }

QStringList TempFolder::entries(const QString& name) const
{
    return QDir(name.isEmpty() ? path() : path(name))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
    writeBytes(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<QByteArray> readFile(const QString& path)
{
    const std::optional<std::string> bytes = readBytes(QFile::encodeName(path).toStdString());
    if (!bytes)
        return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

}  // namespace zellwerk::test
