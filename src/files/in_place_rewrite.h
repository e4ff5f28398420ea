// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rewriting a file with more than one hard link where it stands, so that every name sees the new
// content (a replacement would give the saved name a new file and leave the others on the old).
// The new content is complete in memory before the first byte is written. The space it needs is
// reserved first, and the file size limit checked, so that a full disk or a limit leave the old
// file untouched; then it is written from the start, cut to its length and synced, with ending
// signals held until it is done. Only a failure while writing (an I/O error, SIGKILL) can leave
// the file part old, part new, and that is reported as such.

#include <string>
#include <string_view>

#include "atomic_file.h"

namespace zellwerk {

// Written; CannotOpen when the file cannot be opened for writing; WriteFailed when the old
// content was kept (no room, or nothing could be written); RewriteFailed when writing failed
// partway.
AtomicWriteResult rewriteInPlace(const std::string& path, std::string_view bytes);

}  // namespace zellwerk
