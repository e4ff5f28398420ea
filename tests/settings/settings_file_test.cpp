// SPDX-License-Identifier: GPL-3.0-or-later
// loadSettings and saveSettings against real Config.ini files, with the messages they show.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <optional>
#include <vector>

#include "app_info.h"
#include "case_names.h"
#include "child_process.h"
#include "encoded_text.h"
#include "messages.h"
#include "qt_printers.h"
#include "recording_sink.h"
#include "settings.h"
#include "temp_files.h"

namespace zellwerk {
namespace {

using test::PrintTo;

// These tests write a Config.ini byte for byte into a temporary folder, call loadSettings,
// saveSettings or both on it, and compare the seven settings, the bytes left on disk and the
// messages shown. Loaded states are compared as Seven, and expected files are spelled out with
// their line ends. The message sink lives in the fixture, so it is already recording when the code
// under test runs. Where a test loads and then saves, one AppState carries the values across,
// while the lines of the file itself are read again by the save.
const QString kReadError = QStringLiteral("Config.ini 読み込み中にエラーが発生しました");
const QString kWriteError = QStringLiteral("Config.ini 更新時にエラーが発生しました");
// The bytes of a first save: Size is boardMax plus one, so the default 59 is written as 60. Lines
// are joined by CR LF and the last one has no line end.
const QByteArray kDefaultFile =
    "Size=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=0\r\nWait=500";
// Shift_JIS for "設定" (settings): not valid UTF-8.
const QByteArray kShiftJis = "\x90\xDD\x92\xE8";

using Message = test::RecordedMessage;

// The seven settings, in the order of the file.
struct Seven {
    // Positional initialisers in sevenOf and in the case tables rely on this order. All fields are
    // int, so swapping two of them would still compile and compare the wrong settings.
    int boardMax, areaSize, areaR, areaG, areaB, autoChangeSize, waitMs;
    bool operator==(const Seven&) const = default;
};

// The state without a readable file. autoChangeSize is 0 here, but a file that is read and lacks
// the AutoChangeSize key gives 1, which is why most load cases expect 1 in that place.
constexpr Seven kDefaults{59, 8, 0, 192, 0, 0, 500};

Seven sevenOf(const AppState& s)
{
    return {s.boardMax, s.areaSize, s.areaR, s.areaG, s.areaB, s.autoChangeSize, s.waitMs};
}

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with field
// names. The board appears as boardMax, one less than the Size in the file.
void PrintTo(const Seven& s, std::ostream* out)
{
    *out << "{boardMax " << s.boardMax << ", areaSize " << s.areaSize << ", rgb " << s.areaR << "/"
         << s.areaG << "/" << s.areaB << ", auto " << s.autoChangeSize << ", wait " << s.waitMs
         << "}";
}

// Each test gets a new fixture object, so no file and no message carries over from one test to the
// next.
class SettingsFile : public ::testing::Test {
protected:
    // Names the file without creating it, so a test that writes nothing runs against a missing
    // Config.ini.
    QString path() const { return m_folder.path("Config.ini"); }

