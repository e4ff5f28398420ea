// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole files as bytes: the tests' inputs written and what the program wrote read back.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zellwerk::test {

// The bytes of the regular file at path; nothing when none is there or it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& path);
// Replaces the file's content; throws when it cannot.
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zellwerk::test
