// SPDX-License-Identifier: GPL-3.0-or-later
// store and update: merging the table into a file, checked on the raw bytes written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

#include "case_names.h"
#include "properties.h"
#include "properties_test_access.h"
#include "qt_printers.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::Entries;
using test::PrintTo;

// Shift_JIS for "設定ファイル" (settings file): not valid UTF-8.
const QByteArray kShiftJisComment = "# \x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B";

// One row: before is the file on disk, entries and deleted build the table, and after is the exact
// content expected. Store joins lines with CRLF and puts none after the last, so after has no
// final line end even where before has one.
struct StoreCase {
    const char* name;
    std::optional<QByteArray> before;  // nothing: no file at the path
    // Set in this order, which is also the order in which entries without a line of their own are
    // appended.
    Entries entries;
    QStringList deleted;  // keys deleted after the entries were set
    QByteArray after;
    // Most rows use "#" and no template, so these defaults let a row name them only when it
    // differs. The template is used only when there is no file at the path.
    QString header = "#";
    QString iniFormat = QString();
};

class PropertiesStore : public ::testing::TestWithParam<StoreCase> {
protected:
    test::TempFolder m_folder;
};

// MergeKeepsForeignLines shows the whole path: "Size = 40" becomes "Size=60" in its place, "Foo=1"
// and "Wait=200" have no entry and stay, and AreaSize finds no line and is appended at the end.
TEST_P(PropertiesStore, MergesTableIntoFile)
{
    const StoreCase& c = GetParam();
    // No value leaves the path without a file, while an empty value writes an empty file. Store
    // treats the two differently, since only the first may start from the template.
    if (c.before)
        m_folder.write("Config.ini", *c.before);
    Properties p;
    for (const auto& [key, value] : c.entries)
        p.setProperty(key, value);
    // Deleting takes the key out of the table and puts it on the pending list, so each key named
    // here must also be in entries or the assertion stops the test.
    for (const QString& key : c.deleted)
        ASSERT_EQ(p.deleteProperty(key), 1);
    ASSERT_EQ(p.store(m_folder.path("Config.ini"), c.header, c.iniFormat), 1);
    // Lines that begin or end with a bracket are never matched: "Name=[x]" stays and "Name=y" is
    // appended, and "[Name=x" survives its own deletion. Comment lines are left alone in the same
    // way, so "#Size=10" does not take the entry Size.
    EXPECT_EQ(m_folder.read("Config.ini"), c.after);
    EXPECT_EQ(m_folder.entries(), QStringList{"Config.ini"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesStore,
    ::testing::Values(
        StoreCase{"NewFile", std::nullopt, {{"Size", "60"}, {"Wait", "500"}}, {}, "Size=60\r\nWait=500"},
        StoreCase{"NewFileFromIniFormat", std::nullopt, {{"Size", "60"}, {"Wait", "500"}}, {},
                  "[Main]\r\nSize=60\r\nWait=500", "#", "[Main]"},
        StoreCase{"NewFileFromIniFormatWithKeys", std::nullopt, {{"Size", "60"}}, {},
                  "# made\r\nSize=60\r\nX=1", "#", "# made\r\nSize=1\nX=1\r\n"},
        StoreCase{"NewFileNoEntries", std::nullopt, {}, {}, ""},
        StoreCase{"EmptyFileTakesEveryEntry", "", {{"B", "1"}, {"A", "2"}}, {}, "B=1\r\nA=2"},
        StoreCase{"EmptyFileKeepsPendingDeletionsOut", "", {{"A", "1"}, {"B", "2"}}, {"A"}, "B=2"},
        StoreCase{"MergeKeepsForeignLines",
                  "#c\r\n[S]\r\nSize = 40\r\nFoo=1\r\nWait=200",
                  {{"Size", "60"}, {"AreaSize", "8"}},
                  {},
                  "#c\r\n[S]\r\nSize=60\r\nFoo=1\r\nWait=200\r\nAreaSize=8"},
        StoreCase{"OnlyFirstLineOfKeyRewritten", "A=1\r\nA=2", {{"A", "5"}}, {}, "A=5\r\nA=2"},
        StoreCase{"RewriteUsesStoredKeyAndValue", "\tSize\t= 40", {{" Size ", " 60 "}}, {}, " Size = 60 "},
        StoreCase{"OnlyLineDeleted", "A=1", {{"A", "1"}}, {"A"}, ""},
        StoreCase{"OnlyLineDeletedEntriesAppended", "A=1", {{"A", "1"}, {"B", "2"}}, {"A"}, "B=2"},
        StoreCase{"DeletionRemovesLastLineOfKey", "A=1\r\nB=2\r\nA=3\r\nC=4", {{"A", "1"}}, {"A"},
                  "A=1\r\nB=2\r\nC=4"},
        StoreCase{"EmptyHeaderRewritesHashKey", "#x=1\r\n#y", {{"#x", "2"}}, {}, "#x=2\r\n#y", ""},
        StoreCase{"CommentNotRewritten", "#Size=10", {{"Size", "60"}}, {}, "#Size=10\r\nSize=60"},
        StoreCase{"IndentedCommentNotRewritten", "  #Size=10", {{"Size", "60"}}, {}, "  #Size=10\r\nSize=60"},
        StoreCase{"LongHeaderMarksNoComment", "#Size=10", {{"#Size", "60"}}, {}, "#Size=60", "##"},
        StoreCase{"LineEndingInBracketNeverRewritten", "Name=[x]", {{"Name", "y"}}, {}, "Name=[x]\r\nName=y"},
        StoreCase{"LineBeginningWithBracketNeverRemoved", "[Name=x\r\n[Name=y", {{"[Name", "1"}}, {"[Name"},
                  "[Name=x\r\n[Name=y"},
        StoreCase{"EqualsFirstLineLeftAlone", "=5\r\n=", {{"A", "1"}}, {}, "=5\r\n=\r\nA=1"},
        StoreCase{"BlankLinesKept", "\r\n \t\r\nA=1\r\n", {{"A", "2"}}, {}, "\r\n \t\r\nA=2"},
        StoreCase{"FinalCrLfDropped", "A=1\r\nB=2\r\n", {{"B", "3"}}, {}, "A=1\r\nB=3"},
        StoreCase{"LoneLineFeedsBecomeCrLf", "A=1\nB=2\n#c\n", {{"B", "3"}}, {}, "A=1\r\nB=3\r\n#c"},
        StoreCase{"ShiftJisCommentKeptByteForByte", kShiftJisComment + "\r\nSize=40\r\n" + kShiftJisComment,
                  {{"Size", "60"}}, {}, kShiftJisComment + "\r\nSize=60\r\n" + kShiftJisComment},
        StoreCase{"InvalidForeignLineKept", "Foo=\x82\xA0\xFF\r\nSize=\x82\xA0", {{"Size", "60"}}, {},
                  "Foo=\x82\xA0\xFF\r\nSize=60"},
        StoreCase{"LoneCarriageReturnsBecomeCrLf", "a\rb\r\nA=1\r", {{"B", "2"}}, {}, "a\r\nb\r\nA=1\r\nB=2"},
        StoreCase{"ByteOrderMarkKept", "\xEF\xBB\xBFSize=30\r\nA=1", {{"Size", "60"}}, {},
                  "\xEF\xBB\xBFSize=60\r\nA=1"},
        StoreCase{"ByteOrderMarkGoesWithLastLine", "\xEF\xBB\xBF" "A=1", {{"A", "1"}}, {"A"}, ""},
        StoreCase{"Utf8TextWritten", "# 設定", {{QString::fromUtf16(u"名前"), QString::fromUtf16(u"値")}}, {},
                  "# 設定\r\n名前=値"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class PropertiesStoreFile : public ::testing::Test {
protected:
    QString path(const QString& name = "Config.ini") const { return m_folder.path(name); }
    test::TempFolder m_folder;
};

// Storing straight after a load is not quite neutral. "Flag" comes back as "Flag=", because an
// entry is written as key, equals sign and value, and "Size=70" stays because the single Size
// entry is spent on the first matching line.
TEST_F(PropertiesStoreFile, LoadedLinesStoredBack)
{
    const QByteArray before = "#x=1\r\n[S]\r\n\r\n=5\r\nFlag\r\n Size = 60 \r\nSize=70";
    m_folder.write("Config.ini", before);
    Properties p;
    ASSERT_EQ(p.load(path(), "#"), 1);
    ASSERT_EQ(p.store(path(), "#"), 1);
    EXPECT_EQ(m_folder.read("Config.ini"),
              "#x=1\r\n[S]\r\n\r\n=5\r\nFlag=\r\n Size = 60 \r\nSize=70");
}

// Load takes the first line of a key but a deletion removes the last one. So "A=3" goes, "A=1"
// stays, and a new load finds A again with the value "1".
TEST_F(PropertiesStoreFile, UpdateAfterDeleteRemovesLastLineOfKey)
{
    m_folder.write("Config.ini", "A=1\r\nB=2\r\nA=3");
    Properties p;
    ASSERT_EQ(p.load(path(), "#"), 1);
    ASSERT_EQ(p.deleteProperty("A"), 1);
    ASSERT_EQ(p.update(), 1);
    EXPECT_EQ(m_folder.read("Config.ini"), "A=1\r\nB=2");
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());

    Properties again;
    ASSERT_EQ(again.load(path(), "#"), 1);
    EXPECT_EQ(again.getProperty("A"), "1");
}

// A deletion is used up only when it removes a line. first.ini has no A, so the key stays pending
// and then takes "A=1" out of second.ini. The table is empty by then, so "B=2" is left as it is.
TEST_F(PropertiesStoreFile, DeletionFoundNowhereStaysPendingForAnotherFile)
{
    m_folder.write("first.ini", "B=1");
    m_folder.write("second.ini", "A=1\r\nB=2");
    Properties p;
    p.setProperty("A", "0");
    ASSERT_EQ(p.deleteProperty("A"), 1);
    ASSERT_EQ(p.store(path("first.ini"), "#"), 1);
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList{"A"});
    ASSERT_EQ(p.store(path("second.ini"), "#"), 1);
    EXPECT_EQ(m_folder.read("second.ini"), "B=2");
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());
}

// Load brings A back into the table while its deletion is still pending. On update the deletion
// wins: the line goes, and A is not appended although the table holds it.
TEST_F(PropertiesStoreFile, KeyDeletedBeforeLoadLeavesTheFile)
{
    m_folder.write("Config.ini", "A=1\r\nB=2");
    Properties p;
    p.setProperty("A", "0");
    ASSERT_EQ(p.deleteProperty("A"), 1);
    ASSERT_EQ(p.load(path(), "#"), 1);
    EXPECT_EQ(p.getProperty("A"), "1");
    ASSERT_EQ(p.update(), 1);
    EXPECT_EQ(m_folder.read("Config.ini"), "B=2");
}

TEST_F(PropertiesStoreFile, KeyPendingTwiceRemovesTwoLines)
{
    m_folder.write("Config.ini", "A=1\r\nB=2\r\nA=3\r\nA=4");
    Properties p;
    p.setProperty("A", "0");
    ASSERT_EQ(p.deleteProperty("A"), 1);
    // The table is empty after the deletion, so Y gets index 0, the entry renamed to A on the next
    // line.
    p.setProperty("Y", "");
    p.key(0, "A");  // A is held again, and its first deletion stays pending
    ASSERT_EQ(p.deleteProperty("A"), 1);
    ASSERT_EQ(PropertiesTestAccess::deletedKeys(p), (QStringList{"A", "A"}));
    p.setProperty("Z", "0");
    ASSERT_EQ(p.store(path(), "#"), 1);
    // Each pending "A" removes one line, counted from the end: "A=4" and "A=3" go, and "A=1"
    // stays.
    EXPECT_EQ(m_folder.read("Config.ini"), "A=1\r\nB=2\r\nZ=0");
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());
}

TEST_F(PropertiesStoreFile, DuplicateEntriesRewriteSuccessiveLines)
{
    // Two entries sharing a trimmed key (only the indexed writes make them) take the key's first
    // two lines in table order; a third line stays.
    m_folder.write("Config.ini", "A=x\r\nB=y\r\nA=z\r\nA=w");
    Properties p;
    p.setProperty("A", "1");
    p.setProperty("C", "2");
    // Index 1 is C, so the table now holds "A" with 1 and " A" with 2, which are the same key once
    // trimmed.
    p.key(1, " A");
    ASSERT_EQ(p.store(path(), "#"), 1);
    // "A=x" takes the first entry and "A=z" the second, written with its stored space as " A=2".
    EXPECT_EQ(m_folder.read("Config.ini"), "A=1\r\nB=y\r\n A=2\r\nA=w");
}

TEST_F(PropertiesStoreFile, StoreLeavesTableAndSourceAlone)
{
    m_folder.write("Config.ini", "A=1");
    Properties p;
    // The load uses ";" and the store below uses "#" and another path, so a store that recorded
    // its own arguments would be caught.
    ASSERT_EQ(p.load(path(), ";"), 1);
    p.setProperty("B", "2");
    ASSERT_EQ(p.store(path("other.ini"), "#"), 1);
    EXPECT_EQ(p.count(), 2);
    EXPECT_EQ(p.key(1), "B");
    EXPECT_EQ(PropertiesTestAccess::sourcePath(p), path());
    EXPECT_EQ(PropertiesTestAccess::commentMark(p), ";");
}

// Load keeps only the first character of ";;". So ";A=2" is an entry while loading but a comment
// line for update, which leaves that line alone and appends the entry as ";A=6". "#A=1" is an
// ordinary key both times and is rewritten in place.
TEST_F(PropertiesStoreFile, UpdateUsesCommentMarkOfLoad)
{
    m_folder.write("Config.ini", "#A=1\r\n;A=2");
    Properties p;
    ASSERT_EQ(p.load(path(), ";;"), 1);  // a two-character header marks no comment
    EXPECT_EQ(PropertiesTestAccess::commentMark(p), ";");
    ASSERT_EQ(p.count(), 2);
    // These write by index: 0 is "#A" and 1 is ";A", in file order.
    p.value(0, "5");
    p.value(1, "6");
    ASSERT_EQ(p.update(), 1);  // stores with ";" as the comment mark
    EXPECT_EQ(m_folder.read("Config.ini"), "#A=5\r\n;A=2\r\n;A=6");
}

TEST_F(PropertiesStoreFile, UpdateWithoutLoadTouchesNoFile)
{
    Properties p;
    p.setProperty("A", "1");
    EXPECT_EQ(p.update(), 0);
    // A load that finds no file records no path, so the second update still has nowhere to write.
    EXPECT_EQ(p.load(path("missing.ini"), "#"), 2);
    EXPECT_EQ(p.update(), 0);
    EXPECT_EQ(m_folder.entries(), QStringList());
}

// Renaming a new file onto the link would replace the link itself. Store must write to the file
// behind it, keep that file's mode and leave nothing extra in the real folder.
TEST_F(PropertiesStoreFile, SymlinkWrittenThroughAndKeptAsLink)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("real"));
    m_folder.write("real/Config.ini", "#c\r\nA=1");
    ASSERT_EQ(::chmod(QFile::encodeName(path("real/Config.ini")).constData(), 0604), 0);
    // The target is relative and is resolved from the folder of the link, while symLinkTarget
    // gives back the absolute path.
    ASSERT_EQ(::symlink("real/Config.ini", QFile::encodeName(path()).constData()), 0);
    Properties p;
    p.setProperty("A", "2");
    ASSERT_EQ(p.store(path(), "#"), 1);
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), path("real/Config.ini"));
    EXPECT_EQ(m_folder.read("real/Config.ini"), "#c\r\nA=2");
    EXPECT_EQ(m_folder.mode("real/Config.ini"), 0604);
    EXPECT_EQ(m_folder.entries("real"), QStringList{"Config.ini"});
}

