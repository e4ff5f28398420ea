// SPDX-License-Identifier: GPL-3.0-or-later
// The start board of a run kept in a temporary file for replays: the same endings as with the
// board in memory, the board kept in memory when the folder cannot take the file, and a file that
// no longer holds the whole board reported rather than trusted. A replay board set aside in such a
// file between replays, and replayed again from the start when that file is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cell_value.h"
#include "formats_boards.h"
#include "kept_board.h"
#include "repeat_watch.h"
#include "run_analysis.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

namespace fs = std::filesystem;
using test::boardOf;
using test::rowsOf;

const std::vector<std::string> kGlider = {".O.", "..O", "OOO"};
// A spaceship alone in its rows beside a still life: its row hash comes back every period, and
// each time the board compared is not a moved copy, until the ship comes round.
const std::vector<std::string> kBlockAndShip = {"...OO", "...OO", ".....", ".....", ".....",
                                                ".....", ".O..O", "O....", "O...O", "OOOO."};

// The temporary folders a test offers: one that takes files, and ones that cannot.
class KeptBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.path().empty());
        std::ofstream(m_temp.file("plain-file")) << "not a folder";
    }

    std::string usable() const { return m_temp.path().string(); }
    std::vector<std::pair<const char*, std::string>> unusable() const
    {
        return {{"a missing folder", m_temp.file("missing")},
                {"a file, not a folder", m_temp.file("plain-file")}};
    }

    // The descriptors of the unlinked files kept in the usable folder, found among the process's own.
    std::vector<int> keptFiles() const
    {
        const std::string prefix = usable() + "/";
        std::vector<int> files;
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const fs::path target = fs::read_symlink(entry.path(), error);
            if (!error && target.string().starts_with(prefix) &&
                target.string().ends_with(" (deleted)"))
                files.push_back(std::stoi(entry.path().filename().string()));
        }
        return files;
    }
    int keptFile() const
    {
        const std::vector<int> files = keptFiles();
        return files.empty() ? -1 : files.front();
    }

    test::TempDir m_temp;
};

TEST_F(KeptBoardTest, GivesTheBoardBackFromTheFileOrFromMemory)
{
    Grids board = boardOf(70, {"O.2", ".9O", "3.."}, 60, 5);
    board.setBoard(64, 1, 20);  // values outside 2 to 15 are kept apart
    board.setBoard(1, 69, -4);
    struct Case {
        const char* name;
        Grids board;
    };
    const Case cases[] = {{"live cells alone", boardOf(70, kGlider, 63, 68)},
                          {"digits and other values", board}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<const char*, std::optional<std::string>>> places = {
            {"in the folder", usable()}, {"no folder", std::nullopt}};
        for (const auto& [name, folder] : unusable())
            places.emplace_back(name, folder);
        for (const auto& [name, folder] : places) {
            SCOPED_TRACE(name);
            const KeptBoard kept(c.board, folder);
            EXPECT_EQ(kept.inFile(), folder == usable());
            std::optional<Grids> restored;
            kept.restoreInto(restored);
            ASSERT_TRUE(restored.has_value());
            EXPECT_EQ(test::everyCell(*restored), test::everyCell(c.board));
            EXPECT_EQ(restored->countLive(), c.board.countLive());
            // It steps as the board does, and is read back again over the stepped board.
            Grids stepped = c.board;
            for (Grids* grids : {&*restored, &stepped}) {
                grids->computeNext();
                grids->copyNext();
            }
            EXPECT_EQ(test::everyCell(*restored), test::everyCell(stepped));
            kept.restoreInto(restored);
            EXPECT_EQ(test::everyCell(*restored), test::everyCell(c.board));
        }
    }
    // The file has no name: nothing is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.path()), fs::directory_iterator()), 1);
}

