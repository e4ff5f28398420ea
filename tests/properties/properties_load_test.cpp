// SPDX-License-Identifier: GPL-3.0-or-later
// load: reading a key=value file into the table.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "properties.h"
#include "properties_test_access.h"
#include "qt_printers.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::Entries;
using test::entriesOf;
using test::PrintTo;

// One row of the table below: bytes goes to disk unchanged, so a row can hold invalid UTF-8, a
// byte order mark or any kind of line end. header is the second argument of load, and entries is
// the whole table expected afterwards, in table order.
struct LoadCase {
    const char* name;
    QByteArray bytes;
    QString header;
    // Keys and values are expected with the spaces they have in the file, since load trims only to
    // compare keys: " Size = 60 " gives the key " Size " and the value " 60 ".
    Entries entries;
};

class PropertiesLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    test::TempFolder m_folder;
};

// The result is 1 for an empty file too, so it reports that the file was read, not that it held
// entries. In EveryKindOfLine the comment, the section, the blank line and "=5" give no entry,
// "Flag" becomes a key with an empty value, and "Size=70" is dropped because " Size " already
// holds the same trimmed key.
TEST_P(PropertiesLoad, ReadsEntriesFromFile)
{
    const LoadCase& c = GetParam();
    m_folder.write("Config.ini", c.bytes);
    Properties p;
    ASSERT_EQ(p.load(m_folder.path("Config.ini"), c.header), 1);
    EXPECT_EQ(entriesOf(p), c.entries);
    EXPECT_EQ(PropertiesTestAccess::sourcePath(p), m_folder.path("Config.ini"));
    // The stored mark is the first character of the header even when that header marks no comment:
    // "##" stores "#", although the line "#x=1" was read as an entry under it.
    EXPECT_EQ(PropertiesTestAccess::commentMark(p), c.header.left(1));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesLoad,
    ::testing::Values(
        LoadCase{"EveryKindOfLine",
                 "#x=1\r\n[S]\r\n\r\n=5\r\nFlag\r\n Size = 60 \r\nSize=70",
                 "#",
                 {{"Flag", ""}, {" Size ", " 60 "}}},
        LoadCase{"EmptyFile", "", "#", {}},
        LoadCase{"OnlyLineEnds", "\r\n\n\r\n", "#", {}},
        LoadCase{"NoFinalLineEnd", "A=1\r\nB=2", "#", {{"A", "1"}, {"B", "2"}}},
        LoadCase{"FinalCrLf", "A=1\r\nB=2\r\n", "#", {{"A", "1"}, {"B", "2"}}},
        LoadCase{"LoneLineFeeds", "A=1\nB=2\n", "#", {{"A", "1"}, {"B", "2"}}},
        LoadCase{"LoneCarriageReturns", "A=1\rB=2\r", "#", {{"A", "1"}, {"B", "2"}}},
        LoadCase{"FirstLineOfKeyWins", "A=1\r\n A =2\r\nA=3", "#", {{"A", "1"}}},
        LoadCase{"EmptyHeaderMarksNoComment", "#x=1", "", {{"#x", "1"}}},
        LoadCase{"LongHeaderMarksNoComment", "#x=1\r\n##=2", "##", {{"#x", "1"}, {"##", "2"}}},
        LoadCase{"IndentedComment", " \t#Size=10", "#", {}},
        LoadCase{"OtherCommentMark", ";a=1\r\n#b=2", ";", {{"#b", "2"}}},
        LoadCase{"HalfSectionsAreKeys", "[Name=x\r\nName=[x]\r\n[Main]", "#", {{"[Name", "x"}, {"Name", "[x]"}}},
        LoadCase{"SectionsCarryNoMeaning", "[A]\r\nk=1\r\n[B]\r\nk=2\r\nj=3", "#", {{"k", "1"}, {"j", "3"}}},
        LoadCase{"ByteOrderMarkBelongsToNoLine", "\xEF\xBB\xBFSize=30\r\n\xEF\xBB\xBFX=1", "#",
                 {{"Size", "30"}, {QChar(0xFEFF) + QString("X"), "1"}}},
        LoadCase{"Utf8Text", "名前=値", "#", {{QString::fromUtf16(u"名前"), QString::fromUtf16(u"値")}}},
        LoadCase{"InvalidBytesDecodeToReplacement", "K=\x82\xA0", "#",
                 {{"K", QString::fromUtf16(u"\uFFFD\uFFFD")}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class PropertiesLoadFile : public ::testing::Test {
protected:
    QString path(const QString& name = "Config.ini") const { return m_folder.path(name); }
    test::TempFolder m_folder;
};

// A key already held beats the file, so Size stays "60" and keeps index 0. A and B follow in file
// order, although the skipped Size line stands between them.
TEST_F(PropertiesLoadFile, KeepsHeldValuesAndAppendsNewKeys)
{
    m_folder.write("Config.ini", "A=1\r\nSize=70\r\nB=2");
    Properties p;
    p.setProperty("Size", "60");
    ASSERT_EQ(p.load(path(), "#"), 1);
    EXPECT_EQ(entriesOf(p), (Entries{{"Size", "60"}, {"A", "1"}, {"B", "2"}}));
}

TEST_F(PropertiesLoadFile, MissingFileGivesTwoAndChangesNothing)
{
    m_folder.write("first.ini", "A=1");
    Properties p;
    // This load plants a known path, mark and entry. The failing loads pass "#" instead of ";", so
    // storing either argument before the file is known to exist would show.
    ASSERT_EQ(p.load(path("first.ini"), ";"), 1);
    // Three ways to have no file: a name that is absent, a path that runs through a regular file
    // as if it were a folder, and an empty path.
    for (const QString& missing : {path("missing.ini"), path("first.ini/Config.ini"), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_EQ(p.load(missing, "#"), 2);
        EXPECT_EQ(PropertiesTestAccess::sourcePath(p), path("first.ini"));
        EXPECT_EQ(PropertiesTestAccess::commentMark(p), ";");
        EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}}));
    }
}

// Result 0 is kept apart from 2: something exists at the path but cannot be read as a file.
TEST_F(PropertiesLoadFile, SomethingUnreadableGivesZeroAndChangesNothing)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder.ini"));
    // Nothing ever writes to this fifo, so a plain blocking open for reading would wait forever;
    // the test also shows that load returns.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
    for (const QString name : {"folder.ini", "fifo.ini"}) {
        SCOPED_TRACE(name.toStdString());
        Properties p;
        EXPECT_EQ(p.load(path(name), "#"), 0);
        EXPECT_EQ(p.count(), 0);
        EXPECT_EQ(PropertiesTestAccess::sourcePath(p), "");
        EXPECT_EQ(PropertiesTestAccess::commentMark(p), "");
    }
}

