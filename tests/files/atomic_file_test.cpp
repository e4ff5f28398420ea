// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"
#include "temp_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "case_names.h"
#include "save_signals.h"

namespace zellwerk {
namespace {

using test::PrintTo;
using test::readFile;
using test::writeFile;

// Runs replaceFileAtomically on paths in a temporary folder and checks both its result and what is
// left on disk: content, mode bits, link, FIFO and the names in the folder. The signal tests work
// in a forked child, since the signal is meant to end that process. The child installs the save's
// signal handling, then raises the signal, and the parent judges it by its wait status. Each child
// leaves through _exit if it gets that far, so it does not run on into the rest of the test
// program.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    // The mask 07777 drops the file type and keeps the permission bits with set-user-ID,
    // set-group-ID and sticky. A failed stat gives 0, which matches none of the modes tested here.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class AtomicFileTest : public testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, CreatesAndReplacesAndLeavesNothingElse)
{
    EXPECT_EQ(replaceFileAtomically(path("f"), "new"), AtomicWriteResult::Written);
    EXPECT_EQ(readFile(path("f")), "new");
    EXPECT_EQ(replaceFileAtomically(path("f"), "newer"), AtomicWriteResult::Written);
    EXPECT_EQ(readFile(path("f")), "newer");
    // Hidden is needed to see a leftover, as the temporary names start with a dot.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f"});
}

TEST_F(AtomicFileTest, KeepsTheModeBitsExactly)
{
    // As root, Qt alone would turn 0641 into 0741 (it copies what the current user may do).
    for (const mode_t mode : {mode_t(0600), mode_t(0641), mode_t(0644), mode_t(0755)}) {
        // Every mode in the list lets the owner write, so the file left by one round can be filled
        // again in the next.
        writeFile(path("f"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path("f")).constData(), mode), 0);
        EXPECT_EQ(replaceFileAtomically(path("f"), "new"), AtomicWriteResult::Written);
        EXPECT_EQ(modeOf(path("f")), mode) << std::oct << mode;
    }
}

TEST_F(AtomicFileTest, WritesThroughASymbolicLink)
{
    writeFile(path("target"), "old");
    // The link's text is relative and so counts from the link's folder, not from the working
    // directory of the test.
    ASSERT_EQ(::symlink("target", QFile::encodeName(path("link")).constData()), 0);
    EXPECT_EQ(replaceFileAtomically(path("link"), "new"), AtomicWriteResult::Written);
    // Renaming a new file over the link itself would leave a regular file here and the old content
    // in the target.
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(readFile(path("target")), "new");
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldFileWhole)
{
    writeFile(path("plain"), "old");
    // A path under a regular file and a directory at the path fail even for root.
    EXPECT_NE(replaceFileAtomically(path("plain") + "/f", "new"), AtomicWriteResult::Written);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    EXPECT_NE(replaceFileAtomically(path("folder"), "new"), AtomicWriteResult::Written);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(readFile(path("plain")), "old");
}

TEST_F(AtomicFileTest, AFifoWithoutReaderIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0666), 0);
    // A blocking open for writing would wait for a reader that does not come and hang the test;
    // the call has to return with CannotOpen instead.
    EXPECT_EQ(replaceFileAtomically(path("fifo"), "new"), AtomicWriteResult::CannotOpen);
    EXPECT_EQ(QFileInfo(path("fifo")).isFile(), false);
}