// A link whose target does not exist counts as a missing file: store creates target.ini, and the
// link stays a link.
TEST_F(PropertiesStoreFile, DanglingSymlinkCreatesItsTarget)
{
    ASSERT_EQ(::symlink("target.ini", QFile::encodeName(path()).constData()), 0);
    Properties p;
    p.setProperty("A", "1");
    ASSERT_EQ(p.store(path(), "#"), 1);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(m_folder.read("target.ini"), "A=1");
}

TEST_F(PropertiesStoreFile, FileKeepsItsPermissions)
{
    // Modes where the owner's bits differ from what the current user may do, so a copy of the
    // user's view of them would show.
    for (const int mode : {0641, 0604, 0460, 0600}) {
        SCOPED_TRACE(mode);
        m_folder.write("Config.ini", "A=1");
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), mode_t(mode)), 0);
        Properties p;
        p.setProperty("A", "2");
        ASSERT_EQ(p.store(path(), "#"), 1);
        EXPECT_EQ(m_folder.read("Config.ini"), "A=2");
        EXPECT_EQ(m_folder.mode("Config.ini"), mode);
        // The owner gets write permission back before the next round overwrites the file, since
        // 0460 leaves the owner only reading.
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    }
}

TEST_F(PropertiesStoreFile, EventHookRunsOncePerLineRead)
{
    m_folder.write("Config.ini", "A=1\r\n\r\n#c");
    Properties p;
    int calls = 0;
    p.setEventHook([&] { ++calls; });
    p.setProperty("A", "2");
    ASSERT_EQ(p.store(path(), "#"), 1);
    // The blank line and the comment count like any other line.
    EXPECT_EQ(calls, 3);
    calls = 0;
    ASSERT_EQ(p.store(path("new.ini"), "#", "[a]\r\n[b]"), 1);
    // new.ini does not exist, so the two lines read are those of the template. Appending the entry
    // A causes no further call.
    EXPECT_EQ(calls, 2);
}

