// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zellwerk::test {

namespace {

constexpr auto kGuardTime = std::chrono::seconds(60);

// Setting fd to -1 makes a second call harmless, and poll() skips entries with a negative
// descriptor, so the loop in runProcess needs no separate flags.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Runs in the forked child and never returns. Failures leave through _exit, which skips the exit
// handlers and stream buffers copied from the test process: 126 when the set-up fails, 127 when
// the program cannot be executed.
[[noreturn]] void execChild(const std::vector<std::string>& arguments, const ProcessInput& input,
                            int stdinFd, int stdoutFd, int stderrFd)
{
    if (!input.file.empty())
        stdinFd = ::open(input.file.c_str(), O_RDONLY);
    if (!input.outputFile.empty())
        stdoutFd = ::open(input.outputFile.c_str(), O_WRONLY);
    if (!input.errorFile.empty())
        stderrFd = ::open(input.errorFile.c_str(), O_WRONLY);
    if (stdinFd < 0 || stdoutFd < 0 || stderrFd < 0 || ::dup2(stdinFd, 0) < 0 ||
        ::dup2(stdoutFd, 1) < 0 || ::dup2(stderrFd, 2) < 0)
        ::_exit(126);
    // dup2 onto the same number does nothing and would leave close-on-exec set, so in that case
    // the flag is cleared directly.
    for (const auto& [number, open] : input.descriptors)
        if (number == open ? ::fcntl(open, F_SETFD, 0) != 0 : ::dup2(open, number) < 0)
            ::_exit(126);
    std::signal(SIGXFSZ, SIG_DFL);
    const auto limit = [](int resource, const std::optional<long>& amount) {
        if (!amount)
            return;
        const rlimit value{rlim_t(*amount), rlim_t(*amount)};
        if (::setrlimit(resource, &value) != 0)
            ::_exit(126);
    };
    limit(RLIMIT_FSIZE, input.fileSizeLimit);
    limit(RLIMIT_AS, input.memoryLimit);
    // The user is changed last: once setuid has given up root, the groups could no longer be set.
    if (input.user && (::setgroups(0, nullptr) != 0 || ::setgid(input.user->second) != 0 ||
                       ::setuid(input.user->first) != 0))
        ::_exit(126);
    limit(RLIMIT_NPROC, input.processLimit);
    for (const auto& [name, value] : input.environment)
        if (::setenv(name.c_str(), value.c_str(), 1) != 0)
            ::_exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Appends what fd has to text; false at its end.
bool drain(int fd, std::string& text)
{
    // An interrupted read returns true, so the caller keeps the descriptor and tries again after
    // the next poll.
    char buffer[65536];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0)
        text.append(buffer, static_cast<std::size_t>(count));
    return count > 0 || (count < 0 && errno == EINTR);
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessInput& input)
{
    // Writing to a child that has closed its input then fails with EPIPE, where the signal would
    // end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    // Close-on-exec keeps the child from holding the write end of its own input, which would stop
    // it from ever seeing the end. If a pipe cannot be made, the default result with exit code -1
    // is returned.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0)
        execChild(arguments, input, in[0], out[1], err[1]);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);

    ProcessResult result;
    std::size_t written = 0;
    if (!input.file.empty())
        closeFd(in[1]);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + kGuardTime;
    bool terminated = false;
    // Input is written and both outputs are read in one loop, so neither side can block on a full
    // pipe. It ends when both outputs are closed, or at the deadline.
    while (out[0] >= 0 || err[0] >= 0) {
        if (input.terminateAfter && !terminated &&
            std::chrono::steady_clock::now() >= start + *input.terminateAfter)
            terminated = ::kill(pid, SIGTERM) == 0;
        if (in[1] >= 0 && written == input.bytes.size() && !input.keepOpen)
            closeFd(in[1]);
        const bool writing = in[1] >= 0 && written < input.bytes.size();
        pollfd fds[] = {
            {out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {writing ? in[1] : -1, POLLOUT, 0}};
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        // While a SIGTERM is due, the wait is 1 ms so that it is sent close to its time; otherwise
        // 100 ms is enough to notice the deadline.
        const int wait = input.terminateAfter && !terminated ? 1 : 100;
        if (::poll(fds, 3, wait) < 0 && errno != EINTR)
            break;
        // After a hang-up the pipe may still hold data, so it is closed only when drain finds its
        // end.
        if (out[0] >= 0 && (fds[0].revents & (POLLIN | POLLHUP)) && !drain(out[0], result.out))
            closeFd(out[0]);
        if (err[0] >= 0 && (fds[1].revents & (POLLIN | POLLHUP)) && !drain(err[0], result.err))
            closeFd(err[0]);
        if (writing && (fds[2].revents & (POLLOUT | POLLERR))) {
            const ssize_t count =
                ::write(in[1], input.bytes.data() + written, input.bytes.size() - written);
            if (count > 0)
                written += static_cast<std::size_t>(count);
            else if (errno != EAGAIN && errno != EINTR)
                closeFd(in[1]);  // the child closed its end
        }
    }
    closeFd(in[1]);
    closeFd(out[0]);
    closeFd(err[0]);

    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.maxResidentKiB = usage.ru_maxrss;
    return result;
}

}  // namespace zellwerk::test
