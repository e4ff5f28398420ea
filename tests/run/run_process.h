// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program as a child process with given standard input and collects what it writes.

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace zellwerk::test {

struct ProcessInput {
    std::string bytes;       // written to standard input through a pipe
    std::string file;        // instead, standard input read from this file
    bool keepOpen = false;   // leave the pipe open after the bytes, until the child has ended
    std::string outputFile;  // standard output goes to this file instead of being collected
    std::optional<long> fileSizeLimit;  // RLIMIT_FSIZE in bytes
    std::optional<long> memoryLimit;    // RLIMIT_AS in bytes
    std::optional<std::pair<uid_t, gid_t>>
        user;                          // the child runs as this user (the parent is root)
    std::optional<long> processLimit;  // RLIMIT_NPROC, set after the change of user so it binds
    std::optional<std::chrono::microseconds> terminateAfter;  // then sent SIGTERM
    std::string errorFile;  // standard error goes to this file instead of being collected
    std::vector<std::pair<std::string, std::string>>
        environment;  // set in the child, name and value
    // Descriptors of the caller given to the child: each pair is the child's number and the
    // caller's open descriptor (as a shell's 3>>log gives the program descriptor 3).
    std::vector<std::pair<int, int>> descriptors;
};

struct ProcessResult {
    int exitCode = -1;  // -1 when ended by a signal
    int signal = 0;
    bool timedOut = false;  // killed after the guard time, a hang
    std::string out;
    std::string err;
    long maxResidentKiB = 0;  // the child's peak resident memory
};

// program is argument 0. The child is killed when it has not ended after 60 seconds. It starts
// with SIGXFSZ at its default action, as a program started from a shell does.
ProcessResult runProcess(const std::vector<std::string>& arguments, const ProcessInput& input = {});

}  // namespace zellwerk::test