TEST_F(KeptBoardTest, EndingsAreTheSameWhereverTheStartBoardWaits)
{
    struct Case {
        const char* name;
        Grids board;
        std::size_t capacity;  // small ones thin the memory at once
    };
    // clang-format off
    const Case cases[] = {
        {"glider on 60", boardOf(60, kGlider, 20, 30), StateMemory::kDefaultCapacity},
        {"glider on 60, thinned memory", boardOf(60, kGlider, 20, 30), 2},
        {"block: still", boardOf(6, {"OO", "OO"}, 2, 2), StateMemory::kDefaultCapacity},
        {"tromino becomes a block", boardOf(6, {"OO", "O."}, 2, 2), StateMemory::kDefaultCapacity},
        {"R-pentomino on 60, thinned memory", boardOf(60, {".OO", "OO.", ".O."}, 29, 29), 3},
        {"block keeps a 2 beside it", boardOf(8, {"....", ".OO2", ".OO.", "...."}), StateMemory::kDefaultCapacity},
        {"lone digits are lost, then a blinker", boardOf(12, {"2.......9", ".........", "...OOO...", "3"}), 2},
        {"a ship beside a block: the replay board set aside between replays", boardOf(30, kBlockAndShip, 10, 5),
         StateMemory::kDefaultCapacity},
    };
    // clang-format on
    BandWorkers workers(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids inMemory = c.board;
        const RunAnalysis want = analyseRun(inMemory, 5000, workers, c.capacity);
        ASSERT_NE(int(want.ending), int(RunEnding::NoRepeat));
        std::vector<std::pair<const char*, std::string>> folders = {{"a usable folder", usable()}};
        for (const auto& place : unusable())
            folders.push_back(place);
        for (const auto& [name, folder] : folders) {
            SCOPED_TRACE(name);
            Grids grids = c.board;
            const RunAnalysis got = analyseRun(grids, 5000, workers, c.capacity, folder);
            EXPECT_EQ(analysisJson(got), analysisJson(want));
            EXPECT_EQ(rowsOf(grids), rowsOf(inMemory));
        }
    }
}

TEST_F(KeptBoardTest, FileNoLongerWholeIsReportedNotTrusted)
{
    const Grids board = boardOf(100, {"OO2", "OO."}, 50, 50);
    struct Case {
        const char* name;
        off_t keptBytes;
    };
    const Case cases[] = {{"emptied", 0}, {"cut short", 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeptBoard kept(board, usable());
        ASSERT_TRUE(kept.inFile());
        const int file = keptFile();
        ASSERT_GE(file, 0);
        ASSERT_EQ(::ftruncate(file, c.keptBytes), 0);
        std::optional<Grids> restored = board;
        EXPECT_THROW(kept.restoreInto(restored), KeptBoardLost);
        EXPECT_FALSE(restored.has_value());
    }
    // In a watch, when the first hash comes back and the start board is needed for the replay.
    BandWorkers workers(1);
    RepeatWatch watch(board, workers, StateMemory::kDefaultCapacity, usable());
    EXPECT_FALSE(watch.look(board).has_value());
    ASSERT_EQ(::ftruncate(keptFile(), 0), 0);
    EXPECT_THROW(watch.look(board), KeptBoardLost);
}

// A replay board set aside whose file is lost before the next replay: that replay starts again
// from the start board, the same ending.
TEST_F(KeptBoardTest, ReplayBoardSetAsideAndLostIsReplayedFromTheStart)
{
    const Grids start = boardOf(30, kBlockAndShip, 10, 5);
    Grids inMemory = start;
    const RunAnalysis want = analyseRun(inMemory, 1000);
    ASSERT_EQ(int(want.ending), int(RunEnding::Cycle));
    BandWorkers workers(1);
    RepeatWatch watch(start, workers, StateMemory::kDefaultCapacity, usable());
    const int startFile = keptFile();
    ASSERT_GE(startFile, 0);
    Grids grids = start;
    int lost = 0;
    std::optional<Repeat> repeat;
    for (int g = 0; g <= 1000 && !(repeat = watch.look(grids)); ++g) {
        for (const int file : keptFiles())
            if (file != startFile && ::lseek(file, 0, SEEK_END) > 0) {
                ASSERT_EQ(::ftruncate(file, 0), 0);
                ++lost;
            }
        grids.computeNext();
        grids.copyNext();
    }
    EXPECT_GT(lost, 1);
    ASSERT_TRUE(repeat.has_value());
    EXPECT_EQ(repeat->since, want.since);
    EXPECT_EQ(repeat->period, want.period);
    EXPECT_EQ(rowsOf(grids), rowsOf(inMemory));
}

}  // namespace
}  // namespace zellwerk
