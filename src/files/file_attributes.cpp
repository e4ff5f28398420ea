// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_attributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <unistd.h>

namespace zellwerk {

int openToReadAttributes(int folderFd, const std::string& name)
{
    const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | flags);
    return fd >= 0 ? fd : ::openat(folderFd, name.c_str(), O_WRONLY | flags);
}

void takeOverAttributes(int source, const struct stat& old, int fd)
{
    // The owner first: a change of owner clears the set-user-ID bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Neither may be set (another user's file in a folder this user may write): the file
        // becomes this user's, as any new file would.
    }
    if (source < 0) {
        // The old file is gone or replaced since it was looked at: its mode bits as they were.
        ::fchmod(fd, old.st_mode & 07777);
        return;
    }
    // The permission bits with the access control list: with one, the group bits of the mode are
    // its mask, which perm_copy_fd never gives the group where the list cannot be set.
    perm_copy_fd("", source, "", fd, nullptr);
    // The set-user-ID, set-group-ID and sticky bits, which an access control list does not hold.
    struct stat now {};
    if ((old.st_mode & 07000) != 0 && ::fstat(fd, &now) == 0)
        ::fchmod(fd, (now.st_mode & 0777) | (old.st_mode & 07000));
    // Every other extended attribute (user.*, security.* and the like) where it may be set.
    attr_copy_fd("", source, "", fd, nullptr, nullptr);
}

}  // namespace zellwerk
