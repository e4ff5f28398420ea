// SPDX-License-Identifier: GPL-3.0-or-later
// loadBoard and saveBoard, the one path of every front end: what each request puts on the board,
// and the outcome with its numbers for every refusal, the board then left as it was.

#include "pattern_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "cell_value.h"
#include "file_bytes.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::CellValue;
using test::nonZeroCells;
using test::PrintTo;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

using O = BoardLoadOutcome;

std::string lifeFile(const std::string& side, const std::vector<std::string>& rows)
{
    std::string bytes = "Zellwerk\r\n" + side;
    for (const std::string& row : rows)
        bytes += "\r\n" + row;
    return bytes;
}

const std::string kGlider = "x = 3, y = 3\nbo$2bo$3o!";

BoardLoadRequest request(PatternFormat format, int maxSide, BoardSize size = BoardSize::FromFile,
                         int side = 0, std::optional<CellPoint> at = std::nullopt)
{
    return {format, maxSide, size, side, at};
}

struct LoadCase {
    const char* name;
    std::string fileName;  // "" for a file that is not there
    std::string bytes;
    BoardLoadRequest request;
    O outcome;
    int side;  // the board's side, or the refused side
    LifeReadError readError;
    std::vector<CellValue> cells;  // the board's non-zero cells after a load
    std::string message;           // NotAPattern and NotPlaced
};

const LifeReadError kNone = LifeReadError::None;

