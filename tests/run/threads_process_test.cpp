// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run when the system starts fewer threads than --threads asks for: it runs on those that
// started, says so on standard error, and writes the board one thread writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "file_bytes.h"
#include "run_files.h"
#include "run_process.h"

namespace zellwerk {
namespace {

using test::kProgram;
using test::ProcessInput;
using test::ProcessResult;

const std::string kGlider = test::fixture("glider.life");

// Eight generations of the glider, from standard input to standard output, on `threads` threads.
ProcessResult runGlider(int threads, ProcessInput input)
{
    input.bytes = test::readBytes(kGlider).value();
    return test::runProcess(
        {kProgram, "--threads", std::to_string(threads), "--generations", "8", "-", "-"}, input);
}

// Checks a run that was asked for `asked` threads and started fewer: exit 0, the board one thread
// writes, and on standard error a line naming both numbers before the summary. Gives the number of
// threads the line says run, 0 when there is no such line.
int threadsRunning(const ProcessResult& result, int asked)
{
    const ProcessResult alone = runGlider(1, {});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, alone.out);
    const std::string& summary = alone.err;
    if (!result.err.ends_with(summary)) {
        ADD_FAILURE() << "standard error: " << result.err;
        return 0;
    }
    const std::string notice = result.err.substr(0, result.err.size() - summary.size());
    const std::regex expected("zellwerk-run: スレッドを " + std::to_string(asked) +
                              " 本は起動できなかったため、([0-9]+) 本で世代を進めます。\n");
    std::smatch match;
    if (!std::regex_match(notice, match, expected)) {
        ADD_FAILURE() << "standard error: " << result.err;
        return 0;
    }
    return std::stoi(match[1].str());
}

// Root is not bound by a limit on processes; nobody is, and with a limit of one process no thread
// can start, whatever else nobody runs at the time.
TEST(RunThreads, AProcessLimitLeavesTheCallingThreadAlone)
{
    ProcessInput input;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            GTEST_SKIP() << "needs the user nobody";
        input.user = {{nobody->pw_uid, nobody->pw_gid}};
    }
    input.processLimit = 1;
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer looks for leaks at exit from a thread of its own, which the limit refuses.
    const char* options = std::getenv("ASAN_OPTIONS");
    input.environment.emplace_back("ASAN_OPTIONS",
                                   std::string(options ? options : "") + ":detect_leaks=0");
#endif
    const ProcessResult result = runGlider(8, input);
    if (result.exitCode == 127)
        GTEST_SKIP() << "nobody may not run " << kProgram;
    EXPECT_EQ(threadsRunning(result, 8), 1);
}

// Room for the program and the stacks of a few threads (8 MiB each), not of 1023.
TEST(RunThreads, TooLittleAddressSpaceLeavesTheThreadsThatStarted)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under an address space limit";
#endif
    ProcessInput input;
    input.memoryLimit = 200L * 1024 * 1024;
    const int running = threadsRunning(runGlider(1024, input), 1024);
    EXPECT_GE(running, 1);
    EXPECT_LT(running, 1024);
}

}  // namespace
}  // namespace zellwerk
