// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support for the reliability tests: saves killed at random moments, hostile inputs, the ways
// a save fails for real users, and the seed corpus of the fuzz targets.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_files.h"

namespace zellwerk::test {

// What a file holds after saves killed at random moments.
struct KillOutcome {
    bool allStarted = true;
    int keptOld = 0;
    int madeNew = 0;
    int torn = 0;           // neither the whole old nor the whole new content
    std::string firstTorn;  // which kill left the first such file, and its size
};

// Writes old to path, then runs save in a child killed after a random delay of up to 1.5 times
// saveTime (so the kills fall before, during and after a save), `kills` times with a fixed seed.
KillOutcome killDuringSaves(const QString& path, const QByteArray& old, const QByteArray& fresh,
                            std::chrono::microseconds saveTime, int kills,
                            const std::function<void()>& save);
// Fails the test unless every kill left the whole old or the whole new file, both occurred, and
// folder holds nothing but name and at most its temporary file; records the counts.
void expectWholeOldOrNew(const TempFolder& folder, const QString& name, const KillOutcome& outcome);

// Hostile inputs for the bad-input tables: each makes its input in a scratch folder and returns
// the path to hand to the program; they throw when they cannot.
using MakeInput = std::function<QString(const TempFolder&)>;
MakeInput fileInput(const QString& name, const QByteArray& bytes);
// head, then count copies of fill, then tail: made only when the case runs, so a table of cases
// does not hold large files.
MakeInput largeFileInput(const QString& name, const QByteArray& head, char fill, qsizetype count,
                         const QByteArray& tail);
MakeInput sparseFileInput(const QString& name, std::int64_t size);  // a hole, read as NUL bytes
MakeInput fifoInput(const QString& name);
MakeInput directoryInput(const QString& name);
MakeInput pathInput(const QString& path);  // something that is already there, such as /dev/zero
// The kind and size of what is at path ("nothing" when nothing is), to see it was left alone.
std::string kindAndSize(const QString& path);

// The ways a save fails for real users that a test can bring about as root.
enum class WriteFault {
    FileSizeLimit,         // a full disk: files may grow to 16 bytes (RLIMIT_FSIZE)
    FolderNotWritable,     // the file may be written, its folder not (as nobody)
    FileReadOnly,          // the folder may be written, the file not (as nobody)
    DirectoryAtPath,       // a folder stands where the file should be
    PathUnderRegularFile,  // the path goes through a regular file
};

struct WriteFaultSetup {
    QString savePath;  // where the save is asked to write
    QString keptPath;  // the file that must keep its bytes
    QByteArray keptBytes;
    ChildOptions child;  // how the child that saves is held back
};

// Makes the fault in folder around a file called name that holds old; throws when it cannot.
WriteFaultSetup prepareWriteFault(WriteFault fault, const TempFolder& folder, const QString& name,
                                  const QByteArray& old);

// The seed corpus of one fuzz target: the paths of the files in fuzz/corpus/<target>/, sorted.
std::vector<std::string> corpusFiles(const std::string& target);
// A test name part made of the file name: letters, digits and underscores.
std::string corpusCaseName(const std::string& path);

}  // namespace zellwerk::test