std::vector<LoadCase> loadCases()
{
    const auto life = PatternFormat::Life;
    const auto rle = PatternFormat::Rle;
    const auto cells = PatternFormat::Cells;
    // clang-format off
    return {
        // .life, the board as the file holds it.
        {"life_fits", "a.life", lifeFile("3", {"010", "002"}), request(life, 3), O::Loaded, 3, kNone,
         {{1, 0, 1}, {2, 1, 2}}, ""},
        {"life_side_above_the_limit", "a.life", lifeFile("9", {"1"}), request(life, 8), O::SideLineTooLarge, 9,
         kNone, {}, ""},
        {"life_side_below_one", "a.life", lifeFile("0", {"1"}), request(life, 8), O::SideLineBelowOne, 0, kNone,
         {}, ""},
        {"life_no_side_number", "a.life", lifeFile("abc", {"1"}), request(life, 8), O::NoSideNumber, 0, kNone,
         {}, ""},
        {"life_no_side_line", "a.life", "Zellwerk\r\n", request(life, 8), O::ReadFailed, 0,
         LifeReadError::NoSideLine, {}, ""},
        {"life_empty", "a.life", "", request(life, 8), O::ReadFailed, 0, LifeReadError::Empty, {}, ""},
        {"missing_file", "", "", request(life, 8), O::ReadFailed, 0, LifeReadError::NotFound, {}, ""},
        {"missing_rle_file", "", "", request(rle, 8), O::ReadFailed, 0, LifeReadError::NotFound, {}, ""},
        {"name_not_in_the_code_page", "\xFF.life", lifeFile("3", {"1"}), request(life, 8), O::UnusableName, 0,
         kNone, {}, ""},
        // .life onto a kept board: the rows from the top-left corner, the side line unused.
        {"life_kept_same_size", "a.life", lifeFile("abc", {"100", "007"}), request(life, 8, BoardSize::Kept, 3),
         O::Loaded, 3, kNone, {{0, 0, 1}, {2, 1, 7}}, ""},
        {"life_kept_file_larger", "a.life", lifeFile("3", {"001", "010"}), request(life, 8, BoardSize::Kept, 2),
         O::Loaded, 2, kNone, {{1, 1, 1}}, ""},
        {"life_kept_file_smaller", "a.life", lifeFile("2", {"00", "04"}), request(life, 8, BoardSize::Kept, 4),
         O::Loaded, 4, kNone, {{1, 1, 4}}, ""},
        {"life_kept_no_rows", "a.life", lifeFile("3", {}), request(life, 8, BoardSize::Kept, 3), O::Loaded, 3,
         kNone, {}, ""},
        {"life_kept_above_the_limit", "a.life", lifeFile("3", {"1"}), request(life, 8, BoardSize::Kept, 9),
         O::BoardTooLarge, 9, kNone, {}, ""},
        {"life_kept_side_below_one", "a.life", lifeFile("3", {"1"}), request(life, 8, BoardSize::Kept, 0),
         O::NotPlaced, 0, kNone, {}, "盤面の一辺 0 は使えません（1 から 8192 まで）。"},
        // .life placed as a pattern.
        {"life_placed_centred", "a.life", lifeFile("2", {"11"}), request(life, 8, BoardSize::Placed, 4),
         O::Loaded, 4, kNone, {{1, 1, 1}, {2, 1, 1}}, ""},
        {"life_placed_at", "a.life", lifeFile("2", {"1"}), request(life, 8, BoardSize::Placed, 0, CellPoint{1, 0}),
         O::Loaded, 2, kNone, {{1, 0, 1}}, ""},
        {"life_placed_above_the_limit", "a.life", lifeFile("2", {"1"}), request(life, 8, BoardSize::Placed, 9),
         O::BoardTooLarge, 9, kNone, {}, ""},
        {"life_placed_on_a_smaller_board", "a.life", lifeFile("3", {"1"}), request(life, 8, BoardSize::Placed, 2),
         O::NotPlaced, 2, kNone, {}, "パターン（幅 3、高さ 3）が盤面（一辺 2）より大きいため置けません。"},
        // RLE and plaintext.
        {"rle_centred_at_least_3", "g.rle", "x = 1, y = 1\no!", request(rle, 8), O::Loaded, 3, kNone,
         {{1, 1, 1}}, ""},
        {"rle_torus_side", "g.rle", "x = 1, y = 1, rule = B3/S23:T5,5\no!", request(rle, 8), O::Loaded, 5, kNone,
         {{2, 2, 1}}, ""},
        {"rle_torus_above_the_limit", "g.rle", "x = 1, y = 1, rule = B3/S23:T9,9\no!", request(rle, 8),
         O::BoardTooLarge, 9, kNone, {}, ""},
        {"rle_kept_centred", "g.rle", kGlider, request(rle, 8, BoardSize::Kept, 5), O::Loaded, 5, kNone,
         {{2, 1, 1}, {3, 2, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, ""},
        {"rle_placed_at", "g.rle", "x = 1, y = 1\no!", request(rle, 8, BoardSize::Placed, 4, CellPoint{3, 0}),
         O::Loaded, 4, kNone, {{3, 0, 1}}, ""},
        {"rle_bad_format", "g.rle", "x = 1, y = 1\nq!", request(rle, 8), O::NotAPattern, 0, kNone, {},
         "RLE の 2 行目: 記号「q」は読めません（使えるのは b, o, $, ! と数）。"},
        // Room on the board: a kept board too small for the pattern grows to twice its larger
        // dimension, within maxSide; with resize-on-open the side is at least that and the board's.
        {"cells_larger_than_the_kept_board_gets_room", "r.cells", "OOOO", request(cells, 8, BoardSize::Kept, 3),
         O::Loaded, 8, kNone, {{2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}}, ""},
        {"cells_kept_room_within_the_limit", "r.cells", "OOOOO", request(cells, 8, BoardSize::Kept, 3),
         O::Loaded, 8, kNone, {{1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}}, ""},
        {"cells_kept_larger_than_the_limit", "r.cells", "OOOOOOOOO", request(cells, 8, BoardSize::Kept, 3),
         O::BoardTooLarge, 9, kNone, {}, ""},
        {"rle_resized_twice_the_pattern", "g.rle", kGlider, request(rle, 8, BoardSize::Resized, 4), O::Loaded, 6,
         kNone, {{2, 1, 1}, {3, 2, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, ""},
        {"rle_resized_keeps_a_larger_side", "g.rle", "x = 1, y = 1\no!", request(rle, 8, BoardSize::Resized, 7),
         O::Loaded, 7, kNone, {{3, 3, 1}}, ""},
        {"rle_resized_within_the_limit", "g.rle", "x = 5, y = 1\n5o!", request(rle, 8, BoardSize::Resized, 3),
         O::Loaded, 8, kNone, {{1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}}, ""},
        {"rle_resized_takes_the_torus_side", "g.rle", "x = 1, y = 1, rule = B3/S23:T5,5\no!",
         request(rle, 8, BoardSize::Resized, 7), O::Loaded, 5, kNone, {{2, 2, 1}}, ""},
        {"life_resized_takes_the_side_line", "a.life", lifeFile("2", {"01"}), request(life, 8, BoardSize::Resized, 7),
         O::Loaded, 2, kNone, {{1, 0, 1}}, ""},
        {"cells_kept_board_beyond_the_largest_pattern_side", "r.cells", "O",
         request(cells, 16000, BoardSize::Kept, 9000), O::NotPlaced, 9000, kNone, {},
         "盤面の一辺 9000 は使えません（1 から 8192 まで）。"},
    };
    // clang-format on
}

class LoadBoard : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadBoard, GivesTheOutcomeAndItsNumbers)
{
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file(c.fileName.empty() ? "none.life" : c.fileName);
    if (!c.fileName.empty())
        writeBytes(path, c.bytes);
    Grids grids(6);
    grids.setBoard(6, 6, 3);

    const BoardLoad load = loadBoard(path, c.request, grids);

    EXPECT_EQ(load.outcome, c.outcome);
    EXPECT_EQ(load.side, c.side);
    EXPECT_EQ(load.maxSide, c.request.maxSide);
    EXPECT_EQ(load.readError, c.readError);
    EXPECT_EQ(load.message, c.message);
    if (c.outcome == O::Loaded) {
        EXPECT_EQ(grids.side(), c.side);
        EXPECT_EQ(nonZeroCells(grids), c.cells);
    } else {
        EXPECT_EQ(grids.side(), 7);
        EXPECT_EQ(nonZeroCells(grids), (std::vector<CellValue>{{6, 6, 3}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadBoard, ::testing::ValuesIn(loadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sample names ----

struct NameCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

class RleNameOf : public ::testing::TestWithParam<NameCase> {};

TEST_P(RleNameOf, ReadsTheFirstNameLineBeforeTheHeader)
{
    TempDir dir;
    writeBytes(dir.file("p.rle"), GetParam().bytes);
    EXPECT_EQ(rleNameOf(dir.file("p.rle")), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, RleNameOf,
    ::testing::Values(NameCase{"name_line", "#N Glider\n#C a comment\n" + kGlider, "Glider"},
                      NameCase{"blanks_trimmed", "  #N \t Glider gun \t\r\n" + kGlider, "Glider gun"},
                      NameCase{"first_name_line_wins", "#N One\n#N Two\n" + kGlider, "One"},
                      NameCase{"empty_name_line_wins", "#N  \n#N Two\n" + kGlider, ""},
                      NameCase{"no_name_line", "#C Glider\n" + kGlider, ""},
                      NameCase{"tag_needs_a_blank", "#NGlider\n" + kGlider, ""},
                      NameCase{"name_after_the_header_unread", kGlider + "\n#N Late\n", ""},
                      NameCase{"name_of_a_refused_pattern", "#N Broken\nx = 1, y = 1\nq!", "Broken"},
                      NameCase{"utf8_name", "#N グライダー\n" + kGlider, "グライダー"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RleNameOf, NothingForAFileThatCannotBeOpened)
{
    TempDir dir;
    EXPECT_EQ(rleNameOf(dir.file("none.rle")), "");
    EXPECT_EQ(rleNameOf(dir.path().string()), "");
}

// ---- Saving ----

struct SaveCase {
    const char* name;
    std::string fileName;  // inside the folder
    PatternFormat format;
    Cell value;     // the one non-zero cell, at (1, 0)
    bool existing;  // a file stands at the path before
    BoardSaveOutcome outcome;
    AtomicWriteResult writeResult;
    std::optional<std::string> bytes;  // the file afterwards; nothing when none is there
};

class SaveBoard : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveBoard, GivesTheOutcome)
{
    const SaveCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file(c.fileName);
    if (c.existing)
        writeBytes(path, "old");
    Grids grids(1);
    grids.setBoard(1, 0, c.value);

    const BoardSave save = saveBoard(grids, path, {c.format, "name", false});

    EXPECT_EQ(save.outcome, c.outcome);
    EXPECT_EQ(save.writeResult, c.writeResult);
    EXPECT_EQ(save.originalExisted, c.outcome != BoardSaveOutcome::NotDeadAndLive && c.existing);
    EXPECT_EQ(readBytes(path), c.bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, SaveBoard,
    ::testing::Values(
        SaveCase{"rle", "a.rle", PatternFormat::Rle, 1, true, BoardSaveOutcome::Saved, AtomicWriteResult::Written,
                 "x = 2, y = 2, rule = B3/S23:T2,2\nbo!\n"},
        SaveCase{"plaintext_named", "a.cells", PatternFormat::Cells, 1, false, BoardSaveOutcome::Saved,
                 AtomicWriteResult::Written, "!Name: name\n.O\n..\n"},
        SaveCase{"digit_refused_for_rle", "a.rle", PatternFormat::Rle, 2, true, BoardSaveOutcome::NotDeadAndLive,
                 AtomicWriteResult::Written, "old"},
        SaveCase{"missing_folder", "none/a.life", PatternFormat::Life, 1, false, BoardSaveOutcome::WriteFailed,
                 AtomicWriteResult::CannotOpen, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SaveBoard, RefusalNamesTheFirstOtherCell)
{
    TempDir dir;
    Grids grids(1);
    grids.setBoard(1, 0, 2);
    const BoardSave save = saveBoard(grids, dir.file("a.cells"), {PatternFormat::Cells, "", false});
    EXPECT_EQ(
        save.message,
        "cells に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (1, 0) は 2 です。");
}

TEST(SaveBoard, NameOutsideTheCodePageIsUnusable)
{
    TempDir dir;
    const BoardSave save =
        saveBoard(Grids(1), dir.file("\xFE.life"), {PatternFormat::Life, "", false});
    EXPECT_EQ(save.outcome, BoardSaveOutcome::UnusableName);
}

// The runner writes to a descriptor named by its path as it stands; the window replaces the file
// the name leads to instead.
TEST(SaveBoard, DescriptorPathsAreStreamsOnTheCommandLineOnly)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::string path = "/dev/fd/" + std::to_string(full);
    const BoardSave onCommandLine = saveBoard(Grids(1), path, {PatternFormat::Life, "", true});
    EXPECT_EQ(onCommandLine.outcome, BoardSaveOutcome::StreamFailed);
    EXPECT_EQ(onCommandLine.writeResult, AtomicWriteResult::WriteFailed);
    const BoardSave inWindow = saveBoard(Grids(1), path, {PatternFormat::Life, "", false});
    EXPECT_EQ(inWindow.outcome, BoardSaveOutcome::WriteFailed);
    ::close(full);
}

}  // namespace
}  // namespace zellwerk