    test::TempFolder m_folder;
    // Collects what would be shown to the user. Tests compare the whole list, so a second or
    // unexpected message fails them too.
    test::RecordingSink m_sink;
};

struct LoadCase {
    const char* name;
    // An empty array is not the same as nothing: an existing file of no bytes turns autoChangeSize
    // to 1, a missing file leaves it 0.
    std::optional<QByteArray> file;  // nothing: no Config.ini
    Seven expected;
};

// SettingsFile already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, OverlaysFileOnDefaults)
{
    if (GetParam().file)
        m_folder.write("Config.ini", *GetParam().file);
    AppState state;
    loadSettings(state, path());
    EXPECT_EQ(sevenOf(state), GetParam().expected);
    // Values that are clamped, malformed or foreign are accepted silently; a message is kept for a
    // file that cannot be read.
    EXPECT_EQ(m_sink.messages, std::vector<Message>());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        LoadCase{"FirstRunWithoutFile", std::nullopt, kDefaults},
        LoadCase{"EmptyFileTurnsResizingOn", "", {59, 8, 0, 192, 0, 1, 500}},
        LoadCase{"OnlyWait", "Wait=100", {59, 8, 0, 192, 0, 1, 100}},
        LoadCase{"BlanksAroundKeyAndValue", " Size = 30 ", {29, 8, 0, 192, 0, 1, 500}},
        LoadCase{"TabsAroundKeyAndValue", "\tAreaSize\t=\t12\t", {59, 12, 0, 192, 0, 1, 500}},
        LoadCase{"SizeWithHalfRoundsToEven", "Size=40.5", {40, 8, 0, 192, 0, 1, 500}},
        LoadCase{"SizeHalfRoundsDown", "Size=11.5", {10, 8, 0, 192, 0, 1, 500}},
        LoadCase{"HalvesToEven", "AreaSize=4.5\r\nAreaR=5.5\r\nAreaB=6.49", {59, 4, 6, 192, 6, 1, 500}},
        LoadCase{"CommentedSizeNotRead", "#Size=10", {59, 8, 0, 192, 0, 1, 500}},
        LoadCase{"SectionHeadingIgnored", "[Main]\r\nSize=30\r\n[Other]\r\nAreaSize=4", {29, 4, 0, 192, 0, 1, 500}},
        LoadCase{"AllSeven",
                 "Size=100\r\nAreaSize=5\r\nAreaR=10\r\nAreaG=20\r\nAreaB=30\r\nAutoChangeSize=0\r\nWait=40",
                 {99, 5, 10, 20, 30, 0, 40}},
        LoadCase{"AutoChangeSizeKeptAsRead", "AutoChangeSize=2", {59, 8, 0, 192, 0, 2, 500}},
        LoadCase{"FirstLineOfKeyWins", "Wait=100\r\nWait=200", {59, 8, 0, 192, 0, 1, 100}},
        LoadCase{"LeadingNumberOnly", "Wait=250ms\r\nAreaSize=6px", {59, 6, 0, 192, 0, 1, 250}},
        LoadCase{"NoNumberGivesZero", "AreaG=green\r\nAutoChangeSize=yes", {59, 8, 0, 0, 0, 0, 500}},
        LoadCase{"KeysAreCaseSensitive", "size=10\r\nWAIT=20", {59, 8, 0, 192, 0, 1, 500}},
        LoadCase{"ForeignLinesAndShiftJisComments",
                 "# " + kShiftJis + "\r\nFoo=" + kShiftJis + "\nWait=300\n\n[x]\r\n",
                 {59, 8, 0, 192, 0, 1, 300}},
        LoadCase{"ByteOrderMark", "\xEF\xBB\xBFSize=20", {19, 8, 0, 192, 0, 1, 500}},
        LoadCase{"EmptySizeGivesOneCell", "Size=", {0, 8, 0, 192, 0, 1, 500}},
        LoadCase{"SizeZeroGivesOneCell", "Size=0", {0, 8, 0, 192, 0, 1, 500}},
        LoadCase{"NegativeSizeGivesOneCell", "Size=-40", {0, 8, 0, 192, 0, 1, 500}},
        LoadCase{"BoardBeyondPixelExtent", "Size=5000", {4093, 8, 0, 192, 0, 1, 500}},
        LoadCase{"SizeBeyondSixteenBits", "Size=99999999999999999999", {4093, 8, 0, 192, 0, 1, 500}},
        LoadCase{"AreaSizeBelowTwo", "AreaSize=1", {59, 2, 0, 192, 0, 1, 500}},
        LoadCase{"AreaSizeBeyondExtent", "AreaSize=40000", {0, 32759, 0, 192, 0, 1, 500}},
        LoadCase{"LargeAreaShrinksBoard", "AreaSize=30\r\nSize=2000", {1090, 30, 0, 192, 0, 1, 500}},
        LoadCase{"ColourPartsOutOfRange", "AreaR=-1\r\nAreaG=256\r\nAreaB=-99999999", {59, 8, 0, 255, 0, 1, 500}},
        LoadCase{"WaitTooShort", "Wait=3", {59, 8, 0, 192, 0, 1, 10}},
        LoadCase{"WaitTooLong", "Wait=70000", {59, 8, 0, 192, 0, 1, 5000}},
        LoadCase{"ExponentIsNoPartOfNumber", "Wait=1e9", {59, 8, 0, 192, 0, 1, 10}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SettingsFile, UnreadableFileKeepsDefaultsAndSaysSo)
{
    // A directory with this name exists but cannot be read as a file. Unlike removed permissions,
    // that also holds when the tests run as root.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("Config.ini"));
    AppState state;
    state.waitMs = 123;  // whatever the caller set stays
    loadSettings(state, path());
    // autoChangeSize stays 0, so a failed read does not apply the rule that a missing key turns it
    // on.
    EXPECT_EQ(sevenOf(state), (Seven{59, 8, 0, 192, 0, 0, 123}));
    EXPECT_EQ(m_sink.messages,
              (std::vector<Message>{{kReadError, MessageIcon::Exclamation, appTitle()}}));
}

TEST_F(SettingsFile, FirstSaveCreatesSevenLines)
{
    // A missing file is no error for a save: it is created, and no message appears.
    saveSettings(AppState{}, path());
    EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile);
    EXPECT_EQ(m_sink.messages, std::vector<Message>());
}

TEST_F(SettingsFile, SaveWritesPlainDecimals)
{
    AppState state;
    state.boardMax = 199;
    state.areaSize = 30;
    // Below the range a load allows, yet written as -5: values are clamped on reading, not on
    // saving.
    state.areaR = -5;
    state.areaG = 255;
    state.areaB = 7;
    state.autoChangeSize = 1;
    state.waitMs = 10;
    saveSettings(state, path());
    EXPECT_EQ(m_folder.read("Config.ini"), "Size=200\r\nAreaSize=30\r\nAreaR=-5\r\nAreaG="
                                           "255\r\nAreaB=7\r\nAutoChangeSize=1\r\nWait=10");
}

TEST_F(SettingsFile, SaveRewritesKeyLinesInPlaceAndAppendsTheRest)
{
    // The one key present stays on the first line with its new value. The six missing keys follow
    // in their usual order, so an existing file is not sorted.
    m_folder.write("Config.ini", "Wait=100");
    saveSettings(AppState{}, path());
    EXPECT_EQ(
        m_folder.read("Config.ini"),
        "Wait=500\r\nSize=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=0");
}

TEST_F(SettingsFile, SaveKeepsEveryOtherLineByteForByte)
{
    // Covers the lines a save has to tell apart: a commented key, a key with blanks around it,
    // section headings, a repeated key, an empty key, blank lines, and bytes that are not valid
    // UTF-8. One line ends in a lone LF.
    const QByteArray before = "# " + kShiftJis +
                              " v0.26\r\n"
                              "[Main]\r\n"
                              "#Size=10\r\n"
                              " Size = 30 \r\n"
                              "Foo=" +
                              kShiftJis +
                              "\n"
                              "\r\n"
                              "  \t\r\n"
                              "[Colour]\r\n"
                              "AreaR=1\r\n"
                              "Name=[x]\r\n"
                              "Wait=1\r\n"
                              "Wait=2\r\n"
                              "=5\r\n"
                              "; other comment\r\n";
    m_folder.write("Config.ini", before);
    AppState state;
    // Loading first matters: AreaR=1 is written back as read, and the missing AutoChangeSize
    // becomes 1. A fresh AppState would write 0 for both.
    loadSettings(state, path());
    state.boardMax = 39;
    saveSettings(state, path());
    // The line for Size loses its blanks and becomes 40 from boardMax 39. Only the first Wait is
    // rewritten, since that is the one a load uses. The lone LF after Foo becomes CR LF, so the
    // promise of unchanged bytes covers the content of a line and not its line end. Missing keys
    // go to the end, below the last section.
    const QByteArray after = "# " + kShiftJis +
                             " v0.26\r\n"
                             "[Main]\r\n"
                             "#Size=10\r\n"
                             "Size=40\r\n"
                             "Foo=" +
                             kShiftJis +
                             "\r\n"
                             "\r\n"
                             "  \t\r\n"
                             "[Colour]\r\n"
                             "AreaR=1\r\n"
                             "Name=[x]\r\n"
                             "Wait=10\r\n"  // read as 1, brought into range
                             "Wait=2\r\n"
                             "=5\r\n"
                             "; other comment\r\n"
                             "AreaSize=8\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=1";
    EXPECT_EQ(m_folder.read("Config.ini"), after);
    EXPECT_EQ(m_sink.messages, std::vector<Message>());
}

// Config.ini in other line ends and encodings, from start to close: what is read, and the bytes
// written back (nothing: the file is refused at start and at close and stays as it was).
struct FormCase {
    const char* name;
    QByteArray before;
    // For a refused file these are the plain defaults, with autoChangeSize still 0.
    Seven read;
    std::optional<QByteArray> after;
};

class SettingsFileForm : public SettingsFile, public ::testing::WithParamInterface<FormCase> {};

// The loaded state goes unchanged into the save, so the differences between before and after come
// from line ends, dropped blanks or bytes around a value, and appended keys.
TEST_P(SettingsFileForm, ReadAtStartAndWrittenBackInItsEncoding)
{
    const FormCase& c = GetParam();
    m_folder.write("Config.ini", c.before);
    AppState state;
    loadSettings(state, path());
    EXPECT_EQ(sevenOf(state), c.read);
    saveSettings(state, path());
    // A refused save must leave the original bytes, so before is also the expected result when
    // after is empty.
    EXPECT_EQ(m_folder.read("Config.ini"), c.after.value_or(c.before));
    // The order is part of the check: the read error comes from the load, the update error from
    // the save that follows it.
    const std::vector<Message> refused{{kReadError, MessageIcon::Exclamation, appTitle()},
                                       {kWriteError, MessageIcon::Exclamation, appTitle()}};
    EXPECT_EQ(m_sink.messages, c.after ? std::vector<Message>() : refused);
}

// Takes the text as UTF-8 and puts the mark in front as raw bytes. An empty mark makes a file
// whose encoding is not announced.
QByteArray encodedFile(const QByteArray& mark, QStringConverter::Encoding encoding,
                       const QByteArray& text)
{
    return mark + test::encodedText(QString::fromUtf8(text), encoding);
}

// The keys a file without them gets at close, after its last line.
const QByteArray kAppended =
    "\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=1";
// For files in which no key is recognised. Size goes before the shared block and Wait after it,
// which gives the usual order. It is built from kAppended during static initialisation, so it has
// to stay below it.
const QByteArray kAllKeys = "\r\nSize=60" + kAppended + "\r\nWait=500";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileForm,
    ::testing::Values(
        FormCase{"CrOnly", "Size=40\r#c\rForeign=bar\rWait=100", {39, 8, 0, 192, 0, 1, 100},
                 "Size=40\r\n#c\r\nForeign=bar\r\nWait=100" + kAppended},
        FormCase{"Utf16LittleEndian",
                 encodedFile(test::kUtf16LittleEndianMark, QStringConverter::Utf16LE, "# 設定\r\nSize=40\r\nWait=100"),
                 {39, 8, 0, 192, 0, 1, 100},
                 encodedFile(test::kUtf16LittleEndianMark, QStringConverter::Utf16LE,
                             "# 設定\r\nSize=40\r\nWait=100" + kAppended)},
        FormCase{"Utf16BigEndianCrOnly",
                 encodedFile(test::kUtf16BigEndianMark, QStringConverter::Utf16BE, "Size=40\r#c\r"),
                 {39, 8, 0, 192, 0, 1, 500},
                 encodedFile(test::kUtf16BigEndianMark, QStringConverter::Utf16BE,
                             "Size=40\r\n#c" + kAppended + "\r\nWait=500")},
        // Lines in the system code page: the bytes 0D 00 0A 00 of CR LF are a lone CR, a line of
        // one NUL and a lone LF. No key is read, all are appended.
        FormCase{"Utf16WithoutByteOrderMark", encodedFile({}, QStringConverter::Utf16LE, "Size=40\r\nWait=100"),
                 {59, 8, 0, 192, 0, 1, 500},
                 encodedFile({}, QStringConverter::Utf16LE, "Size=40") + QByteArray("\r\n\0\r\n\0", 6) +
                     encodedFile({}, QStringConverter::Utf16LE, "Wait=100") + kAllKeys},
        FormCase{"Utf32", encodedFile({}, QStringConverter::Utf32BE, "\xEF\xBB\xBFSize=40\r\nWait=100"),
                 {59, 8, 0, 192, 0, 1, 500},
                 encodedFile({}, QStringConverter::Utf32BE, "\xEF\xBB\xBFSize=40") + QByteArray("\0\0\0\r\n\0\0\0\r\n", 10) +
                     encodedFile({}, QStringConverter::Utf32BE, "Wait=100") + kAllKeys},
        // A NUL is a character of its line: a comment keeps it, a value ends its number.
        FormCase{"NulInAComment", QByteArray("#a\0b\r\nSize=30", 13), {29, 8, 0, 192, 0, 1, 500},
                 QByteArray("#a\0b\r\nSize=30", 13) + kAppended + "\r\nWait=500"},
        FormCase{"NulAfterAValue", QByteArray("Wait=100\0\r\nSize=40", 19), {39, 8, 0, 192, 0, 1, 100},
                 "Wait=100\r\nSize=40" + kAppended},
        // Half a code unit at the end: refused at start and at close, and kept.
        FormCase{"Utf16OddLength", encodedFile(test::kUtf16LittleEndianMark, QStringConverter::Utf16LE, "Size=40") + "x",
                 kDefaults, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SettingsFile, SaveThenLoadGivesSameSettings)
{
    // Each value differs from the default, so a setting left untouched by the load would show.
    // Each also lies within the permitted range, since clamping would otherwise change it on the
    // way back.
    AppState saved;
    saved.boardMax = 120;
    saved.areaSize = 3;
    saved.areaR = 255;
    saved.areaG = 1;
    saved.areaB = 2;
    saved.autoChangeSize = 1;
    saved.waitMs = 4321;
    saveSettings(saved, path());
    AppState loaded;
    loadSettings(loaded, path());
    EXPECT_EQ(sevenOf(loaded), sevenOf(saved));
}

// Tries two paths that cannot be written even by root: one is taken by a directory, the other lies
// below a regular file, where no folder can exist.
TEST_F(SettingsFile, FailedSaveKeepsFileAndSaysSo)
{
    m_folder.write("plain", "x");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("Config.ini"));
    for (const QString& failing : {path(), m_folder.path("plain/Config.ini")}) {
        SCOPED_TRACE(failing.toStdString());
        // The sink records across both rounds, so without clearing it the second would also see
        // the first one's message.
        m_sink.messages.clear();
        saveSettings(AppState{}, failing);
        EXPECT_EQ(m_sink.messages,
                  (std::vector<Message>{{kWriteError, MessageIcon::Exclamation, appTitle()}}));
    }
    EXPECT_EQ(m_folder.read("plain"), "x");
    // Lists the inside of the directory that blocks the path: the failed save must not leave a
    // file there either.
    EXPECT_EQ(m_folder.entries("Config.ini"), QStringList());
}

TEST_F(SettingsFile, FullDiskKeepsOldFileAndSaysSo)
{
    m_folder.write("Config.ini", "# old\r\nWait=100");
    // The old file has 15 bytes and fits below the limit of 16, the new one is far longer, so the
    // save fails partway. The limit applies to a whole process, hence the child. Messages recorded
    // there stay in its memory, so they are compared inside it and only the exit code comes back.
    const int result = test::runInChild(test::childWithFileSizeLimit(16), [&] {
                           saveSettings(AppState{}, path());
                           const std::vector<Message> expected{
                               {kWriteError, MessageIcon::Exclamation, appTitle()}};
                           return m_sink.messages == expected ? 0 : 1;
                       }).exitCode;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_folder.read("Config.ini"), "# old\r\nWait=100");
    // The folder holds nothing but the old file, so no partly written one remains.
    EXPECT_EQ(m_folder.entries(), QStringList{"Config.ini"});
}

TEST(SettingsPath, ConfigIniInApplicationDirectory)
{
    int argc = 1;
    char name[] = "settings_tests";
    char* argv[] = {name, nullptr};
    // Qt determines the program's folder through the application object. It keeps references to
    // argc and argv, so both are locals that outlive it.
    const QCoreApplication app(argc, argv);
    EXPECT_EQ(configFilePath(), applicationDirectory() + "/Config.ini");
}

}  // namespace
}  // namespace zellwerk
