/*
 * Checks that replacing a file's contents is all or nothing, on real files in a temporary
 * directory. Each test prepares files with plain writes, calls replaceFileAtomically, then
 * inspects the contents, mode bits, links and directory listing through separate helpers. The
 * fixture gives every test a fresh directory, so no test depends on another's files.
 */
#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zellwerk {
namespace {

// The marker text keeps a file that cannot be opened distinct from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed ASSERT here leaves only this helper; the calling test records the failure and goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mask keeps the set-id and sticky bits beside the permissions; 0 means that stat failed.
mode_t modeOf(const QString& path)
{
    struct stat status {};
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
    EXPECT_EQ(contents(path("f")), "new");
    EXPECT_EQ(replaceFileAtomically(path("f"), "newer"), AtomicWriteResult::Written);
    EXPECT_EQ(contents(path("f")), "newer");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f"});
}

TEST_F(AtomicFileTest, KeepsTheModeBitsExactly)
{
    // As root, Qt alone would turn 0641 into 0741 (it copies what the current user may do).
    for (const mode_t mode : {mode_t(0600), mode_t(0641), mode_t(0644), mode_t(0755)}) {
        write(path("f"), "old");
        // chmod sets the bits exactly, whereas the mode given to a new file is cut by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(path("f")).constData(), mode), 0);
        EXPECT_EQ(replaceFileAtomically(path("f"), "new"), AtomicWriteResult::Written);
        EXPECT_EQ(modeOf(path("f")), mode) << std::oct << mode;
    }
}

TEST_F(AtomicFileTest, WritesThroughASymbolicLink)
{
    write(path("target"), "old");
    // A relative target is resolved from the link's own directory, not from the working directory.
    ASSERT_EQ(::symlink("target", QFile::encodeName(path("link")).constData()), 0);
    EXPECT_EQ(replaceFileAtomically(path("link"), "new"), AtomicWriteResult::Written);
    // Renaming a new file onto the link's path would turn it into a regular file and leave the
    // target old.
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(contents(path("target")), "new");
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldFileWhole)
{
    write(path("plain"), "old");
    // A path under a regular file and a directory at the path fail even for root.
    EXPECT_NE(replaceFileAtomically(path("plain") + "/f", "new"), AtomicWriteResult::Written);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    EXPECT_NE(replaceFileAtomically(path("folder"), "new"), AtomicWriteResult::Written);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(contents(path("plain")), "old");
}

}  // namespace
}  // namespace zellwerk
