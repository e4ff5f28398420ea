// SPDX-License-Identifier: GPL-3.0-or-later
#include "reliability_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk::test {

// Gives the reliability tests saves killed part way, disk faults for a save to meet, and inputs
// for bad-input cases. killDuringSaves counts what each kill left in a KillOutcome, which
// expectWholeOldOrNew then judges. prepareWriteFault runs no save itself; it returns the path to
// save to, the file that must survive and the limits for the child. The input functions return
// closures, so nothing is made on disk until one is called with a folder.
KillOutcome killDuringSaves(const QString& path, const QByteArray& old, const QByteArray& fresh,
                            std::chrono::microseconds saveTime, int kills,
                            const std::function<void()>& save)
{
    std::mt19937 random(20261222);
    // Multiplying before dividing loses little to rounding: 1001 microseconds give a longest delay
    // of 1501. saveTime must not be negative, or the range would be upside down.
    std::uniform_int_distribution<std::int64_t> delay(0, saveTime.count() * 3 / 2);
    KillOutcome outcome;
    for (int kill = 0; kill < kills; ++kill) {
        // Starts each kill from the old content; otherwise a new file left by one kill would be
        // counted again for the next.
        writeFile(path, old);
        // runAndKill stands left of && so that it still runs after an earlier child failed to
        // start.
        outcome.allStarted =
            runAndKill(save, std::chrono::microseconds(delay(random))) && outcome.allStarted;
        const auto bytes = readFile(path);
        // An unreadable or missing file is an empty optional, equal to neither content, so it
        // counts as torn. If old and fresh were equal, madeNew would stay 0.
        if (bytes == old) {
            ++outcome.keptOld;
        } else if (bytes == fresh) {
            ++outcome.madeNew;
        } else if (outcome.torn++ == 0) {
            // The condition counts each torn file, but only the first is described; a size of -1
            // means nothing could be read.
            outcome.firstTorn = "kill " + std::to_string(kill) + " left " +
                                std::to_string(bytes ? bytes->size() : -1) + " bytes";
        }
    }
    return outcome;
}

void expectWholeOldOrNew(const TempFolder& folder, const QString& name, const KillOutcome& outcome)
{
    ASSERT_TRUE(outcome.allStarted);
    EXPECT_EQ(outcome.torn, 0) << outcome.firstTorn;
    // Both outcomes occur, or the kills did not fall in the middle of the saves.
    EXPECT_GT(outcome.keptOld, 0);
    EXPECT_GT(outcome.madeNew, 0);
    ::testing::Test::RecordProperty("kept_old", outcome.keptOld);
    ::testing::Test::RecordProperty("made_new", outcome.madeNew);
    ::testing::Test::RecordProperty("left_over_temporary_files", int(folder.entries().size()) - 1);
    // The file is written unnamed, so a kill while it is written leaves nothing; only a kill in
    // the instant between its naming and its rename leaves it under its temporary name.
    for (const QString& entry : folder.entries())
        EXPECT_TRUE(entry == name ||
                    entry.startsWith(QStringLiteral(".") + name + QStringLiteral(".zellwerk-")))
            << entry.toStdString();
}

namespace {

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

constexpr QFileDevice::Permissions kReadable =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kWritable =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions kPassable =
    QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}  // namespace

// The order matters: folders first, then the kept file inside them, then that file's own mode.
WriteFaultSetup prepareWriteFault(WriteFault fault, const TempFolder& folder, const QString& name,
                                  const QByteArray& old)
{
    WriteFaultSetup setup;
    setup.keptBytes = old;
    switch (fault) {
    case WriteFault::FileSizeLimit:
        setup.savePath = setup.keptPath = folder.path(name);
        setup.child.fileSizeLimit = 16;
        break;
    case WriteFault::FolderNotWritable:
        // Mode 0755: the owner can still put the file in, while others can enter and list the
        // folder but not create or rename anything there.
        makeFolder(folder.path(QStringLiteral("locked")),
                   kReadable | kPassable | QFileDevice::WriteOwner);
        setup.savePath = setup.keptPath = folder.path(QStringLiteral("locked/") + name);
        setup.child.unprivileged = true;
        break;
    case WriteFault::FileReadOnly:
        // Mode 0777, so the file's own mode is the obstacle, not the folder.
        makeFolder(folder.path(QStringLiteral("open")), kReadable | kWritable | kPassable);
        setup.savePath = setup.keptPath = folder.path(QStringLiteral("open/") + name);
        setup.child.unprivileged = true;
        break;
    case WriteFault::DirectoryAtPath:
        makeFolder(folder.path(name), kReadable | kWritable | kPassable);
        setup.savePath = folder.path(name);
        // The kept file lies inside the folder at savePath, so it would be lost if a save replaced
        // that folder.
        setup.keptPath = folder.path(name + QStringLiteral("/inside"));
        break;
    case WriteFault::PathUnderRegularFile:
        setup.keptPath = folder.path(QStringLiteral("plain"));
        setup.savePath = setup.keptPath + QStringLiteral("/") + name;
        break;
    }
    writeFile(setup.keptPath, old);
    if (fault == WriteFault::FolderNotWritable)
        setPermissions(setup.keptPath, kReadable | kWritable);
    // Comes after the write, since mode 0444 would also shut out writeFile when the test does not
    // run as root.
    if (fault == WriteFault::FileReadOnly)
        setPermissions(setup.keptPath, kReadable);
    return setup;
}

MakeInput fileInput(const QString& name, const QByteArray& bytes)
{
    return [name, bytes](const TempFolder& folder) {
        writeFile(folder.path(name), bytes);
        return folder.path(name);
    };
}

MakeInput largeFileInput(const QString& name, const QByteArray& head, char fill, qsizetype count,
                         const QByteArray& tail)
{
    return [=](const TempFolder& folder) {
        return fileInput(name, head + QByteArray(count, fill) + tail)(folder);
    };
}

MakeInput sparseFileInput(const QString& name, std::int64_t size)
{
    return [name, size](const TempFolder& folder) {
        writeFile(folder.path(name), QByteArray());
        // Lengthens the empty file without writing data, so a huge size need not fill the disk. A
        // negative size fails and throws.
        if (::truncate(QFile::encodeName(folder.path(name)).constData(), size) != 0)
            throw std::runtime_error("cannot make a sparse file");
        return folder.path(name);
    };
}

MakeInput fifoInput(const QString& name)
{
    return [name](const TempFolder& folder) {
        if (::mkfifo(QFile::encodeName(folder.path(name)).constData(), 0666) != 0)
            throw std::runtime_error("cannot make a FIFO");
        return folder.path(name);
    };
}

MakeInput directoryInput(const QString& name)
{
    return [name](const TempFolder& folder) {
        makeFolder(folder.path(name), kReadable | kWritable | kPassable);
        return folder.path(name);
    };
}

MakeInput pathInput(const QString& path)
{
    return [path](const TempFolder&) { return path; };
}

// Follows links and drops the permission bits, so a changed mode goes unseen. On Linux a regular
// file of 5 bytes gives "mode 32768, 5 bytes".
std::string kindAndSize(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return "nothing";
    return "mode " + std::to_string(status.st_mode & S_IFMT) + ", " +
           std::to_string(status.st_size) + " bytes";
}

std::vector<std::string> corpusFiles(const std::string& target)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZELLWERK_FUZZ_CORPUS_DIR) / target))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    // directory_iterator promises no order; sorting keeps the cases in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string corpusCaseName(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    // The cast is needed because a plain char may be negative, which isalnum does not accept.
    // "a-b.bin" becomes "a_b_bin"; names that differ only in punctuation become the same.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace zellwerk::test
