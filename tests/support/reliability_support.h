#pragma once
// Test support for the reliability tests: a scratch folder that an unprivileged child can reach,
// raw bytes in and out, a forked child held back the ways real users meet (a file size limit,
// no root), with a deadline and its peak memory growth, and the seed corpus of the fuzz targets.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_window.h"
#include "recording_sink.h"
#include "temp_files.h"

namespace zellwerk::reliability {

// The reliability tests' names for the helpers every test folder shares.
using CommandWindow = test::CommandWindow;
using RecordingSink = test::RecordingSink;
using ScratchFolder = testfiles::TempFolder;

// Replaces the file's content; throws when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// The bytes of the regular file at path; nothing when none is there or it cannot be read.
std::optional<QByteArray> readFile(const QString& path);

struct ChildOptions {
    std::optional<std::int64_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes; SIGXFSZ is ignored
    bool unprivileged = false;                  // as the user nobody, so permission bits hold
    std::chrono::milliseconds deadline{30000};  // killed with SIGKILL when it runs longer
};

struct ChildOutcome {
    bool started = false;     // forked and held back as asked
    bool finished = false;    // exited by itself before the deadline
    int exitCode = -1;        // when finished
    int signal = 0;           // the signal that ended it, if one did
    std::int64_t peakGrowthBytes = 0;  // peak resident memory of the body above the child's start
    std::string report;       // what a checking body found wrong; empty when all was well
};

// Runs body in a forked child and returns what became of it; the body's result (0 to 255) is the
// exit code. The child ends with _exit, so no exit handler of the test process runs twice.
ChildOutcome runInChild(const ChildOptions& options, const std::function<int()>& body);
// The same for a body that checks something in the child and describes what it found wrong.
ChildOutcome runCheckInChild(const ChildOptions& options, const std::function<std::string()>& check);

// Starts body in a forked child and kills it with SIGKILL after `delay`, waiting for it to end.
// Returns false when the child could not be started.
bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay);

// What a file holds after saves killed at random moments.
struct KillOutcome {
    bool allStarted = true;
    int keptOld = 0;
    int madeNew = 0;
    int torn = 0;            // neither the whole old nor the whole new content
    std::string firstTorn;   // which kill left the first such file, and its size
};

// Writes old to path, then runs save in a child killed after a random delay of up to 1.5 times
// saveTime (so the kills fall before, during and after a save), `kills` times with a fixed seed.
KillOutcome killDuringSaves(const QString& path, const QByteArray& old, const QByteArray& fresh,
                            std::chrono::microseconds saveTime, int kills,
                            const std::function<void()>& save);

// Hostile inputs for the bad-input tables: each makes its input in a scratch folder and returns
// the path to hand to the program; they throw when they cannot.
using MakeInput = std::function<QString(const ScratchFolder&)>;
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
    QString savePath;    // where the save is asked to write
    QString keptPath;    // the file that must keep its bytes
    QByteArray keptBytes;
    ChildOptions child;  // how the child that saves is held back
};

// Makes the fault in folder around a file called name that holds old; throws when it cannot.
WriteFaultSetup prepareWriteFault(WriteFault fault, const ScratchFolder& folder, const QString& name,
                                  const QByteArray& old);

// The seed corpus of one fuzz target: the paths of the files in fuzz/corpus/<target>/, sorted.
std::vector<std::string> corpusFiles(const std::string& target);
// A test name part made of the file name: letters, digits and underscores.
std::string corpusCaseName(const std::string& path);

}  // namespace zellwerk::reliability
