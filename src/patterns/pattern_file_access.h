// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every pattern format shares on disk: the guarded opening of a file to read (only a regular
// file up to kMaxPatternFileBytes, refused by its status before it is opened, so neither a FIFO
// nor a device is ever read), the reasons a reading stops, and the Japanese sentences for them and
// for the results of an atomic save (atomic_file.h), in one place.

#include <cstdint>

#include <QString>

#include "atomic_file.h"

namespace zellwerk {

// Pattern files larger than this are refused without being read; a stream is cut off at this many
// bytes, so an endless pipe cannot keep a reader busy forever. Twice the size of a file saved from
// the largest board that fits the window's 16-bit pixel extent (about 16380 cells per side at one
// byte per cell).
inline constexpr std::int64_t kMaxPatternFileBytes = std::int64_t{512} * 1024 * 1024;

enum class LifeReadError {
    None,
    NotFound,             // no file at the path
    NotRegularFile,       // a directory, FIFO, device or socket
    TooLarge,             // over kMaxPatternFileBytes
    Unreadable,           // cannot be opened for reading, or a read failed
    Empty,                // no line at all (.life)
    NoSideLine,           // only the header line (.life)
    UnpackedTooLarge,     // a gzip-compressed file unpacks to more than kMaxPatternFileBytes
    CompressedTruncated,  // a gzip-compressed file ends before its compressed data does
    CompressedDamaged,    // a gzip-compressed file holds data that does not unpack
};
// A Japanese sentence for the user; empty for None.
QString lifeReadErrorMessage(LifeReadError error);

// openPatternFile: a regular file of at most kMaxPatternFileBytes; on success fd is the open
// descriptor, which the caller closes. checkStandardInput: standard input may be read unless it
// is a directory or a larger regular file (a pipe or terminal is cut off at kMaxPatternFileBytes
// by the reader).
LifeReadError openPatternFile(const char* name, int& fd);
LifeReadError checkStandardInput();

// A Japanese sentence for a file name that does not survive the system code page (bytes that are
// not UTF-8), which would silently name a different file.
QString unusableNameMessage();

// A Japanese sentence for the result of a save; empty for Written. A failed write or rename says
// that the old file is as it was when there was one (originalExisted: something stood at the path
// before the save).
QString writeResultMessage(AtomicWriteResult result, bool originalExisted = true);

}  // namespace zellwerk
