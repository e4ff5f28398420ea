// SPDX-License-Identifier: GPL-3.0-or-later
// Line ends and encodings: a file is loaded, entries are set and update merges them back; the raw
// bytes show which lines kept their bytes, in the file's encoding, and that every line end read
// (CR LF, LF, CR) is written as CR LF. A NUL is a character like any other, and a file without a
// UTF-16 byte order mark is lines in the system code page, binary or not. UTF-16 of an odd length
// cannot be written back as it is: load and store refuse it and it stays untouched.

#include <gtest/gtest.h>

#include "case_names.h"
#include "encoded_text.h"
#include "properties.h"
#include "properties_test_access.h"
#include "qt_printers.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::encodedText;
using test::Entries;
using test::entriesOf;
using test::PrintTo;

QByteArray le(const QString& text) { return encodedText(text, QStringConverter::Utf16LE); }
QByteArray be(const QString& text) { return encodedText(text, QStringConverter::Utf16BE); }
QByteArray le32(const QString& text) { return encodedText(text, QStringConverter::Utf32LE); }
QByteArray be32(const QString& text) { return encodedText(text, QStringConverter::Utf32BE); }

const QByteArray kLittleEndianMark = test::kUtf16LittleEndianMark;
const QByteArray kBigEndianMark = test::kUtf16BigEndianMark;
const QByteArray kUtf32LittleEndianMark("\xFF\xFE\0\0", 4);
const QByteArray kUtf32BigEndianMark("\0\0\xFE\xFF", 4);
// A code unit that is no character on its own: kept as bytes, read as U+FFFD.
const QByteArray kLoneSurrogateLittleEndian("\x00\xD8", 2);
// U+0D0A and U+010D: characters whose UTF-16 bytes include those of CR and LF.
const QString kCrLfLookalikes = QString::fromUtf16(u"\u0D0A\u010D");
const QString kNul(QChar(u'\0'));
const QByteArray kNulByte(1, '\0');

// One load, set and update. The name becomes part of the test's name, so it may hold letters,
// digits and underscores and must be unique within its suite.
struct RoundTripCase {
    const char* name;
    QByteArray before;
    Entries read;  // what load gives
    // A key the file already has is rewritten on its own line, a new one goes to the end. In
    // CrOnly, Size=40 turns into Size=60 in place and AreaSize=8 follows Wait=100.
    Entries set;   // set after the load, then update
    // The whole file, compared byte for byte, so lines that were not set are checked too. It ends
    // without a line end even where the file before had one.
    QByteArray after;
};

class PropertiesRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    test::TempFolder m_folder;
};

