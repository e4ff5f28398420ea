/*
 * Runs code in forked children, so that a crash, a hang, a resource limit or a kill does not take
 * the test program with it, and builds the files and folders such runs work on. A child is held
 * back first, then runs its body and sends its findings through a pipe, which the parent reads
 * once the child has ended. The write faults pair a prepared path with the options its child
 * needs, and a separate loop kills saves at random moments and sorts what each left on disk.
 */
#include "reliability_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zellwerk::reliability {

// The flush matters: QFile buffers what it is given, so a failed write might otherwise not show
// before the file is closed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    // The kind is checked before opening, because opening a FIFO for reading would wait for a
    // writer.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

namespace {

// A line "Name:   123 kB" of /proc/self/status, in bytes; -1 when it is not there.
std::int64_t statusBytes(const char* name)
{
    // The name is compared with the first word of each line, so it has to include the colon, as in
    // "VmHWM:".
    std::ifstream status("/proc/self/status");
    std::string key;
    std::int64_t kilobytes = 0;
    std::string unit;
    while (status >> key) {
        if (key == name && status >> kilobytes >> unit)
            return kilobytes * 1024;
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// Resets the peak resident size to the present one, so that the peak shows the body alone.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool holdBack(const ChildOptions& options)
{
    // With the signal ignored, a write past the limit fails with an error the body can handle. By
    // default the signal would end the child.
    if (options.fileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);
        const auto limit = static_cast<rlim_t>(*options.fileSizeLimit);
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
            return false;
    }
    // Without root there is nothing to give up. As root the order is fixed: groups, then group id,
    // then user id, since after setuid the process may no longer change its groups.
    if (options.unprivileged && ::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            return false;
    }
    return true;
}

// A write may take only part of the data, so the rest is sent in further rounds. On an error it
// gives up silently, and the parent notices the missing bytes.
void writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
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
// With the "H" and two eight-byte numbers, a child sends at most 4113 bytes.
constexpr std::size_t kLongestReport = 4096;

// The child leaves through _exit, so it neither runs the exit handlers nor flushes the stdio
// buffers it inherited from the test program.
[[noreturn]] void runChildBody(int reportFd, const ChildOptions& options, const ChildBody& body)
{
    resetPeakMemory();
    const std::int64_t start = statusBytes("VmHWM:");
    // No "H" has been sent yet, so the parent can tell this exit from a body that returns 125
    // itself.
    if (!holdBack(options))
        ::_exit(125);
    writeAll(reportFd, "H", 1);
    std::string report;
    // Only the low eight bits of the result reach the parent: 256 would arrive as 0.
    const int result = body(report);
    // If the peak cannot be read, both values are -1 and the growth is 0.
    const std::int64_t growth = std::max<std::int64_t>(0, statusBytes("VmHWM:") - start);
    report.resize(std::min(report.size(), kLongestReport));
    const std::uint64_t length = report.size();
    writeAll(reportFd, &growth, sizeof growth);
    writeAll(reportFd, &length, sizeof length);
    writeAll(reportFd, report.data(), report.size());
    ::_exit(result & 0xff);
}

// False when the pipe ends before size bytes have come, as it does when a child was killed early.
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
    // waitpid returns 0 while the child still runs, so this looks every 2 ms until it ends or the
    // deadline passes.
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A child past its deadline is killed and then reaped, which leaves SIGKILL as its signal and
    // does not set finished.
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
    // The parent has closed its own copy of the write end. With that open, a read from a silent
    // child would wait instead of reporting the end.
    outcome.started = readAll(pipeFds[0], &heldBack, 1) && heldBack == 'H';
    // The length is checked before the string is resized to it. If the child died before sending
    // its numbers, the report stays as it was.
    if (readAll(pipeFds[0], &outcome.peakGrowthBytes, sizeof outcome.peakGrowthBytes) &&
        readAll(pipeFds[0], &length, sizeof length) && length <= kLongestReport) {
        outcome.report.resize(length);
        readAll(pipeFds[0], outcome.report.data(), length);
    }
    ::close(pipeFds[0]);
    return outcome;
}

}  // namespace

ChildOutcome runInChild(const ChildOptions& options, const std::function<int()>& body)
{
    return runChild(options, [&body](std::string&) { return body(); });
}

// An empty text means the check passed and gives exit code 0. Any other text gives 1 and travels
// back as the report.
ChildOutcome runCheckInChild(const ChildOptions& options, const std::function<std::string()>& check)
{
    return runChild(options, [&check](std::string& report) {
        report = check();
        return report.empty() ? 0 : 1;
    });
}

// True means that the child was started, not that the kill came before the body had finished. A
// child that has already ended keeps its process id until waitpid, so the signal cannot reach
// another process.
bool runAndKill(const std::function<void()>& body, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        body();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

KillOutcome killDuringSaves(const QString& path, const QByteArray& old, const QByteArray& fresh,
                            std::chrono::microseconds saveTime, int kills,
                            const std::function<void()>& save)
{
    // The fixed seed gives the same series of delays on each run.
    std::mt19937 random(20261222);
    // The delays reach half as far again as the save takes: for 200 microseconds they run from 0
    // to 300, so kills can fall before, during and after it.
    std::uniform_int_distribution<std::int64_t> delay(0, saveTime.count() * 3 / 2);
    KillOutcome outcome;
    for (int kill = 0; kill < kills; ++kill) {
        writeFile(path, old);
        // runAndKill stands on the left of the && so that it still runs after an earlier start has
        // failed.
        outcome.allStarted =
            runAndKill(save, std::chrono::microseconds(delay(random))) && outcome.allStarted;
        const auto bytes = readFile(path);
        // A missing file equals neither content. It counts as torn and is reported with -1 bytes.
        if (bytes == old) {
            ++outcome.keptOld;
        } else if (bytes == fresh) {
            ++outcome.madeNew;
        } else if (outcome.torn++ == 0) {
            outcome.firstTorn = "kill " + std::to_string(kill) + " left " +
                                std::to_string(bytes ? bytes->size() : -1) + " bytes";
        }
    }
    return outcome;
}

namespace {

// The permissions are set separately because the umask would take bits away from those given at
// creation.
void makeFolder(const QString& path, QFileDevice::Permissions permissions)
{
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, permissions))
        throw std::runtime_error("cannot make the folder " + path.toStdString());
}

