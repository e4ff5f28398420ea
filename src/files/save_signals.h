// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signals during a save. A signal that ends the program (SIGINT, SIGTERM, SIGHUP) first removes
// the named temporary file of the save in progress, then ends the program as it would have; while
// a save is at a step that must not be cut short, the signal waits for the step's end. SIGXFSZ is
// ignored, so a write over the file size limit fails (EFBIG) and is reported like a full disk.

namespace zellwerk {

// Called once by each program at its start. A signal that was ignored when the program started
// (nohup) stays ignored.
void installSaveSignalHandling();

// The named temporary file of the save in progress, a name in the folder open as folderFd (which
// stays open while it is registered); one at a time. Only a file the save has made itself is
// registered, so that a signal never removes another's file.
void registerTemporaryFile(int folderFd, const char* name);
void unregisterTemporaryFile();

// While one lives, an ending signal waits and takes effect when it is destroyed: a file made and
// registered, a name given and renamed over the old file, an in-place rewrite are never cut short
// by one. One at a time.
class EndingSignalsDeferred {
public:
    EndingSignalsDeferred();
    ~EndingSignalsDeferred();
    EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
    EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;
};

}  // namespace zellwerk
