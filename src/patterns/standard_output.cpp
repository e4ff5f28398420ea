#include "standard_output.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk {

bool writeAllTo(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeStandardOutput(const char* data, std::size_t size) { return writeAllTo(STDOUT_FILENO, data, size); }

int standardStreamAt(const std::string& path)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return -1;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == named.st_dev && stream.st_ino == named.st_ino)
            return fd;
    }
    return -1;
}

}  // namespace zellwerk
