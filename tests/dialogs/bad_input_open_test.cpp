// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile pattern files and paths through the Open command, each in a child process with a
// deadline. None may crash or hang it or grow its memory past a bound. A file the window can take
// is read into a board of the size the rules give; any other is refused with a message naming the
// file and the reason, and the board, its size and the window stay as they were.

#include <gtest/gtest.h>

#include <QDir>

#include <sstream>

#include "case_names.h"
#include "life_format.h"
#include "pattern_commands.h"
#include "recording_sink.h"
#include "reliability_support.h"
#include "settings_range.h"
#include "stand_in_window.h"

namespace zellwerk {
namespace {

using test::kindAndSize;
using test::largeFileInput;
using test::MakeInput;
using test::pathInput;
using test::PrintTo;
using test::RecordingSink;
using test::sparseFileInput;
using test::StandInWindow;

const QString kName = QStringLiteral("board.life");
const QByteArray kHeader = "Zellwerk Ver.0.26\r\n";

// Gives a maker, not a file: the bytes reach the disk when the test calls it with its own folder.
MakeInput file(const QByteArray& bytes) { return test::fileInput(kName, bytes); }

// A 50 MB line, made only when its case runs.
constexpr qsizetype kLongLine = 50'000'000;

// Memory an Open may take: a little for the program and the reader's pieces, and the grids and
// the loaded grid of the board it opens.
constexpr std::int64_t kBaseMemory = std::int64_t{48} << 20;
// Multiplied by the square of the side: 4094 x 4094 cells allow 67,043,344 bytes above the base,
// while a refused file, counted with side 60, gets only 14,400.
constexpr std::int64_t kMemoryPerCell = 4;

// The board before the Open: 60 x 60 with a glider, a 2 and the live count shown.
constexpr int kSideBefore = 60;
// checkRefused looks for exactly this drawing, five live cells and the 2 at (10, 10), so the two
// have to change together.
void drawBoardBefore(Grids& grids)
{
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
        grids.setBoard(x, y, 1);
    grids.setBoard(10, 10, 2);
}

// What the board must hold after a successful Open. Rows are cut at the side: in the 50 MB case
// with side 3, the long line gives 3 live cells and the two `010` lines one each, hence 5.
struct Opened {
    int side;
    int liveCells;   // cells holding 1
    int otherCells;  // cells holding 2 to 9
};

struct BadPatternCase {
    const char* name;
    MakeInput make;
    // With 1 the board takes its side from the file; with 0 it keeps its own and the side line is
    // not used, so `abc` is refused in one row and harmless in another.
    std::int16_t autoChangeSize;
    std::optional<Opened> opened;  // nothing: refused
    QString reason = {};           // part of the refusal's message
};

// Rows name the error and take its text from lifeReadErrorMessage. The three fragments below are
// literals and have to follow any rewording of those messages.
QString because(LifeReadError error) { return lifeReadErrorMessage(error); }
const QString kSideTooSmall = QStringLiteral("1 より小さい");
const QString kSideTooLarge = QStringLiteral("盤面が大きすぎる");
const QString kNoSide = QStringLiteral("マスの数がない");

// clang-format off
const BadPatternCase kCases[] = {
    {"empty", file(""), 1, {}, because(LifeReadError::Empty)},
    {"one_line", file(kHeader), 1, {}, because(LifeReadError::NoSideLine)},
    {"no_line_end", file("Zellwerk Ver.0.26"), 1, {}, because(LifeReadError::NoSideLine)},
    {"only_cr", file("\r\r\r\r"), 1, {}, because(LifeReadError::NoSideLine)},
    {"only_two_lines", file(kHeader + "3"), 1, Opened{3, 0, 0}},
    {"nul_bytes", file(kHeader + QByteArray("3\r\n1\0" "1\r\n\0\0\0\r\n111", 16)), 1, Opened{3, 5, 0}},
    {"invalid_utf8", file(kHeader + "4\r\n1\xff" "1\xc3" "1\r\n\xe3\x81" "1\r\n\xfe\xfe\xfe\xfe"), 1, Opened{4, 3, 0}},
    {"shift_jis", file(kHeader + "8\r\n\x83\x89\x83\x43\x83\x74" "11\r\n\x90\xdd\x92\xe8" "2"), 1, Opened{8, 2, 1}},
    {"line_of_50_mb", largeFileInput(kName, kHeader + "3\r\n", '1', kLongLine, "\r\n010\r\n010"), 1, Opened{3, 5, 0}},
    {"header_of_50_mb", largeFileInput(kName, "", 'h', kLongLine, "\r\n3\r\n111"), 1, Opened{3, 3, 0}},
    {"side_0", file(kHeader + "0\r\n1"), 1, {}, kSideTooSmall},
    {"side_minus_1", file(kHeader + "-1\r\n1"), 1, {}, kSideTooSmall},
    {"side_32767", file(kHeader + "32767\r\n1"), 1, {}, kSideTooLarge},
    {"side_99999999999", file(kHeader + "99999999999\r\n1"), 1, {}, kSideTooLarge},
    {"side_abc", file(kHeader + "abc\r\n1"), 1, {}, kNoSide},
    {"side_1e9", file(kHeader + "1e9\r\n1\r\n1"), 1, Opened{1, 1, 0}},
    {"side_abc_not_used", file(kHeader + "abc\r\n111"), 0, Opened{kSideBefore, 3, 0}},
    {"largest_side_the_window_takes", file(kHeader + "4094\r\n1"), 1, Opened{4094, 1, 0}},
    {"sparse_file_of_1_gib", sparseFileInput(kName, std::int64_t{1} << 30), 1, {}, because(LifeReadError::TooLarge)},
    {"sparse_file_of_500_mib", sparseFileInput(kName, std::int64_t{500} << 20), 1, {}, because(LifeReadError::NoSideLine)},
    {"fifo", test::fifoInput(kName), 1, {}, because(LifeReadError::NotRegularFile)},
    {"dev_zero", pathInput(QStringLiteral("/dev/zero")), 1, {}, because(LifeReadError::NotRegularFile)},
    {"directory", test::directoryInput(kName), 1, {}, because(LifeReadError::NotRegularFile)},
    {"missing_file", pathInput(QStringLiteral("/nonexistent/board.life")), 1, {}, because(LifeReadError::NotFound)},
};
// clang-format on

int countCells(const Grids& grids, bool live)
{
    // Counts either the cells holding 1 or those holding 2 to 9; any other value falls into
    // neither count.
    int count = 0;
    for (int y = 0; y < grids.side(); ++y)
        for (int x = 0; x < grids.side(); ++x)
            if (const Cell c = grids.board(x, y); live ? c == 1 : c >= 2 && c <= 9)
                ++count;
    return count;
}

// The window after the command: a board the layout can take, its live count shown.
std::string checkWindow(StandInWindow& window)
{
    // This and the checks below return the first thing wrong as text, or an empty string. They run
    // in the child process, and that text is what the parent gets to judge.
    const AppState& state = window.state();
    // boardMax is the highest index and not the number of cells: a side of 60 goes with boardMax
    // 59.
    if (state.grids.side() != state.boardMax + 1)
        return "the grids have side " + std::to_string(state.grids.side()) + " for boardMax " +
               std::to_string(state.boardMax);
    if (state.boardMax < 0 || state.boardMax > maxBoardMaxFor(state.areaSize))
        return "boardMax " + std::to_string(state.boardMax) + " does not fit the window";
    // Applies to refused files too, since openAndCheck calls this before it looks at the expected
    // outcome. The size is tested first because back() on an empty vector is undefined.
    if (window.shownCounts.size() != 1 || window.shownCounts.back() != state.grids.countLive() ||
        state.liveCount != window.shownCounts.back())
        return "the live count was not recounted and shown once";
    return {};
}

std::string checkOpened(StandInWindow& window, const RecordingSink& sink, const Opened& expected)
{
    // Looked at before the cells, so that an unexpected refusal is reported with its own message
    // and not as a wrong count.
    if (!sink.texts().isEmpty())
        return "refused: " + sink.texts().join(u'|').toStdString();
    const Grids& grids = window.state().grids;
    std::ostringstream got;
    // Both sides are written in the same form, so one comparison covers three numbers and the
    // failure text shows them all.
    got << "side " << grids.side() << ", " << countCells(grids, true) << " live, "
        << countCells(grids, false) << " others";
    std::ostringstream wanted;
    wanted << "side " << expected.side << ", " << expected.liveCells << " live, "
           << expected.otherCells << " others";
    if (got.str() != wanted.str())
        return "opened: " + got.str() + ", expected " + wanted.str();
    // A new layout is due only when the side changes. The row that keeps side 60 must draw once
    // without one.
    const bool resized = expected.side != kSideBefore;
    if (window.displays != 1 || window.inits != (resized ? 1 : 0))
        return "the board was not laid out and drawn once";
    return {};
}

std::string checkRefused(StandInWindow& window, const RecordingSink& sink, const QString& path,
                         const QString& reason)
{
    // Exactly one message is required, which also makes front() below valid.
    if (sink.texts().size() != 1 || !sink.allExclamations())
        return "expected one exclamation message, got " + std::to_string(sink.texts().size());
    const QString& message = sink.texts().front();
    // The path is compared in the platform's own notation, as the user is to see it.
    if (!message.contains(QDir::toNativeSeparators(path)) || !message.contains(reason))
        return "message \"" + message.toStdString() + "\" lacks the path or \"" +
               reason.toStdString() + "\"";
    const Grids& after = window.state().grids;
    // The side, the number of live cells and two known cells stand for the whole board; the
    // numbers come from drawBoardBefore.
    if (after.side() != kSideBefore || countCells(after, true) != 5 || after.board(10, 10) != 2 ||
        after.board(1, 0) != 1)
        return "the board changed";
    // A refusal may show the live count again, which checkWindow even requires, but must not lay
    // out or draw the board.
    if (window.inits != 0 || window.displays != 0)
        return "the window was laid out or drawn again";
    return {};
}

std::string openAndCheck(const QString& path, const BadPatternCase& c)
{
    // Nothing is handed the sink, so it has to exist before onMenuOpen runs to receive the
    // messages.
    const RecordingSink sink;
    StandInWindow window;
    window.state().autoChangeSize = c.autoChangeSize;
    drawBoardBefore(window.state().grids);
    // The function takes the place of the file dialog: it ignores the parent widget and answers
    // with the prepared path at once.
    onMenuOpen(window, [&path](QWidget*) { return path; });
    // The rules for any outcome come first; only a consistent window is compared with what the
    // case expects.
    if (std::string wrong = checkWindow(window); !wrong.empty())
        return wrong;
    return c.opened ? checkOpened(window, sink, *c.opened)
                    : checkRefused(window, sink, path, c.reason);
}

class BadPatternInput : public ::testing::TestWithParam<BadPatternCase> {};

TEST_P(BadPatternInput, OpensOrRefusesWithinBounds)
{
    // The folder belongs to the parent and lives to the end of the test, so the file can still be
    // examined after the child has ended, even by a crash.
    const test::TempFolder folder;
    const QString path = GetParam().make(folder);
    // Taken before the child starts, as the reference for the last comparison. Kind and size
    // suffice here, without reading a FIFO or a sparse file of 1 GiB.
    const std::string before = kindAndSize(path);
    // The memory bound follows the board left after the command: the file's side when opened, the
    // old 60 when refused.
    const std::int64_t side = GetParam().opened ? GetParam().opened->side : kSideBefore;

    // A crash or a hang ends the child only, so the remaining cases still run.
    const test::ChildOutcome outcome =
        test::runCheckInChild({}, [&] { return openAndCheck(path, GetParam()); });

    ASSERT_TRUE(outcome.started);
    // ASSERT, because an unfinished child has no meaningful report or memory figure. A signal of 0
    // means that it was still running at the deadline.
    ASSERT_TRUE(outcome.finished) << (outcome.signal
                                          ? "ended by signal " + std::to_string(outcome.signal)
                                          : std::string("still running at the deadline"));
    // An empty report means that every check in the child passed; otherwise the failure prints the
    // first one that did not.
    EXPECT_EQ(outcome.report, "");
    // For the largest side, 4094, the limit is 50,331,648 + 67,043,344 = 117,374,992 bytes.
    // Holding the sparse file of 500 MiB in memory would go far beyond the limit of its case.
    EXPECT_LE(outcome.peakGrowthBytes, kBaseMemory + kMemoryPerCell * side * side);
    EXPECT_EQ(kindAndSize(path), before) << "Open changed the file";
    // Puts the measured growth into the test report, so that a slow rise can be seen before it
    // reaches the limit.
    RecordProperty("peak_growth_bytes", std::to_string(outcome.peakGrowthBytes));
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, BadPatternInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
