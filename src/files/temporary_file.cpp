// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporary_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save_signals.h"
#include "temporary_names.h"

namespace zellwerk {

namespace {

// How many fresh names are tried when one is taken.
constexpr int kNameAttempts = 16;

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether fd can be given a name through /proc/self/fd (linkat with AT_EMPTY_PATH would need a
// capability): /proc must be there and show this process's descriptors.
bool nameableByDescriptorPath(int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(descriptorPath(fd).c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

TemporaryFile::TemporaryFile(int folderFd, const std::string& targetName)
    : m_folderFd(folderFd), m_targetName(targetName)
{
    m_fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0 && !nameableByDescriptorPath(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        errno = EOPNOTSUPP;
    }
    // The errors of a file system (or a kernel) without unnamed files.
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        openNamed();
}

TemporaryFile::~TemporaryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_name.empty()) {
        const EndingSignalsDeferred deferred;
        ::unlinkat(m_folderFd, m_name.c_str(), 0);
        unregisterTemporaryFile();
    }
}

void TemporaryFile::openNamed()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(m_targetName);
        // Made and registered as one step: a signal never finds the file unregistered, nor a
        // registered name that is another's file.
        const EndingSignalsDeferred deferred;
        m_fd = ::openat(m_folderFd, name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_name = name;
            registerTemporaryFile(m_folderFd, m_name.c_str());
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

bool TemporaryFile::giveName()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(m_targetName);
        if (::linkat(AT_FDCWD, descriptorPath(m_fd).c_str(), m_folderFd, name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            registerTemporaryFile(m_folderFd, m_name.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TemporaryFile::closeFile()
{
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed;
}

AtomicWriteResult TemporaryFile::commit()
{
    // From the naming to the rename, or to the removal on a failure, no signal cuts in; a
    // SIGKILL in that instant leaves the named file.
    const EndingSignalsDeferred deferred;
    if (m_name.empty() && !giveName())
        return AtomicWriteResult::CommitFailed;
    if (!closeFile())
        return AtomicWriteResult::WriteFailed;
    if (::renameat(m_folderFd, m_name.c_str(), m_folderFd, m_targetName.c_str()) != 0)
        return AtomicWriteResult::CommitFailed;
    m_name.clear();
    unregisterTemporaryFile();
    return AtomicWriteResult::Written;
}

}  // namespace zellwerk
