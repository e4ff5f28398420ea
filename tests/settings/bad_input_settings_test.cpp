// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile Config.ini files and paths at start-up and close: each is loaded and saved again in a
// child process with a deadline. None may crash or hang it or grow its memory past a bound; the
// settings that come out are ones the window can take, and a file that cannot be read or written
// is reported with the program's message.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <sstream>

#include "app_state.h"
#include "case_names.h"
#include "recording_sink.h"
#include "reliability_support.h"
#include "settings.h"
#include "settings_check.h"

namespace zellwerk {
namespace {

using test::kindAndSize;
using test::largeFileInput;
using test::MakeInput;
using test::PrintTo;
using test::RecordingSink;

const QString kReadError = QStringLiteral("Config.ini 読み込み中にエラーが発生しました");
const QString kUpdateError = QStringLiteral("Config.ini 更新時にエラーが発生しました");

// Memory a load and save may take: a little for the program, and for a file that is read, a few
// copies of it (its bytes, its lines, their UTF-16 text).
constexpr std::int64_t kBaseMemory = std::int64_t{48} << 20;
constexpr std::int64_t kMemoryPerFileByte = 10;

struct Settings {
    std::int16_t boardMax, areaSize, areaR, areaG, areaB, waitMs, autoChangeSize;
    bool operator==(const Settings&) const = default;
};

Settings settingsOf(const AppState& s)
{
    return {s.boardMax, s.areaSize, s.areaR, s.areaG, s.areaB, s.waitMs, s.autoChangeSize};
}

std::string text(const Settings& s)
{
    std::ostringstream out;
    out << "{" << s.boardMax << ", " << s.areaSize << ", " << s.areaR << ", " << s.areaG << ", "
        << s.areaB << ", " << s.waitMs << ", " << s.autoChangeSize << "}";
    return out.str();
}

// The built-in defaults, and what a readable file without the AutoChangeSize key gives.
constexpr Settings kDefaults{59, 8, 0, 192, 0, 500, 0};
constexpr Settings kFileDefaults{59, 8, 0, 192, 0, 500, 1};

constexpr Settings withBoardMax(Settings s, std::int16_t boardMax)
{
    s.boardMax = boardMax;
    return s;
}

const QString kName = QStringLiteral("Config.ini");

MakeInput file(const QByteArray& bytes) { return test::fileInput(kName, bytes); }

struct BadSettingsCase {
    const char* name;
    MakeInput make;
    Settings expected;
    bool unreadable = false;  // load and save both refuse it, each with its message
};

// clang-format off
const BadSettingsCase kCases[] = {
    {"empty", file(""), kFileDefaults},
    {"one_line", file("Size=30\r\n"), withBoardMax(kFileDefaults, 29)},
    {"no_line_end", file("Size=30"), withBoardMax(kFileDefaults, 29)},
    {"only_cr", file("\r\r\r\r"), kFileDefaults},
    {"lone_cr_ends_a_line", file("Size=30\rWait=100\r"), {29, 8, 0, 192, 0, 100, 1}},
    // NUL is a character: "3", NUL, "0" reads as 3; the key "Wait", NUL is another key.
    {"nul_bytes", file(QByteArray("Size=3\0" "0\r\nWait\0=100\r\n\0", 22)), withBoardMax(kFileDefaults, 2)},
    {"utf16_of_odd_length", file(QByteArray("\xFF\xFES\0i\0z\0e\0=\0" "3\0" "0", 15)), kDefaults, true},
    {"invalid_utf8", file("Size=\xff\xfe" "40\r\nWait=2\xff" "00\r\nAreaG=\xc3"), {0, 8, 0, 0, 0, 10, 1}},
    {"shift_jis", file("# \x90\xdd\x92\xe8\r\n\x83\x54\x83\x43\x83\x59=99\r\nSize=40"), withBoardMax(kFileDefaults, 39)},
    {"line_of_50_mb", largeFileInput(kName, "# ", 'x', 50'000'000, "\r\nSize=30"), withBoardMax(kFileDefaults, 29)},
    {"number_of_50_mb", largeFileInput(kName, "Size=", '9', 50'000'000, ""), withBoardMax(kFileDefaults, 4093)},
    {"size_0", file("Size=0"), withBoardMax(kFileDefaults, 0)},
    {"size_minus_1", file("Size=-1"), withBoardMax(kFileDefaults, 0)},
    {"size_32767", file("Size=32767"), withBoardMax(kFileDefaults, 4093)},
    {"size_99999999999", file("Size=99999999999"), withBoardMax(kFileDefaults, 4093)},
    {"size_abc", file("Size=abc"), withBoardMax(kFileDefaults, 0)},
    {"size_1e9", file("Size=1e9"), withBoardMax(kFileDefaults, 0)},
    {"every_value_out_of_range", file("AreaSize=0\r\nAreaR=-1\r\nAreaG=256\r\nAreaB=99999999999\r\nWait=0"),
     {59, 2, 0, 255, 255, 10, 1}},
    {"cell_too_large_for_two_cells", file("AreaSize=99999999999\r\nSize=60\r\nWait=99999"), {0, 32759, 0, 192, 0, 5000, 1}},
    {"sparse_file_of_1_gib", test::sparseFileInput(kName, std::int64_t{1} << 30), kDefaults, true},
    {"fifo", test::fifoInput(kName), kDefaults, true},
    {"dev_zero", test::pathInput(QStringLiteral("/dev/zero")), kDefaults, true},
    {"directory", test::directoryInput(kName), kDefaults, true},
};
// clang-format on

std::int64_t memoryBound(const QString& path)
{
    const QFileInfo info(path);
    const std::int64_t readBytes =
        info.isFile() && info.size() <= (std::int64_t{64} << 20) ? info.size() : 0;
    return kBaseMemory + kMemoryPerFileByte * readBytes;
}

// What the user was told, against what they should have been told.
std::string checkMessages(const RecordingSink& sink, qsizetype from, const QString& expected)
{
    const QStringList shown = sink.texts().mid(from);
    const QStringList wanted = expected.isEmpty() ? QStringList() : QStringList{expected};
    if (shown == wanted && sink.allExclamations())
        return {};
    return "shown: \"" + shown.join(u'|').toStdString() + "\", expected: \"" +
           expected.toStdString() + "\"";
}

std::string loadAndSave(const QString& path, const BadSettingsCase& c)
{
    const RecordingSink sink;
    AppState state;
    loadSettings(state, path);
    if (std::string wrong = checkMessages(sink, 0, c.unreadable ? kReadError : QString());
        !wrong.empty())
        return "load: " + wrong;
    if (std::string wrong = fuzzchecks::checkSettingsInRange(state); !wrong.empty())
        return "load: " + wrong;
    if (settingsOf(state) != c.expected)
        return "load gave " + text(settingsOf(state)) + ", expected " + text(c.expected);

    saveSettings(state, path);
    if (std::string wrong =
            checkMessages(sink, c.unreadable ? 1 : 0, c.unreadable ? kUpdateError : QString());
        !wrong.empty())
        return "save: " + wrong;
    if (c.unreadable)
        return {};
    AppState again;
    loadSettings(again, path);
    if (settingsOf(again) != c.expected)
        return "saved and loaded again: " + text(settingsOf(again)) + ", expected " +
               text(c.expected);
    return {};
}

class BadSettingsInput : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadSettingsInput, LoadsAndSavesWithinBounds)
{
    const test::TempFolder folder;
    const QString path = GetParam().make(folder);
    const std::int64_t bound = memoryBound(path);
    const std::string before = kindAndSize(path);

    const test::ChildOutcome outcome =
        test::runCheckInChild({}, [&] { return loadAndSave(path, GetParam()); });

    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.finished) << (outcome.signal
                                          ? "ended by signal " + std::to_string(outcome.signal)
                                          : std::string("still running at the deadline"));
    EXPECT_EQ(outcome.report, "");
    EXPECT_LE(outcome.peakGrowthBytes, bound);
    RecordProperty("peak_growth_bytes", std::to_string(outcome.peakGrowthBytes));
    if (GetParam().unreadable) {
        EXPECT_EQ(kindAndSize(path), before) << "the refused save changed what is at the path";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadSettingsInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
