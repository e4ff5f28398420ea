// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder, removed with everything inside when it goes; path() is empty when no folder
// could be made. temp_files.h gives it Qt paths.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zellwerk::test {

class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/zellwerk-test-XXXXXX";
        if (::mkdtemp(name))
            m_path = name;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace zellwerk::test
