#pragma once
// Writing to standard output without losing a failure: every byte or a false result.

#include <cstddef>

namespace zellwerk {

// Writes all of data to standard output; false on any failure (a closed pipe, a full disk).
// SIGPIPE must be ignored so that a closed pipe is reported here instead of ending the process.
bool writeStandardOutput(const char* data, std::size_t size);

}  // namespace zellwerk
