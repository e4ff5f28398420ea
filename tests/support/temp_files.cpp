#include "temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace zellwerk::testfiles {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Let an unprivileged child reach the files that a test opens to it.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                            QFileDevice::ExeOther);
}

QString TempFolder::path() const { return m_dir.path(); }

QString TempFolder::path(const QString& name) const { return m_dir.filePath(name); }

void TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

std::optional<QByteArray> TempFolder::read(const QString& name) const
{
    QFile file(path(name));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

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

namespace {

bool holdBack(ChildLimit limit)
{
    switch (limit) {
    case ChildLimit::Unprivileged: {
        if (::geteuid() != 0)
            return true;
        const passwd* nobody = ::getpwnam("nobody");
        return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
               ::setuid(nobody->pw_uid) == 0;
    }
    case ChildLimit::FileSize16: {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{16, 16};
        return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
    }
    }
    return false;
}

}  // namespace

int runInChild(ChildLimit limit, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // _exit: the child must not run the test framework's or Qt's exit handlers.
        if (!holdBack(limit))
            ::_exit(255);
        ::_exit(body() & 0xff);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace zellwerk::testfiles
