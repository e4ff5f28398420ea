#pragma once
// Signals during a save. A signal that ends the program (SIGINT, SIGTERM, SIGHUP) first removes
// the temporary file of the save in progress, then ends the program as it would have; SIGXFSZ is
// ignored, so a write over the file size limit fails (EFBIG) and is reported like a full disk.

namespace zellwerk {

// Called once by each program at its start. A signal that was ignored when the program started
// (nohup) stays ignored.
void installSaveSignalHandling();

// The temporary file of the save in progress, held where a signal handler can read it; one at a
// time. False when the path is too long to hold (the next save to its folder removes a leftover).
bool registerTemporaryFile(const char* path);
void unregisterTemporaryFile();

}  // namespace zellwerk