void setPermissions(const QString& path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        throw std::runtime_error("cannot set the permissions of " + path.toStdString());
}

constexpr QFileDevice::Permissions kReadable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kWritable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions kPassable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}  // namespace

// The file is prepared here without the limits, which apply only in a child run with setup.child.
// keptPath is the file whose old bytes must survive, and it differs from savePath where the target
// is a folder or lies below a file.
WriteFaultSetup prepareWriteFault(WriteFault fault, const ScratchFolder& folder, const QString& name,
                                  const QByteArray& old)
{
    WriteFaultSetup setup;
    setup.keptBytes = old;
    switch (fault) {
    case WriteFault::FileSizeLimit:
        setup.savePath = setup.keptPath = folder.path(name);
        // The limit is in bytes, so a save of 60 bytes gets no further than the first 16.
        setup.child.fileSizeLimit = 16;
        break;
    case WriteFault::FolderNotWritable:
        // Mode 0755: the owner can still place the file, while a child that has become "nobody"
        // can only read and enter the folder.
        makeFolder(folder.path(QStringLiteral("locked")), kReadable | kPassable | QFileDevice::WriteOwner);
        setup.savePath = setup.keptPath = folder.path(QStringLiteral("locked/") + name);
        setup.child.unprivileged = true;
        break;
    case WriteFault::FileReadOnly:
        // The folder is open to everyone and only the file is read-only, so replacing the file by
        // a rename remains possible where opening it for writing does not.
        makeFolder(folder.path(QStringLiteral("open")), kReadable | kWritable | kPassable);
        setup.savePath = setup.keptPath = folder.path(QStringLiteral("open/") + name);
        setup.child.unprivileged = true;
        break;
    case WriteFault::DirectoryAtPath:
        makeFolder(folder.path(name), kReadable | kWritable | kPassable);
        setup.savePath = folder.path(name);
        // The file inside keeps the folder from being empty, so the folder cannot simply be
        // removed to make way for a save.
        setup.keptPath = folder.path(name + QStringLiteral("/inside"));
        break;
    case WriteFault::PathUnderRegularFile:
        setup.keptPath = folder.path(QStringLiteral("plain"));
        setup.savePath = setup.keptPath + QStringLiteral("/") + name;
        break;
    }
    // The old bytes go in before the permissions are narrowed, since an ordinary user could not
    // open a read-only file for writing.
    writeFile(setup.keptPath, old);
    if (fault == WriteFault::FolderNotWritable)
        setPermissions(setup.keptPath, kReadable | kWritable);
    if (fault == WriteFault::FileReadOnly)
        setPermissions(setup.keptPath, kReadable);
    return setup;
}

// Name and bytes are captured by value, because the returned function may run long after this
// call.
MakeInput fileInput(const QString& name, const QByteArray& bytes)
{
    return [name, bytes](const ScratchFolder& folder) {
        writeFile(folder.path(name), bytes);
        return folder.path(name);
    };
}

MakeInput largeFileInput(const QString& name, const QByteArray& head, char fill, qsizetype count,
                         const QByteArray& tail)
{
    // The filling is built when the input is made, so a table of cases holds only head, tail and
    // count.
    return [=](const ScratchFolder& folder) { return fileInput(name, head + QByteArray(count, fill) + tail)(folder); };
}

MakeInput sparseFileInput(const QString& name, std::int64_t size)
{
    return [name, size](const ScratchFolder& folder) {
        writeFile(folder.path(name), QByteArray());
        // Extending an empty file this way gives it its full length without writing data, and it
        // reads as zeros.
        if (::truncate(QFile::encodeName(folder.path(name)).constData(), size) != 0)
            throw std::runtime_error("cannot make a sparse file");
        return folder.path(name);
    };
}

// Opening the FIFO for reading blocks until someone opens it for writing, so a reader needs a
// deadline.
MakeInput fifoInput(const QString& name)
{
    return [name](const ScratchFolder& folder) {
        if (::mkfifo(QFile::encodeName(folder.path(name)).constData(), 0666) != 0)
            throw std::runtime_error("cannot make a FIFO");
        return folder.path(name);
    };
}

MakeInput directoryInput(const QString& name)
{
    return [name](const ScratchFolder& folder) {
        makeFolder(folder.path(name), kReadable | kWritable | kPassable);
        return folder.path(name);
    };
}

MakeInput pathInput(const QString& path)
{
    return [path](const ScratchFolder&) { return path; };
}

// Only the type bits of the mode are shown, in decimal: a regular file of 60 bytes gives "mode
// 32768, 60 bytes". Links are followed.
std::string kindAndSize(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return "nothing";
    return "mode " + std::to_string(status.st_mode & S_IFMT) + ", " + std::to_string(status.st_size) + " bytes";
}

std::vector<std::string> corpusFiles(const std::string& target)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZELLWERK_FUZZ_CORPUS_DIR) / target))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    // A directory is listed in no particular order, so sorting keeps the order of the cases the
    // same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// GoogleTest takes only letters, digits and underscores in parameter names, so "a-b.txt" becomes
// "a_b_txt". Files that differ only in other characters would end up with the same name.
std::string corpusCaseName(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace zellwerk::reliability