TEST_F(AtomicFileTest, ASocketIsWrittenToAsAStream)
{
    const QByteArray name = QFile::encodeName(path("socket"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Once the socket listens, a connection completes without accept, so this one thread can save
    // first and accept afterwards; the three bytes wait in the socket's buffer.
    ASSERT_EQ(::listen(listener, 1), 0);
    EXPECT_EQ(replaceFileAtomically(path("socket"), "new"), AtomicWriteResult::Written);
    const int connection = ::accept(listener, nullptr, nullptr);
    char received[8] = {};
    EXPECT_EQ(::read(connection, received, sizeof received), 3);
    EXPECT_STREQ(received, "new");
    ::close(connection);
    ::close(listener);
}

// A save makes its temporary file under a fresh name and removes nothing it has not made: not a
// user's file of the same shape, not a leftover of a save in another process (whose process id
// may mean nothing here, in another PID namespace).
TEST_F(AtomicFileTest, LeavesOtherFilesOfTheTemporaryNameShapeAlone)
{
    // The child has ended and been waited for, so its id belongs to a process that is gone.
    const pid_t ended = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    const QStringList others = {QStringLiteral(".f.zellwerk-%1-AbC123").arg(ended),
                                QStringLiteral(".f.zellwerk-%1-AbC123").arg(::getpid()),
                                QStringLiteral(".f.zellwerk-1-AbC123")};
    for (const QString& name : others)
        writeFile(path(name.toUtf8().constData()), "kept");
    writeFile(path("f"), "old");
    EXPECT_EQ(replaceFileAtomically(path("f"), "new"), AtomicWriteResult::Written);
    EXPECT_EQ(replaceFileAtomically(path("g"), "new"), AtomicWriteResult::Written);
    QStringList expected = others + QStringList{QStringLiteral("f"), QStringLiteral("g")};
    expected.sort();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : others)
        EXPECT_EQ(readFile(path(name.toUtf8().constData())), "kept") << name.toStdString();
}

struct EndingSignalCase {
    const char* name;
    int signal;
};

// Takes the folder from AtomicFileTest and only the parameter from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class EndingSignalTest : public AtomicFileTest,
                         public ::testing::WithParamInterface<EndingSignalCase> {};

TEST_P(EndingSignalTest, RemovesTheTemporaryFileAndEndsByTheSignal)
{
    const char name[] = ".f.zellwerk-1-AbC123";
    const QByteArray temporary = QFile::encodeName(path(name));
    const pid_t child = ::fork();
    if (child == 0) {
        installSaveSignalHandling();
        const int folder =
            ::open(QFile::encodeName(m_dir.path()).constData(), O_PATH | O_DIRECTORY);
        ::close(::openat(folder, name, O_WRONLY | O_CREAT, 0600));
        registerTemporaryFile(folder, name);
        ::raise(GetParam().signal);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The process must die of the signal itself, not exit with a status; if raise returned, the
    // child would reach _exit(0) and fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal)
        << "status " << status;
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(temporary)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest,
                         ::testing::Values(EndingSignalCase{"interrupt", SIGINT},
                                           EndingSignalCase{"terminate", SIGTERM},
                                           EndingSignalCase{"hang_up", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A signal that comes while a step must not be cut short takes effect at the step's end.
TEST_F(AtomicFileTest, AnEndingSignalWaitsForTheEndOfADeferral)
{
    const QByteArray reached = QFile::encodeName(path("reached"));
    const pid_t child = ::fork();
    if (child == 0) {
        installSaveSignalHandling();
        {
            // SIGTERM is raised inside this scope but must take effect only when deferred is
            // destroyed, so the file after it still gets made.
            const EndingSignalsDeferred deferred;
            ::raise(SIGTERM);
            ::close(::open(reached.constData(), O_WRONLY | O_CREAT, 0600));
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(reached))) << "the signal did not wait";
}

TEST(SaveSignalsTest, ASignalIgnoredAtStartStaysIgnoredAndSIGXFSZIsIgnored)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);
        // Set to the default first, so that the ignoring seen below comes from
        // installSaveSignalHandling and not from the parent process.
        std::signal(SIGXFSZ, SIG_DFL);
        installSaveSignalHandling();
        ::raise(SIGHUP);
        ::raise(SIGXFSZ);
        ::_exit(7);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 7 is reached only if both raises returned; by default either signal would have ended
    // the child.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
}

}  // namespace
}  // namespace zellwerk
