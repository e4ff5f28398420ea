// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_signals.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zellwerk {

namespace {

// The handler may run on any thread, and reads only what is complete: the name is written first,
// then the flag. Lock-free atomics are safe in a signal handler.
char g_temporaryName[NAME_MAX + 1];
std::atomic<int> g_temporaryFolder{-1};
std::atomic<bool> g_holdsName{false};
// Whether ending signals wait, and the one that came while they did.
std::atomic<bool> g_deferring{false};
std::atomic<int> g_pendingSignal{0};

void removeTemporaryFileAndEnd(int signal)
{
    if (g_holdsName.load())
        ::unlinkat(g_temporaryFolder.load(), g_temporaryName, 0);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onEndingSignal(int signal)
{
    if (g_deferring.load()) {
        g_pendingSignal.store(signal);
        if (g_deferring.load())
            return;
        // The deferral ended meanwhile and may not have seen the signal: whoever takes it acts.
        signal = g_pendingSignal.exchange(0);
        if (signal == 0)
            return;
    }
    removeTemporaryFileAndEnd(signal);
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
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        for (const int other : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

void registerTemporaryFile(int folderFd, const char* name)
{
    unregisterTemporaryFile();
    std::strncpy(g_temporaryName, name, NAME_MAX);
    g_temporaryName[NAME_MAX] = '\0';
    g_temporaryFolder.store(folderFd);
    g_holdsName.store(true);
}

void unregisterTemporaryFile() { g_holdsName.store(false); }

EndingSignalsDeferred::EndingSignalsDeferred() { g_deferring.store(true); }

EndingSignalsDeferred::~EndingSignalsDeferred()
{
    g_deferring.store(false);
    if (const int signal = g_pendingSignal.exchange(0); signal != 0)
        removeTemporaryFileAndEnd(signal);
}

}  // namespace zellwerk
