// SPDX-License-Identifier: GPL-3.0-or-later
// The window program as a process: SIGXFSZ is ignored (a write over the file size limit is then
// a reported failure), and SIGINT, SIGTERM and SIGHUP are caught so that a save in progress can
// remove its temporary file; the program still ends by the signal.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

namespace zellwerk {
namespace {

namespace fs = std::filesystem;

// The signal mask on the line "name" of /proc/PID/status; 0 when it cannot be read.
std::uint64_t signalMask(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    return 0;
}

constexpr std::uint64_t bit(int signal) { return std::uint64_t{1} << (signal - 1); }

TEST(WindowSignalsTest, IgnoresSIGXFSZAndEndsByATerminationSignalItCatches)
{
    // A copy in a folder of its own, so that its Config.ini is its own.
    const test::TempDir folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string program = folder.file("zellwerk");
    fs::copy_file(ZELLWERK_PATH, program);

    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::uint64_t ending = bit(SIGINT) | bit(SIGTERM) | bit(SIGHUP);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((signalMask(child, "SigCgt") & ending) != ending &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(signalMask(child, "SigCgt") & ending, ending)
        << "SIGINT, SIGTERM and SIGHUP not caught";
    EXPECT_NE(signalMask(child, "SigIgn") & bit(SIGXFSZ), 0u) << "SIGXFSZ not ignored";

    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

}  // namespace
}  // namespace zellwerk
