/*
 * Keeps one temporary path in a static buffer so that a signal handler can unlink it before the
 * signal ends the process. Registering copies the path and then raises a flag; unregistering
 * lowers the flag, and the handler reads the buffer only while it is raised.
 */
#include "save_signals.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace zellwerk {

namespace {

// The handler may only read what is complete: the path is written first, then the flag.
constexpr std::size_t kLongestPath = 4096;
char g_temporaryPath[kLongestPath + 1];
volatile std::sig_atomic_t g_holdsPath = 0;

void removeTemporaryFileAndEnd(int signal)
{
    if (g_holdsPath != 0)
        ::unlink(g_temporaryPath);
    // The signal is blocked while its handler runs, so the raised one is delivered on return and
    // ends the process with that signal's status.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void installSaveSignalHandling()
{
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeTemporaryFileAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

bool registerTemporaryFile(const char* path)
{
    // Lowered before the copy, so a signal arriving during it cannot unlink a half-written path.
    unregisterTemporaryFile();
    const std::size_t length = std::strlen(path);
    if (length > kLongestPath)
        return false;
    std::memcpy(g_temporaryPath, path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_holdsPath = 1;
    return true;
}

void unregisterTemporaryFile()
{
    g_holdsPath = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace zellwerk
