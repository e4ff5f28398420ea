// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory table: lookups by trimmed, case-sensitive key, set, delete with pending deletions,
// and indexed access.

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "case_names.h"
#include "properties.h"
#include "properties_test_access.h"
#include "qt_printers.h"

namespace zellwerk {
namespace {

using test::Entries;
using test::entriesOf;
using test::PrintTo;

// Checks the table through its public calls, and through PropertiesTestAccess for the state those
// calls do not show. Tables are built by holding(), which feeds the pairs to setProperty in order,
// so pairs whose trimmed keys are equal would merge into one entry and blank keys would be
// dropped. Changes are mostly checked by comparing the whole table with entriesOf(), so a stray
// edit to a neighbouring entry shows up as well. A deletion has two effects that are tested
// together: the entry leaves the table, and its trimmed key joins a pending list until the key is
// set again.
Properties holding(const Entries& entries)
{
    Properties p;
    for (const auto& [key, value] : entries)
        p.setProperty(key, value);
    return p;
}

TEST(PropertiesTable, NewObjectIsEmpty)
{
    const Properties p;
    EXPECT_EQ(p.count(), 0);
    EXPECT_EQ(p.getProperty("Size", "60"), "60");
    EXPECT_EQ(p.getProperty("Size"), "");
    EXPECT_EQ(PropertiesTestAccess::sourcePath(p), "");
    EXPECT_EQ(PropertiesTestAccess::commentMark(p), "");
    // -1 goes with an empty list of pending deletions; 0 would already name a first one.
    EXPECT_EQ(PropertiesTestAccess::lastDeletedIndex(p), -1);
}

struct LookupCase {
    const char* name;
    Entries entries;
    QString key;
    // Trimmed like a stored value before it is returned, so " 7 " comes back as "7". A key that is
    // blank after trimming bypasses it and gives an empty string.
    QString defaultValue;
    QString expected;
};

class PropertiesLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(PropertiesLookup, GetPropertyGivesTrimmedValueOrDefault)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(holding(c.entries).getProperty(c.key, c.defaultValue), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesLookup,
    ::testing::Values(
        LookupCase{"MissingKeyTrimsDefault", {}, "Size", " 7 ", "7"},
        LookupCase{"MissingKeyNoDefault", {{"A", "1"}}, "Size", "", ""},
        LookupCase{"KeyWithBlanksAndTabsFindsEntry", {{"Size", "60"}}, " \tSize\t ", "d", "60"},
        LookupCase{"StoredKeyWithBlanksFound", {{" Size ", "60"}}, "Size", "d", "60"},
        LookupCase{"ValueIsTrimmed", {{"Size", " 60 "}}, "Size", "d", "60"},
        LookupCase{"ValueKeepsInnerBlanks", {{"Name", "\t a b \t"}}, "Name", "d", "a b"},
        LookupCase{"KeysDifferByCase", {{"size", "1"}}, "Size", "d", "d"},
        LookupCase{"BlankKeyGivesEmptyNotDefault", {{"A", "1"}}, "  ", "x", ""},
        LookupCase{"EmptyKeyGivesEmpty", {{"A", "1"}}, "", "x", ""},
        LookupCase{"IdeographicSpaceIsNoBlank", {{"Size", "60"}}, QString::fromUtf16(u"\u3000Size"), "d",
                   "d"},
        LookupCase{"LineBreakIsNoBlank", {{"Size", "60"}}, "Size\r\n", "d", "d"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PropertiesTable, SetStoresValueUnchanged)
{
    Properties p;
    p.setProperty("A", " 1 ");
    // The indexed read shows the blanks are still stored; getProperty trims only the text it
    // returns.
    EXPECT_EQ(p.value(0), " 1 ");
    EXPECT_EQ(p.getProperty("A"), "1");
}

// Keys are compared trimmed on both sides, so the second call replaces the value in place and
// leaves the blanks of the stored key alone.
TEST(PropertiesTable, SetOfSameTrimmedKeyKeepsStoredKey)
{
    Properties p;
    p.setProperty(" A ", "1");
    p.setProperty("A", "2");
    EXPECT_EQ(entriesOf(p), (Entries{{" A ", "2"}}));
}

TEST(PropertiesTable, SetAppendsInOrder)
{
    const Properties p = holding({{"B", "1"}, {"A", "2"}, {"C", "3"}});
    EXPECT_EQ(entriesOf(p), (Entries{{"B", "1"}, {"A", "2"}, {"C", "3"}}));
}

TEST(PropertiesTable, BlankKeysAreRefused)
{
    for (const QString& key : {QString(""), QString("\t"), QString("  \t ")}) {
        SCOPED_TRACE(key.toStdString());
        Properties p = holding({{"A", "1"}});
        p.setProperty(key, "x");
        EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}}));
        // A blank key matches nothing, so the delete returns 0 and must not leave an empty string
        // among the pending deletions.
        EXPECT_EQ(p.deleteProperty(key), 0);
        EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());
    }
}

