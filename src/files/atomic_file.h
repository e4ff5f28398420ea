// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file all or nothing: the new content goes to a temporary file beside it (unnamed where
// the file system allows), which is renamed over the old one only when all of it is written. A
// failure leaves the old file as it was. The new file takes over the old one's owner, group,
// permissions, access control list and extended attributes. A file with more than one hard link
// is rewritten in place instead, once its new content is complete in memory, so that every name
// sees it. What is not a regular file is never renamed over: a stream (a character device, a
// FIFO, a socket) is written to as it is, and anything else is refused.

#include <cstddef>
#include <functional>
#include <string_view>

#include <QByteArray>
#include <QString>

namespace zellwerk {

enum class AtomicWriteResult {
    Written,
    CannotOpen,     // the temporary file or the stream could not be opened (missing folder, a
                    // directory at the path, ...)
    WriteFailed,    // not all bytes were written (full disk, file size limit, /dev/full)
    CommitFailed,   // the rename over the old file failed
    NotAFile,       // a block device: neither a regular file, a directory nor a stream
    LinkLoop,       // the symbolic links at the path lead round in a circle
    RewriteFailed,  // a file with hard links was being rewritten in place when a write failed: it
                    // may hold part of the new content
};

// How a FIFO is opened: a command-line program waits for its reader as a shell redirection
// does; the window does not hang on one, and is refused when no reader has it open.
enum class FifoReader { Wait, MustBeThere };

// Follows symbolic links and replaces the regular file they end at; an existing file keeps its
// mode bits exactly, its access control list and extended attributes, and its owner and group
// where the process may set them. A file with hard links is rewritten in place (see
// in_place_rewrite.h).
AtomicWriteResult replaceFileAtomically(const QString& path, const QByteArray& bytes,
                                        FifoReader fifoReader = FifoReader::MustBeThere);

// Takes the next piece of a file's content (the same type as the pattern writers' PutBytes).
using PutBytes = std::function<void(std::string_view piece)>;
// Makes a file's content by handing it to `put` piece by piece, in order.
using WriteContent = std::function<void(const PutBytes& put)>;

// The same, the content written as it is made, so that no more than a piece of it is held at once
// (a file with hard links excepted: its content is gathered in memory first). After a failed write
// the rest of the pieces are dropped.
AtomicWriteResult replaceFileAtomically(const QString& path, const WriteContent& content,
                                        FifoReader fifoReader = FifoReader::MustBeThere);

// Writes all of data to fd, again after an interrupted write; false on any failure (a closed
// pipe, a full disk). SIGPIPE must be ignored for a closed pipe to be reported here.
bool writeAllTo(int fd, const char* data, std::size_t size);

}  // namespace zellwerk
