// SPDX-License-Identifier: GPL-3.0-or-later
// A store that cannot finish returns 0 and leaves the old file, or its absence, exactly as it was,
// with no temporary file left beside it and the pending deletions still pending.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "properties.h"
#include "properties_test_access.h"
#include "qt_printers.h"
#include "child_process.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::ChildOptions;
using test::childWithFileSizeLimit;
using test::runInChild;
using test::unprivilegedChild;

// These sets give the group and others the same rights as the owner, so the outcome does not
// depend on which of the three the child's user falls under.
constexpr auto kAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
// On a folder this allows listing and entering it, but not creating, renaming or removing anything
// inside.
constexpr auto kReadAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto kReadWrite =
    kReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
// Store has to read the old lines to merge them, so a file that can only be written must make it
// fail.
constexpr auto kWriteOnly =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The bytes after "# " are not valid UTF-8, so decoding and encoding this line again would change
// it and the comparison would notice.
const QByteArray kOldContent = "# \x90\xDD\x92\xE8\r\nA=1\r\nB=2\r\n";

// An object whose store would rewrite A, remove B and append a long C.
Properties pendingChanges()
{
    Properties p;
    p.setProperty("A", "2");
    // B must be held first, because deleting a key that is not in the table leaves nothing
    // pending.
    p.setProperty("B", "0");
    p.deleteProperty("B");
    // The long value makes the new content clearly larger than the size limit used below: merged
    // into the old file it comes to 115 bytes.
    p.setProperty("C", QString(100, u'c'));
    return p;
}

class PropertiesStoreFailure : public ::testing::Test {
protected:
    // The files under test live in a subfolder, so its permissions can be taken away without
    // touching the temporary folder itself, and a listing of it shows any leftover file.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("cfg"));
        QFile::setPermissions(m_folder.path("cfg"), kAll);
    }
    QString path() const { return m_folder.path("cfg/Config.ini"); }
    void writeOld(QFileDevice::Permissions permissions = kReadWrite) const
    {
        m_folder.write("cfg/Config.ini", kOldContent);
        // The permissions come last, since some of the sets passed in would forbid writing the
        // content.
        QFile::setPermissions(path(), permissions);
    }
    void expectOldKept() const
    {
        EXPECT_EQ(m_folder.read("cfg/Config.ini"), kOldContent);
        EXPECT_EQ(m_folder.entries("cfg"), QStringList{"Config.ini"});
    }
    // Runs store in a child held back as asked: its result, or 10 when the pending deletion was lost.
    int storeInChild(const ChildOptions& child, const QString& iniFormat = QString()) const
    {
        return runInChild(child,
                          [&] {
                              // The object is built inside the child, because its list of
                              // deletions has to be checked there after the store.
                              Properties p = pendingChanges();
                              const int result = p.store(path(), "#", iniFormat);
                              // 10 cannot be mistaken for a result of store, so one exit code
                              // carries both answers. A store that succeeds and removes B's line
                              // clears the list and therefore also gives 10.
                              return PropertiesTestAccess::deletedKeys(p) == QStringList{"B"}
                                         ? result
                                         : 10;
                          })
            .exitCode;
    }

    test::TempFolder m_folder;
};

TEST_F(PropertiesStoreFailure, WritableFileInWritableFolderIsStored)
{
    // The control for the cases below: the child itself can store.
    writeOld();
    QFile::setPermissions(m_folder.path("cfg"), kAll);
    ASSERT_EQ(storeInChild(unprivilegedChild()), 10);  // stored, and B's line removed
    EXPECT_EQ(m_folder.read("cfg/Config.ini"),
              "# \x90\xDD\x92\xE8\r\nA=2\r\nC=" + QByteArray(100, 'c'));
}

// The folder is writable, so renaming a new file over the old one would work in spite of the
// file's mode. Store must respect the file's own permission and refuse.
TEST_F(PropertiesStoreFailure, ReadOnlyFile)
{
    writeOld(kReadOnly);
    EXPECT_EQ(storeInChild(unprivilegedChild()), 0);
    expectOldKept();
}

TEST_F(PropertiesStoreFailure, FileWithoutReadPermission)
{
    writeOld(kWriteOnly);
    EXPECT_EQ(storeInChild(unprivilegedChild()), 0);
    // The parent needs the read permission back before it can compare the content.
    QFile::setPermissions(path(), kReadWrite);
    expectOldKept();
}

TEST_F(PropertiesStoreFailure, ReadOnlyFolder)
{
    writeOld();
    // Only after the old file exists may the folder lose its write permission. The file itself
    // stays writable, yet store must fail and not fall back to writing in place.
    QFile::setPermissions(m_folder.path("cfg"), kReadAndEnter);
    EXPECT_EQ(storeInChild(unprivilegedChild()), 0);
    expectOldKept();
}

TEST_F(PropertiesStoreFailure, ReadOnlyFolderWithoutFile)
{
    QFile::setPermissions(m_folder.path("cfg"), kReadAndEnter);
    EXPECT_EQ(storeInChild(unprivilegedChild(), "[Main]"), 0);
    EXPECT_EQ(m_folder.entries("cfg"), QStringList());
}

TEST_F(PropertiesStoreFailure, FullDisk)
{
    writeOld();
    // The merged content of 115 bytes does not fit under the limit, so the write breaks off while
    // the old file must still be whole.
    EXPECT_EQ(storeInChild(childWithFileSizeLimit(16)), 0);
    expectOldKept();
}

TEST_F(PropertiesStoreFailure, FullDiskWithoutFile)
{
    // With no old file to keep, a failed write must not leave a partial new one either.
    EXPECT_EQ(storeInChild(childWithFileSizeLimit(16), "[Main]"), 0);
    EXPECT_EQ(m_folder.entries("cfg"), QStringList());
}

TEST_F(PropertiesStoreFailure, NoRegularFileAtThePath)
{
    m_folder.write("plain", "x");
    // The directory at the path has a child, so the check at the end also shows that it was
    // neither emptied nor replaced.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("cfg/Config.ini/inside"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder.path("fifo")).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"directory", path()},
        {"fifo", m_folder.path("fifo")},
        {"under a regular file", m_folder.path("plain/Config.ini")},
        {"empty path", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object, so a deletion lost in one cannot hide in the next.
        Properties p = pendingChanges();
        EXPECT_EQ(p.store(c.path, "#", "[Main]"), 0);
        EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList{"B"});
    }
    EXPECT_EQ(m_folder.read("plain"), "x");
    EXPECT_EQ(m_folder.entries(), (QStringList{"cfg", "fifo", "plain"}));
    EXPECT_EQ(m_folder.entries("cfg/Config.ini"), QStringList{"inside"});
}

TEST_F(PropertiesStoreFailure, UpdateReportsFailure)
{
    writeOld();
    Properties p;
    ASSERT_EQ(p.load(path(), "#"), 1);
    p.setProperty("A", QString(100, u'a'));
    // The object is loaded and changed in the parent, and the child only runs update with the path
    // and mark kept by load. The exit code is the result of update, so 0 is the expected failure.
    EXPECT_EQ(runInChild(childWithFileSizeLimit(16), [&] { return p.update(); }).exitCode, 0);
    expectOldKept();
}

}  // namespace
}  // namespace zellwerk
