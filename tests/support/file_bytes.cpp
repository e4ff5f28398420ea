// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace zellwerk::test {

// Reads and writes whole files in binary mode, so that line endings and zero bytes pass through
// unchanged.
std::optional<std::string> readBytes(const std::filesystem::path& path)
{
    std::error_code error;
    // With the error code overload a failed lookup gives false instead of throwing; a directory is
    // turned away here too.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush brings out errors of bytes still buffered, which the stream's destructor would
    // swallow.
    if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zellwerk::test
