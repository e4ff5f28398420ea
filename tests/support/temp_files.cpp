/*
 * Gives tests a temporary folder that an unprivileged child can reach, and a forked child held
 * back in one way. The constructor opens the folder to other users, then names are resolved
 * against it before the bytes go through the reliability helpers. The child runner turns its
 * single limit into their options and folds the outcome into one number.
 */
#include "temp_files.h"

#include "reliability_support.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <stdexcept>

namespace zellwerk::testfiles {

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
    reliability::writeFile(path(name), bytes);
}

std::optional<QByteArray> TempFolder::read(const QString& name) const { return reliability::readFile(path(name)); }

QStringList TempFolder::entries(const QString& name) const
{
    // Hidden and System are asked for so that leftover dot files and dangling links are listed
    // too.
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

int runInChild(ChildLimit limit, const std::function<int()>& body)
{
    reliability::ChildOptions options;
    if (limit == ChildLimit::Unprivileged)
        options.unprivileged = true;
    else
        options.fileSizeLimit = 16;
    const reliability::ChildOutcome outcome = reliability::runInChild(options, body);
    // Exit codes are 0 to 255, so -1 cannot be mistaken for a result of body; a passed deadline or
    // a fatal signal gives -1 as well.
    return outcome.started && outcome.finished ? outcome.exitCode : -1;
}

}  // namespace zellwerk::testfiles
