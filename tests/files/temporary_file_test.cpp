// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary file of a save: unnamed while it is written where the file system allows, so an
// interrupted save leaves nothing, else named and removed by the signal handlers; and made,
// named and renamed in the folder it was opened in, wherever that folder moves meanwhile.

#include "atomic_file.h"
#include "temp_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "case_names.h"
#include "save_signals.h"

namespace zellwerk {
namespace {

using test::PrintTo;
using test::readFile;
using test::writeFile;

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// From here on, this process's file system has no unnamed files: openat with O_TMPFILE (which
// open also calls) fails with EOPNOTSUPP, as on a file system without them.
bool withoutUnnamedFiles()
{
    // clang-format off
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // clang-format on
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

struct InterruptedCase {
    const char* name;
    bool unnamedFiles;        // whether the file system has them
    int signal;               // that ends the save in the middle of its content
    int entriesWhileWriting;  // what the folder shows meanwhile: the old file, and a named one
};

class InterruptedSave : public ::testing::TestWithParam<InterruptedCase> {};

TEST_P(InterruptedSave, LeavesOnlyTheOldFile)
{
    const InterruptedCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    writeFile(file, "old");
    int writing[2];
    ASSERT_EQ(::pipe(writing), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        installSaveSignalHandling();
        if (!c.unnamedFiles && !withoutUnnamedFiles())
            ::_exit(2);
        replaceFileAtomically(file, [&](const PutBytes& put) {
            put("new");
            ::write(writing[1], "w", 1);
            ::pause();
            put("er");
        });
        ::_exit(1);
    }
    ::close(writing[1]);
    char byte = 0;
    ASSERT_EQ(::read(writing[0], &byte, 1), 1) << "the save did not get to its content";
    ::close(writing[0]);
    const QStringList meanwhile = entries(dir.path());
    ::kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_EQ(meanwhile.size(), c.entriesWhileWriting) << meanwhile.join(' ').toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("f")});
    EXPECT_EQ(readFile(file), "old");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Saves, InterruptedSave,
    ::testing::Values(InterruptedCase{"unnamed_file_killed", true, SIGKILL, 1},
                      InterruptedCase{"unnamed_file_terminated", true, SIGTERM, 1},
                      InterruptedCase{"named_file_terminated", false, SIGTERM, 2},
                      InterruptedCase{"named_file_hung_up", false, SIGHUP, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TemporaryFileFallback, ANamedFileIsRenamedOverTheOldOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    writeFile(file, "old");
    const pid_t child = ::fork();
    if (child == 0) {
        const bool saved = withoutUnnamedFiles() &&
                           replaceFileAtomically(file, "new") == AtomicWriteResult::Written;
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("f")});
}

// The folder is renamed while the content is written: the file is saved where the folder now is,
// and nothing is left there beside it.
TEST(TemporaryFileFolder, AFolderMovedDuringTheSaveGetsTheNewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("before")));
    const QString before = dir.filePath(QStringLiteral("before"));
    const QString after = dir.filePath(QStringLiteral("after"));
    writeFile(before + QStringLiteral("/f"), "old");
    const AtomicWriteResult result =
        replaceFileAtomically(before + QStringLiteral("/f"), [&](const PutBytes& put) {
            put("new");
            ASSERT_TRUE(QDir().rename(before, after));
            put("er");
        });
    EXPECT_EQ(result, AtomicWriteResult::Written);
    EXPECT_FALSE(QFileInfo::exists(before));
    EXPECT_EQ(entries(after), QStringList{QStringLiteral("f")});
    EXPECT_EQ(readFile(after + QStringLiteral("/f")), "newer");
}

}  // namespace
}  // namespace zellwerk
