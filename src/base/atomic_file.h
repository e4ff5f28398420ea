#pragma once
// Replacing a file all or nothing: the new content goes to a temporary file beside it, which is
// renamed over the old one only when all of it is written. A failure leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace zellwerk {

enum class AtomicWriteResult {
    Written,
    CannotOpen,    // the temporary file could not be made (missing or unwritable folder, ...)
    WriteFailed,   // not all bytes were written (full disk, file size limit)
    CommitFailed,  // the rename over the old file failed
};

// Follows a symbolic link and replaces its target; an existing file keeps its mode bits exactly.
AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace zellwerk
