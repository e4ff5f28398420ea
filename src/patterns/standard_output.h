// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing to standard output without losing a failure: every byte or a false result.

#include <cstddef>
#include <string>

namespace zellwerk {

// Writes all of data to standard output; false on any failure (a closed pipe, a full disk).
// SIGPIPE must be ignored so that a closed pipe is reported here instead of ending the process.
bool writeStandardOutput(const char* data, std::size_t size);

// The descriptor N when path names one of this process's open descriptors: /dev/fd/N,
// /proc/self/fd/N, /proc/thread-self/fd/N, or a symbolic link to one (/dev/stdout, /dev/stderr);
// else -1. Output to such a path goes to the descriptor as it stands (at the end of a file opened
// for appending, at the descriptor's offset otherwise), instead of replacing the file it was
// opened on, or making one named after what the link shows ("deleted.txt (deleted)").
int descriptorNamedBy(const std::string& path);

// The descriptor of standard output or standard error when path names the same file, else -1.
// Output to the file standard output was opened on then goes where standard output stands, before
// what follows it there, instead of replacing that file.
int standardStreamAt(const std::string& path);

}  // namespace zellwerk
