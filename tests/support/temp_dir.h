#pragma once
// A temporary folder for the tests without Qt, removed with everything inside when it goes; path()
// is empty when no folder could be made.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zellwerk::test {

class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/zellwerk-test-XXXXXX";
        if (::mkdtemp(name))
            m_path = name;
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace zellwerk::test