TEST_P(PropertiesRoundTrip, ReadsKeysAndWritesBackInTheFilesEncoding)
{
    const RoundTripCase& c = GetParam();
    m_folder.write("Config.ini", c.before);
    Properties p;
    // The path given here is the one update writes to later, so a failed load has to end the test.
    // With "#" as header, lines such as #c are kept as comments and give no entries.
    ASSERT_EQ(p.load(m_folder.path("Config.ini"), "#"), 1);
    EXPECT_EQ(entriesOf(p), c.read);
    // Set after the load, because load does not replace a value the object already holds: set
    // earlier, these would hide what the file says.
    for (const auto& [key, value] : c.set)
        p.setProperty(key, value);
    ASSERT_EQ(p.update(), 1);
    EXPECT_EQ(m_folder.read("Config.ini"), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LineEnds, PropertiesRoundTrip,
    ::testing::Values(
        RoundTripCase{"CrOnly", "Size=40\r#c\rForeign=bar\rWait=100",
                      {{"Size", "40"}, {"Foreign", "bar"}, {"Wait", "100"}},
                      {{"Size", "60"}, {"AreaSize", "8"}},
                      "Size=60\r\n#c\r\nForeign=bar\r\nWait=100\r\nAreaSize=8"},
        RoundTripCase{"CrOnlyFinalCrDropped", "A=1\r#c\rB=2\r", {{"A", "1"}, {"B", "2"}}, {{"B", "3"}},
                      "A=1\r\n#c\r\nB=3"},
        RoundTripCase{"Mixed", "#a\nA=1\r\n#b\rB=2\n#c", {{"A", "1"}, {"B", "2"}},
                      {{"A", "5"}, {"B", "6"}, {"C", "7"}}, "#a\r\nA=5\r\n#b\r\nB=6\r\n#c\r\nC=7"},
        RoundTripCase{"CrLfOnlyInThatOrder", "A=1\r\r\nB=2\n\rC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}},
                      {{"A", "5"}}, "A=5\r\n\r\nB=2\r\n\r\nC=3"},
        RoundTripCase{"OnlyCrs", "\r\r", {}, {{"A", "1"}}, "\r\n\r\nA=1"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Utf16, PropertiesRoundTrip,
    ::testing::Values(
        RoundTripCase{"LittleEndian",
                      kLittleEndianMark + le(QString::fromUtf16(u"#設定\r\nSize=40\r\nForeign=値\r\nWait=100")),
                      {{"Size", "40"}, {"Foreign", QString::fromUtf16(u"値")}, {"Wait", "100"}},
                      {{"Size", "60"}, {"AreaSize", "8"}},
                      kLittleEndianMark +
                          le(QString::fromUtf16(u"#設定\r\nSize=60\r\nForeign=値\r\nWait=100\r\nAreaSize=8"))},
        RoundTripCase{"BigEndianLf", kBigEndianMark + be("Size=40\n#c\nWait=100\n"),
                      {{"Size", "40"}, {"Wait", "100"}},
                      {{"Wait", "200"}, {"AreaSize", "8"}},
                      kBigEndianMark + be("Size=40\r\n#c\r\nWait=200\r\nAreaSize=8")},
        RoundTripCase{"LittleEndianCrOnly", kLittleEndianMark + le("A=1\r#c"), {{"A", "1"}}, {{"B", "2"}},
                      kLittleEndianMark + le("A=1\r\n#c\r\nB=2")},
        RoundTripCase{"UnitsWithCrAndLfBytesAreNoLineEnds", kLittleEndianMark + le("#" + kCrLfLookalikes + "\r\nA=1"),
                      {{"A", "1"}}, {{"A", "2"}}, kLittleEndianMark + le("#" + kCrLfLookalikes + "\r\nA=2")},
        RoundTripCase{"LoneSurrogateKeptByteForByte",
                      kLittleEndianMark + le("#") + kLoneSurrogateLittleEndian + le("\r\nA=1"), {{"A", "1"}},
                      {{"A", "2"}}, kLittleEndianMark + le("#") + kLoneSurrogateLittleEndian + le("\r\nA=2")},
        RoundTripCase{"OnlyByteOrderMark", kBigEndianMark, {}, {{"A", "1"}, {"B", "2"}},
                      kBigEndianMark + be("A=1\r\nB=2")},
        RoundTripCase{"Utf8ByteOrderMarkAsEver", "\xEF\xBB\xBF" "A=1\nB=2", {{"A", "1"}, {"B", "2"}},
                      {{"B", "3"}}, "\xEF\xBB\xBF" "A=1\r\nB=3"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Nul, PropertiesRoundTrip,
    ::testing::Values(
        RoundTripCase{"InAComment", QByteArray("#a\0b\r\nSize=30", 13), {{"Size", "30"}}, {{"Size", "40"}},
                      QByteArray("#a\0b\r\nSize=40", 13)},
        RoundTripCase{"InKeyLines", QByteArray("Size=3\0" "0\r\nWait\0=100\r\n\0", 22),
                      {{"Size", "3" + kNul + "0"}, {"Wait" + kNul, "100"}, {kNul, ""}},
                      {{"Size", "60"}, {"Wait", "2" + kNul}},
                      QByteArray("Size=60\r\nWait\0=100\r\n\0=\r\nWait=2\0", 31)},
        RoundTripCase{"Utf16NulUnit", kLittleEndianMark + le("A=1") + QByteArray(2, '\0') + le("\r\nB=2"),
                      {{"A", "1" + kNul}, {"B", "2"}}, {{"B", "3"}},
                      kLittleEndianMark + le("A=1") + QByteArray(2, '\0') + le("\r\nB=3")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Binary files, as the settings store into them: load reads them, and store keeps every line byte
// for byte, with CR LF between lines, and appends the key in the file's encoding. Without a UTF-16
// byte order mark, lines are split in the system code page.
struct BinaryCase {
    const char* name;
    QByteArray before;
    QByteArray after;  // with Size=60 stored
};

class PropertiesBinaryFile : public ::testing::TestWithParam<BinaryCase> {
protected:
    test::TempFolder m_folder;
};

TEST_P(PropertiesBinaryFile, IsReadAndKeptLineByLine)
{
    const BinaryCase& c = GetParam();
    m_folder.write("Config.ini", c.before);
    Properties loaded;
    EXPECT_EQ(loaded.load(m_folder.path("Config.ini"), "#"), 1);
    EXPECT_EQ(PropertiesTestAccess::sourcePath(loaded), m_folder.path("Config.ini"));

    Properties stored;
    stored.setProperty("Size", "60");
    ASSERT_EQ(stored.store(m_folder.path("Config.ini"), "#"), 1);
    EXPECT_EQ(m_folder.read("Config.ini"), c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesBinaryFile,
    ::testing::Values(
        // The bytes 0D 00 0A 00 of CR LF: a lone CR, a line of one NUL, a lone LF.
        BinaryCase{"Utf16WithoutByteOrderMark", le("A=1\r\nB=2"),
                   le("A=1") + "\r\n" + kNulByte + "\r\n" + kNulByte + le("B=2") + "\r\nSize=60"},
        BinaryCase{"Utf32BigEndian", kUtf32BigEndianMark + be32("A=1\nB=2"),
                   kUtf32BigEndianMark + be32("A=1") + QByteArray(3, '\0') + "\r\n" + be32("B=2") + "\r\nSize=60"},
        // Its byte order mark begins with UTF-16's: UTF-16 holding NUL units.
        BinaryCase{"Utf32LittleEndianWithByteOrderMark", kUtf32LittleEndianMark + le32("A=1"),
                   kUtf32LittleEndianMark + le32("A=1") + le("\r\nSize=60")},
        BinaryCase{"RandomBytes", QByteArray("\0\xFE\x80\x01\r\n\x7F\0\xC3\rSize=5\0", 17),
                   QByteArray("\0\xFE\x80\x01\r\n\x7F\0\xC3\r\nSize=60", 18)},
        BinaryCase{"OnlyNuls", QByteArray(4, '\0'), QByteArray(4, '\0') + "\r\nSize=60"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct NoTextCase {
    const char* name;
    QByteArray bytes;
};

class PropertiesNoText : public ::testing::TestWithParam<NoTextCase> {
protected:
    test::TempFolder m_folder;
};

TEST_P(PropertiesNoText, RefusedByLoadAndStoreAndLeftUntouched)
{
    const QByteArray& bytes = GetParam().bytes;
    m_folder.write("Config.ini", bytes);
    Properties loaded;
    int calls = 0;
    // The counter is shared by both objects. As load runs the hook once per line, a count of 0 at
    // the end shows that the refusal comes before any line is handled.
    loaded.setEventHook([&] { ++calls; });
    EXPECT_EQ(loaded.load(m_folder.path("Config.ini"), "#"), 0);
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(PropertiesTestAccess::sourcePath(loaded), "");

    Properties stored;
    stored.setEventHook([&] { ++calls; });
    // The key is set first so that there is something to delete: the deletion then returns 1 and
    // stays pending for the store.
    stored.setProperty("Size", "60");
    ASSERT_EQ(stored.deleteProperty("Size"), 1);
    stored.setProperty("Wait", "500");
    EXPECT_EQ(stored.store(m_folder.path("Config.ini"), "#"), 0);
    // The refused store keeps the deletion pending, so a later store can still carry it out.
    EXPECT_EQ(PropertiesTestAccess::deletedKeys(stored), QStringList{"Size"});
    EXPECT_EQ(m_folder.read("Config.ini"), bytes);
    EXPECT_EQ(m_folder.entries(), QStringList{"Config.ini"});
    EXPECT_EQ(calls, 0);
}

// Half a code unit at the end: kept, the lines store appends would be read as other characters.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesNoText,
    ::testing::Values(NoTextCase{"Utf16BigEndianOddLength", kBigEndianMark + be("A=1") + "x"},
                      NoTextCase{"Utf16LittleEndianOddLength", kLittleEndianMark + le("A=1\r\n") + kNulByte}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
