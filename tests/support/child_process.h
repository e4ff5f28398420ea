// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A forked child for what the test process itself must not do: held back the ways real users meet
// (a file size limit, no root), with a deadline, its peak memory growth, and a kill at a chosen
// moment.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zellwerk::test {

struct ChildOptions {
    std::optional<std::int64_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes; SIGXFSZ is ignored
    bool unprivileged = false;                  // as the user nobody, so permission bits hold
    std::chrono::milliseconds deadline{30000};  // killed with SIGKILL when it runs longer
};

// A child as the user nobody, and one whose files may grow to `bytes` at most (a full disk).
inline ChildOptions unprivilegedChild()
{
    ChildOptions options;
    options.unprivileged = true;
    return options;
}
inline ChildOptions childWithFileSizeLimit(std::int64_t bytes)
{
    ChildOptions options;
    options.fileSizeLimit = bytes;
    return options;
}

struct ChildOutcome {
    bool started = false;              // forked and held back as asked
    bool finished = false;             // exited by itself before the deadline
    int exitCode = -1;                 // when finished
    int signal = 0;                    // the signal that ended it, if one did
    std::int64_t peakGrowthBytes = 0;  // peak resident memory of the body above the child's start
    std::string report;                // what a checking body found wrong; empty when all was well
};

// Holds back the calling process as options say, for a child made otherwise (a death test's);
// false when it cannot. The deadline is not enforced.
bool holdBack(const ChildOptions& options);

// Runs body in a forked child and returns what became of it; the body's result (0 to 255) is the
// exit code. The child ends with _exit, so no exit handler of the test process runs twice.
ChildOutcome runInChild(const ChildOptions& options, const std::function<int()>& body);
// The same for a body that checks something in the child and describes what it found wrong.
ChildOutcome runCheckInChild(const ChildOptions& options,
                             const std::function<std::string()>& check);

// Starts body in a forked child and kills it with SIGKILL after `delay`, waiting for it to end.
// Returns false when the child could not be started.
bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay);

}  // namespace zellwerk::test
