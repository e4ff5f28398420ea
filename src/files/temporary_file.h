// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary file a save writes before it takes the old file's place, in the target's folder.
// Where the file system allows, it has no name while it is written (O_TMPFILE), so an interrupted
// save, even one killed by SIGKILL, leaves nothing; it gets a name only for the instant before it
// is renamed over the target. Elsewhere it is a named file, registered for the signal handlers,
// and removed on every failure. Everything is relative to the folder's descriptor, so a folder
// moved during the save takes the file with it and the rename happens where the folder now is.

#include <string>

#include "atomic_file.h"

namespace zellwerk {

class TemporaryFile {
public:
    // Opens a temporary file for the file called targetName in the folder open as folderFd, which
    // stays open while this lives.
    TemporaryFile(int folderFd, const std::string& targetName);
    // Closes the file and removes it if it still has a name.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The descriptor to write to; -1 when no temporary file could be made.
    int fd() const { return m_fd; }

    // Closes the file, which must be written completely, and renames it over the target: Written,
    // WriteFailed when the closing reports an error, CommitFailed when it could not be named or
    // renamed. On a failure nothing is left.
    AtomicWriteResult commit();

private:
    void openNamed();
    bool giveName();
    bool closeFile();

    int m_folderFd;
    std::string m_targetName;
    int m_fd = -1;
    std::string m_name;  // the file's name in the folder; empty while it has none
};

}  // namespace zellwerk
