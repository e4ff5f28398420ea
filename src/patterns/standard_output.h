#pragma once
// Writing to standard output without losing a failure: every byte or a false result.

#include <cstddef>
#include <string>

namespace zellwerk {

// Writes all of data to standard output; false on any failure (a closed pipe, a full disk).
// SIGPIPE must be ignored so that a closed pipe is reported here instead of ending the process.
bool writeStandardOutput(const char* data, std::size_t size);

// The descriptor of standard output or standard error when path names the same file, else -1.
// Output to /dev/stdout then goes where standard output stands, before what follows it there,
// instead of replacing the file standard output was opened on.
int standardStreamAt(const std::string& path);

}  // namespace zellwerk
