// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zellwerk::test {

namespace {

// A line "Name:   123 kB" of /proc/self/status, in bytes; -1 when it is not there.
std::int64_t statusBytes(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    std::int64_t kilobytes = 0;
    std::string unit;
    // Each pass takes the first word of a line, colon included, so callers pass "VmHWM:" and not
    // "VmHWM". The rest of a line that does not match is skipped, or its values would be taken for
    // keys.
    while (status >> key) {
        if (key == name && status >> kilobytes >> unit)
            return kilobytes * 1024;
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// Resets the peak resident size to the present one, so that the peak shows the body alone.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // ends it silently, and the parent then finds too few bytes in the pipe.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return;
        bytes += written;
        size -= std::size_t(written);
    }
}

// The child's report on its pipe: "H" once it is held back, then at the end its peak memory
// growth, the length of the check's report and the report itself, cut to what the pipe holds at
// once (the parent reads it after the child has ended).
using ChildBody = std::function<int(std::string& report)>;
// With the H and two eight-byte numbers a child sends at most 1 + 8 + 8 + 4096 = 4113 bytes. More
// than the pipe holds would block the child, since nobody reads until it has ended, and it would
// be killed at the deadline.
constexpr std::size_t kLongestReport = 4096;

[[noreturn]] void runChildBody(int reportFd, const ChildOptions& options, const ChildBody& body)
{
    resetPeakMemory();
    // Taken just after the reset, this is the memory already resident at the start, which the
    // growth computed after the body leaves out.
    const std::int64_t start = statusBytes("VmHWM:");
    // A body may return 125 as well, so the missing H, not the exit code, tells the parent that
    // the child could not be held back.
    if (!holdBack(options))
        ::_exit(125);
    writeAll(reportFd, "H", 1);
    std::string report;
    const int result = body(report);
    const std::int64_t growth = std::max<std::int64_t>(0, statusBytes("VmHWM:") - start);
    report.resize(std::min(report.size(), kLongestReport));
    const std::uint64_t length = report.size();
    writeAll(reportFd, &growth, sizeof growth);
    writeAll(reportFd, &length, sizeof length);
    writeAll(reportFd, report.data(), report.size());
    ::_exit(result & 0xff);
}

// True only when all size bytes arrived. The end of the pipe before that counts as failure, which
// is how a child that died early shows.
bool readAll(int fd, void* data, std::size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

// Forks, waits for the child to end or the deadline to pass, and only then reads the pipe. When
// the pipe or the fork fails, the outcome keeps its defaults, with started false.
ChildOutcome runChild(const ChildOptions& options, const ChildBody& body)
{
    ChildOutcome outcome;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        runChildBody(pipeFds[1], options, body);
    }
    ::close(pipeFds[1]);

    const auto deadline = std::chrono::steady_clock::now() + options.deadline;
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG waitpid returns 0 while the child still runs, so the loop polls every 2 ms and
    // can stop at the deadline, which a blocking wait could not.
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Still 0 means the deadline passed: finished stays false, and the second waitpid collects the
    // killed child so that no zombie is left and status is set.
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    } else {
        outcome.finished = WIFEXITED(status);
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);

    char heldBack = 0;
    std::uint64_t length = 0;
    // The parent has closed its own write end by now; were it open, reading from a child that sent
    // nothing would wait forever instead of meeting the end of the pipe.
    outcome.started = readAll(pipeFds[0], &heldBack, 1) && heldBack == 'H';
    // Read in the order the child wrote. After a crash in the body only the H is there, so the
    // growth stays 0 and the report empty. The length is checked before it sizes the string.
    if (readAll(pipeFds[0], &outcome.peakGrowthBytes, sizeof outcome.peakGrowthBytes) &&
        readAll(pipeFds[0], &length, sizeof length) && length <= kLongestReport) {
        outcome.report.resize(length);
        readAll(pipeFds[0], outcome.report.data(), length);
    }
    ::close(pipeFds[0]);
    return outcome;
}

}  // namespace

bool holdBack(const ChildOptions& options)
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG, as an ordinary error the body
    // can handle; by default the signal would end the process.
    if (options.fileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);
        const auto limit = static_cast<rlim_t>(*options.fileSizeLimit);
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return false;
    }
    // The groups go first and the user last, because after setuid the process no longer has the
    // right to change its groups. A process that is not root stays the user it is.
    if (options.unprivileged && ::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            return false;
    }
    return true;
}

ChildOutcome runInChild(const ChildOptions& options, const std::function<int()>& body)
{
    return runChild(options, [&body](std::string&) { return body(); });
}

ChildOutcome runCheckInChild(const ChildOptions& options, const std::function<std::string()>& check)
{
    // The exit code follows from the report: 0 when it is empty, 1 when the check found something.
    return runChild(options, [&check](std::string& report) {
        report = check();
        return report.empty() ? 0 : 1;
    });
}

bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        body();
        ::_exit(0);
    }
    // The delay counts from the fork, so it includes the child's start. A child that has already
    // ended keeps its process id until waitpid, so the kill cannot hit another process.
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

}  // namespace zellwerk::test
