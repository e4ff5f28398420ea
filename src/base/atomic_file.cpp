#include "atomic_file.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace zellwerk {

AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::stat(nativePath.constData(), &before) == 0;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return AtomicWriteResult::CannotOpen;
    // A small file stays in Qt's write buffer, and commit() does not see a failed flush of it (a
    // full disk): flush here, so a short write is seen before the old file is replaced.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return AtomicWriteResult::WriteFailed;
    }
    if (!file.commit())
        return AtomicWriteResult::CommitFailed;

    // QSaveFile copies the permissions as the current user sees them, so the owner's bits can
    // change (for root, any execute bit becomes the owner's). Put the old mode back exactly.
    constexpr mode_t kModeBits = 07777;
    struct stat after {};
    if (existed && ::stat(nativePath.constData(), &after) == 0 &&
        (after.st_mode & kModeBits) != (before.st_mode & kModeBits))
        ::chmod(nativePath.constData(), before.st_mode & kModeBits);
    return AtomicWriteResult::Written;
}

}  // namespace zellwerk