TEST(PropertiesTable, DeleteOfAbsentKeyChangesNothing)
{
    Properties p = holding({{"A", "1"}});
    ASSERT_EQ(p.deleteProperty("B"), 0);
    EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}}));
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());
}

TEST(PropertiesTable, DeleteRemovesEntryAndRecordsTrimmedKey)
{
    Properties p = holding({{"A", "1"}, {" B ", "2"}, {"C", "3"}, {"D", "4"}});
    // D goes before B so that the pending list proves to be in order of deletion, not in table
    // order: D at 0, B at 1.
    p.deleteProperty("D");
    EXPECT_EQ(p.deleteProperty("\tB"), 1);
    EXPECT_EQ(p.count(), 2);
    EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}, {"C", "3"}}));
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), (QStringList{"D", "B"}));
    EXPECT_EQ(PropertiesTestAccess::lastDeletedIndex(p), 1);
    EXPECT_EQ(p.getProperty("C"), "3");
    EXPECT_EQ(p.getProperty("B", "gone"), "gone");
}

TEST(PropertiesTable, SetAfterDeleteAppendsAndCancelsDeletion)
{
    Properties p = holding({{" A ", "1"}, {"B", "2"}});
    ASSERT_EQ(p.deleteProperty(" A "), 1);
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList{"A"});
    // The new A goes to the end instead of its old place at index 0, and its key leaves the
    // pending list.
    p.setProperty("A", "3");
    EXPECT_EQ(entriesOf(p), (Entries{{"B", "2"}, {"A", "3"}}));
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(p), QStringList());
    EXPECT_EQ(PropertiesTestAccess::lastDeletedIndex(p), -1);
}

TEST(PropertiesTable, IndexedWritesStoreTextUnchecked)
{
    Properties p = holding({{"A", "1"}, {"B", "2"}});
    // Neither trimmed nor checked for duplicates: the table now holds "A" and " A ", which are the
    // same key to a lookup.
    p.key(1, " A ");
    p.value(1, " two ");
    EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}, {" A ", " two "}}));
    EXPECT_EQ(p.getProperty("A"), "1");  // the first match in table order
    EXPECT_EQ(p.getProperty("B", "none"), "none");
    // With entry 0 renamed, " A " at index 1 is the only match left, and its " two " comes back
    // trimmed.
    p.key(0, "Z");
    EXPECT_EQ(p.getProperty("A"), "two");
}

TEST(PropertiesTable, IndexOutsideTableThrowsAndChangesNothing)
{
    Properties p = holding({{"A", "1"}, {"B", "2"}});
    // Two entries make 0 and 1 the valid indexes, so -1 and 2 are the nearest wrong ones; the
    // extremes would expose a check that overflows.
    for (const std::int32_t index : {-1, 2, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_THROW((void)p.key(index), std::out_of_range);
        EXPECT_THROW((void)p.value(index), std::out_of_range);
        EXPECT_THROW(p.key(index, "X"), std::out_of_range);
        EXPECT_THROW(p.value(index, "X"), std::out_of_range);
    }
    EXPECT_EQ(entriesOf(p), (Entries{{"A", "1"}, {"B", "2"}}));
    EXPECT_THROW((void)Properties().key(0), std::out_of_range);
}

TEST(PropertiesTable, SearchesFollowRemovalsAndRewrites)
{
    // Positions move down after a removal; every lookup must still find the right entry.
    Properties p;
    for (int i = 0; i < 100; ++i)
        p.setProperty(QString("K%1").arg(i), QString::number(i));
    // Removes K0, K3 up to K99, 34 keys, and leaves 66. The rest move by different amounts: K1
    // goes from index 1 to 0, K98 from 98 to 65.
    for (int i = 0; i < 100; i += 3)
        ASSERT_EQ(p.deleteProperty(QString("K%1").arg(i)), 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(p.getProperty(QString("K%1").arg(i), "-"), i % 3 == 0 ? "-" : QString::number(i))
            << i;
    p.setProperty("K0", "again");
    // K0 was deleted above, so setting it appends at index 66 and does not bring back its old
    // first place.
    EXPECT_EQ(p.key(p.count() - 1), "K0");
    EXPECT_EQ(p.getProperty("K0"), "again");
}

}  // namespace
}  // namespace zellwerk