TEST_F(PropertiesLoadFile, FileWithoutReadPermissionGivesZero)
{
    m_folder.write("Config.ini", "A=1");
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    // Root may read a file whatever its mode, so the check runs in an unprivileged child. Its exit
    // code is the only thing looked at here, so both conditions are folded into it: 0 means that
    // load gave 0 and the table stayed empty.
    const int result = test::runInChild(test::unprivilegedChild(), [&] {
                           Properties p;
                           return p.load(path(), "#") == 0 && p.count() == 0 ? 0 : 1;
                       }).exitCode;
    EXPECT_EQ(result, 0);
}

// The pending deletion of A neither hides the file's line nor is cancelled by it: A comes back
// with the file's "1" and stays on the list, so a later store still removes its line.
TEST_F(PropertiesLoadFile, DoesNotLookAtPendingDeletions)
{
    m_folder.write("Config.ini", "A=1\r\nB=2");
    Properties p;
    p.setProperty("A", "0");
    ASSERT_EQ(p.deleteProperty("A"), 1);
    ASSERT_EQ(p.load(path(), "#"), 1);
    EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList{"A"});
}

TEST_F(PropertiesLoadFile, LongLinesAndManyKeys)
{
    const QString longValue(200000, u'v');
    QByteArray bytes = "Long=" + longValue.toUtf8();
    for (int i = 0; i < 50000; ++i)
        bytes += "\r\nK" + QByteArray::number(i) + "=" + QByteArray::number(i);
    m_folder.write("Config.ini", bytes);
    Properties p;
    ASSERT_EQ(p.load(path(), "#"), 1);
    // Long plus K0 to K49999. The last key is checked as well, to show that reading went on to the
    // end.
    EXPECT_EQ(p.count(), 50001);
    EXPECT_EQ(p.getProperty("Long"), longValue);
    EXPECT_EQ(p.getProperty("K49999"), "49999");
}

TEST_F(PropertiesLoadFile, EventHookRunsOncePerLine)
{
    m_folder.write("Config.ini", "#c\r\nA=1\r\n\r\nB=2\r\n");
    Properties p;
    int calls = 0;
    p.setEventHook([&] { ++calls; });
    ASSERT_EQ(p.load(path(), "#"), 1);
    // The comment and the blank line count too. The final line end closes the fourth line and
    // starts no fifth.
    EXPECT_EQ(calls, 4);
}

TEST_F(PropertiesLoadFile, EventHookMayChangeTheObject)
{
    // A handler that runs between lines sees a consistent table and may change it.
    m_folder.write("Config.ini", "A=1\r\nB=2\r\nC=3");
    Properties p;
    p.setEventHook([&] {
        // The count is 1 again when B is the only entry, so the hook asks for A a second time. The
        // single "A" among the deleted keys shows that deleting a key not held records nothing.
        if (p.count() == 1)
            p.deleteProperty("A");
    });
    ASSERT_EQ(p.load(path(), "#"), 1);
    EXPECT_EQ(entriesOf(p), (Entries{{"B", "2"}, {"C", "3"}}));
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList{"A"});
}

}  // namespace
}  // namespace zellwerk
