// SPDX-License-Identifier: GPL-3.0-or-later
#include "in_place_rewrite.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save_signals.h"

namespace zellwerk {

namespace {

// Whether size bytes fit under the file size limit and on the disk. The blocks are reserved
// without changing the file; a file system that cannot reserve them is written all the same.
bool roomFor(int fd, std::size_t size)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        size > limit.rlim_cur)
        return false;
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return true;
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
}

// Writes bytes from the start of the file; how many were written before a failure (all on success).
std::size_t writeFromStart(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
    return done;
}

}  // namespace

AtomicWriteResult rewriteInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return AtomicWriteResult::CannotOpen;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return AtomicWriteResult::CannotOpen;
    }
    if (!roomFor(fd, bytes.size())) {
        ::close(fd);
        return AtomicWriteResult::WriteFailed;
    }
    const EndingSignalsDeferred deferred;
    const std::size_t written = writeFromStart(fd, bytes);
    const bool truncated = written == bytes.size() && ::ftruncate(fd, off_t(bytes.size())) == 0;
    const bool synced = truncated && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (synced && closed)
        return AtomicWriteResult::Written;
    const bool untouched = written == 0 && !truncated;
    return untouched ? AtomicWriteResult::WriteFailed : AtomicWriteResult::RewriteFailed;
}

}  // namespace zellwerk
