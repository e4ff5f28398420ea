// SPDX-License-Identifier: GPL-3.0-or-later
// The text helpers: trimming blanks, splitting a line at its separator, and the existence test.

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "case_names.h"
#include "properties_test_access.h"
#include "qt_printers.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::PrintTo;

// Tests the text helpers on their own, without a table, by calling them through
// PropertiesTestAccess. Trimming and line splitting run over tables of cases that state the exact
// result. The existence test works on real files, links and a fifo made in a temporary folder.
struct TrimCase {
    const char* name;
    QString text;
    QString expected;
};

class RemoveLRSpace : public ::testing::TestWithParam<TrimCase> {};

// Only space and tab count as blanks. In "\r\n a \n" the blanks lie inside the line breaks, so
// they are not outer ones and the text stays as it is.
TEST_P(RemoveLRSpace, RemovesOnlyOuterSpacesAndTabs)
{
    EXPECT_EQ(PropertiesTestAccess::removeLRSpace(GetParam().text), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveLRSpace,
    ::testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"OnlyBlanks", " \t \t", ""},
                      TrimCase{"InnerBlanksStay", " a \t b ", "a \t b"},
                      TrimCase{"TabsAtBothEnds", "\t\tx\t", "x"},
                      TrimCase{"LineBreaksStay", "\r\n a \n", "\r\n a \n"},
                      TrimCase{"IdeographicSpaceStays", QString::fromUtf16(u"\u3000a\u3000"),
                               QString::fromUtf16(u"\u3000a\u3000")},
                      TrimCase{"NothingToTrim", "abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct SplitCase {
    const char* name;
    QString line;
    QString key;
    QString value;
};

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

// The search for '=' skips index 0: "=a=b" splits at index 2 into "=a" and "b". A line whose only
// '=' is at index 0, such as "=60", gives an empty key and an empty value, while "Flag", with no
// '=' at all, is a key as a whole.
TEST_P(SplitLine, AtFirstEqualsFromSecondCharacter)
{
    // Blanks around the separator are kept by both helpers; trimming is a separate step.
    EXPECT_EQ(PropertiesTestAccess::keyOf(GetParam().line), GetParam().key);
    EXPECT_EQ(PropertiesTestAccess::valueOf(GetParam().line), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SplitLine,
                         ::testing::Values(SplitCase{"Plain", "Size=60", "Size", "60"},
                                           SplitCase{"BlanksKept", " Size = 60 ", " Size ", " 60 "},
                                           SplitCase{"EmptyValue", "Size=", "Size", ""},
                                           SplitCase{"SecondEqualsInValue", "a==b", "a", "=b"},
                                           SplitCase{"LeadingEqualsOnly", "=60", "", ""},
                                           SplitCase{"LeadingEqualsIsNoSeparator", "=a=b", "=a", "b"},
                                           SplitCase{"NoSeparator", "Flag", "Flag", ""},
                                           SplitCase{"EmptyLine", "", "", ""},
                                           SplitCase{"LoneEquals", "=", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SplitLine, LinesBeyondSixteenBitPositions)
{
    // The separator sits at index 70000, which would wrap to 4464 in 16 bits, and the value's
    // length of 40000 is beyond a signed 16-bit number.
    const QString key(70000, u'k');
    const QString value(40000, u'v');
    EXPECT_EQ(PropertiesTestAccess::keyOf(key + u'=' + value), key);
    EXPECT_EQ(PropertiesTestAccess::valueOf(key + u'=' + value), value);
}

TEST(FileExists, TellsWhetherAnythingIsAtThePath)
{
    const test::TempFolder folder;
    folder.write("file.ini", "A=1");
    // A relative target is resolved from the folder that holds the link, so this one reaches the
    // file.ini written above.
    ASSERT_EQ(::symlink("file.ini", QFile::encodeName(folder.path("link.ini")).constData()), 0);
    // The target is never created. The link itself exists, yet the expected answer is false,
    // because the test follows links.
    ASSERT_EQ(::symlink("missing.ini", QFile::encodeName(folder.path("dangling.ini")).constData()),
              0);
    // Nothing writes to this fifo, so a check that opened it for reading in the usual blocking way
    // would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("fifo")).constData(), 0600), 0);

    // A path below a regular file fails with a different system error than a missing name, but
    // must give the same false.
    const struct {
        const char* name;
        QString path;
        bool exists;
    } cases[] = {
        {"regular file", folder.path("file.ini"), true},
        {"link to a file", folder.path("link.ini"), true},
        {"directory", folder.path(), true},
        {"fifo", folder.path("fifo"), true},
        {"missing file", folder.path("missing.ini"), false},
        {"dangling link", folder.path("dangling.ini"), false},
        {"under a regular file", folder.path("file.ini/Config.ini"), false},
        {"empty path", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertiesTestAccess::fileExists(c.path), c.exists) << c.name;
}

}  // namespace
}  // namespace zellwerk
