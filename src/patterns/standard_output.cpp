// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard_output.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "atomic_file.h"

namespace zellwerk {

namespace {

// As many links as the kernel follows before it gives ELOOP.
constexpr int kMostLinksFollowed = 40;
// More digits than any descriptor number has.
constexpr std::size_t kLongestNumber = 9;

// path with every symbolic link resolved; empty when it cannot be.
std::string resolved(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return {};
    std::string result = real;
    std::free(real);
    return result;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// N when path is the entry N of this process's (or this thread's) descriptor folder, else -1.
int descriptorEntry(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name.size() > kLongestNumber || (name[0] == '0' && name.size() > 1) ||
        name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const std::string folder = resolved(folderOf(path));
    if (folder.empty() ||
        (folder != resolved("/proc/self/fd") && folder != resolved("/proc/thread-self/fd")))
        return -1;
    return std::atoi(name.c_str());
}

}  // namespace

bool writeStandardOutput(const char* data, std::size_t size)
{
    return writeAllTo(STDOUT_FILENO, data, size);
}

int descriptorNamedBy(const std::string& path)
{
    std::string current = path;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        // Checked before the link is followed: the entry itself is a link to the file.
        if (const int fd = descriptorEntry(current); fd >= 0)
            return fd;
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return -1;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) == target.size())
            return -1;
        target.resize(std::size_t(length));
        current = target.starts_with('/') ? target : folderOf(current) + "/" + target;
    }
    return -1;
}

int standardStreamAt(const std::string& path)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return -1;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == named.st_dev &&
            stream.st_ino == named.st_ino)
            return fd;
    }
    return -1;
}

}  // namespace zellwerk
