/*
 * Writes bytes to standard output and finds out whether a path leads to an open standard stream.
 */
#include "standard_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include "atomic_file.h"

namespace zellwerk {

bool writeStandardOutput(const char* data, std::size_t size) { return writeAllTo(STDOUT_FILENO, data, size); }

int standardStreamAt(const std::string& path)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return -1;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        // Device and inode together identify a file; if both streams share it, standard output is
        // returned.
        if (::fstat(fd, &stream) == 0 && stream.st_dev == named.st_dev && stream.st_ino == named.st_ino)
            return fd;
    }
    return -1;
}

}  // namespace zellwerk
