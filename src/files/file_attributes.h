// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a file that replaces another takes over from it: the owner and group (where this process
// may set them), the permissions with the access control list, and the extended attributes,
// as cp --preserve=all does.

#include <string>

#include <sys/stat.h>

namespace zellwerk {

// The old file called name in the folder open as folderFd, open to read its attributes from: for
// reading, or, for a file this user may write but not read, for writing (nothing is written
// through it); -1 when neither is possible.
int openToReadAttributes(int folderFd, const std::string& name);

// Gives the file open as fd what the old file open as source has (old is its status; source may
// be -1, and then only its mode bits are taken over). Whatever cannot be set is left as a new file
// has it.
void takeOverAttributes(int source, const struct stat& old, int fd);

}  // namespace zellwerk