TEST_F(PropertiesStoreFile, ManyLinesAndKeys)
{
    QByteArray before;
    Properties p;
    for (int i = 0; i < 4000; ++i) {
        before += "K" + QByteArray::number(i) + "=old\r\n";
        // Only even keys are set, so the odd lines have no entry and must keep "old".
        if (i % 2 == 0)
            p.setProperty(QString("K%1").arg(i), "new");
    }
    // Every fourth key is even and therefore held, so each deletion succeeds. Of each group of
    // four lines the first goes and the third is rewritten: K0 is removed, K1 stays old, K2
    // becomes new and K3 stays old.
    for (int i = 0; i < 4000; i += 4)
        ASSERT_EQ(p.deleteProperty(QString("K%1").arg(i)), 1);
    m_folder.write("Config.ini", before);
    ASSERT_EQ(p.store(path(), "#"), 1);

    QByteArray expected;
    for (int i = 0; i < 4000; ++i) {
        if (i % 4 == 0)
            continue;
        // The separator goes in front of every line but the first, so the expected text has no
        // final line end although the file written above has one.
        if (!expected.isEmpty())
            expected += "\r\n";
        expected += "K" + QByteArray::number(i) + (i % 2 == 0 ? "=new" : "=old");
    }
    EXPECT_EQ(m_folder.read("Config.ini"), expected);
}

}  // namespace
}  // namespace zellwerk
