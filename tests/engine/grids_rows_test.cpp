// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the board a row of words at a time agrees with reading and writing it cell
// by cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "grids.h"

namespace zellwerk {
namespace {

// Compares access to whole rows of packed cells with access to single cells, on random boards
// whose sides lie around the 64-bit word limit. The boards are about one third ones, with roughly
// one cell in thirty holding a digit from 2 to 9, so both kinds of row are in use. Further tests
// follow stored values through overwriting, resizing, clearing and copying, and check that copies
// step alike yet stay independent.
Grids randomBoard(int side, std::mt19937& random)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grids.setBoard(x, y,
                           random() % 3 == 0    ? 1
                           : random() % 20 == 0 ? Cell(2 + random() % 8)
                                                : 0);
    return grids;
}

// Stops at the first differing cell, and then the count is not compared. The loops use the wanted
// board's side, so both boards must have the same size.
void expectSameBoard(const Grids& got, const Grids& want)
{
    for (int y = 0; y < want.side(); ++y)
        for (int x = 0; x < want.side(); ++x)
            ASSERT_EQ(got.board(x, y), want.board(x, y)) << x << "," << y;
    EXPECT_EQ(got.countLive(), want.countLive());
}

TEST(GridsRows, ReadRowsAgreeWithTheCells)
{
    std::mt19937 random(21);
    // These sides need 1, 1, 1, 2 and 3 words a row: a lone cell, one bit short of a word, a full
    // word, one bit over, and a partly filled third word.
    for (int side : {1, 63, 64, 65, 130}) {
        SCOPED_TRACE(side);
        const Grids grids = randomBoard(side, random);
        for (int y = 0; y < side; ++y) {
            const std::uint64_t* ones = grids.liveRow(y);
            const std::uint64_t* others = grids.otherRow(y);
            for (int x = 0; x < side; ++x) {
                const Cell value = grids.board(x, y);
                // Cell x is bit x % 64 of word x / 64, so x = 70 is bit 6 of word 1. Only the
                // value 1 sets a bit here; a digit is marked in the other row instead.
                EXPECT_EQ((ones[x / 64] >> (x % 64)) & 1u, value == 1 ? 1u : 0u);
                // The row of other values may be null, which means that no cell in it holds one.
                const bool other = others && ((others[x / 64] >> (x % 64)) & 1u);
                EXPECT_EQ(other, value != 0 && value != 1);
                if (other) {
                    // The value row is read only where the other bit is set; for zeros and ones
                    // nothing is expected of it.
                    EXPECT_EQ(grids.valueRow(y)[x], value);
                }
            }
        }
    }
    EXPECT_EQ(Grids(9).valueRow(0), nullptr);  // no other value yet
}

TEST(GridsRows, WrittenRowsAgreeWithCellByCellWrites)
{
    std::mt19937 random(22);
    for (int side : {1, 63, 64, 65, 130}) {
        SCOPED_TRACE(side);
        Grids byRows = randomBoard(side, random);
        byRows.computeNext();
        byRows.copyNext();  // nextBoard now reads as the board: a row written must not change it
        // Taken before any row is written, to show later that the next generation did not move.
        const Grids before = byRows;
        Grids byCells = byRows;
        const int words = byRows.words();
        std::vector<std::uint64_t> row(static_cast<std::size_t>(words));
        // Every second row is left alone, so a write that spills into a neighbouring row shows up.
        for (int y = 0; y < side; y += 2) {
            for (std::uint64_t& word : row)
                word = (std::uint64_t(random()) << 32) | random();  // bits past the side too
            // With side 65 the second word has 63 spare bits, most likely some of them set; they
            // must not reach the count or the next generation. Digits in the row have to give way
            // to the written zeros and ones.
            byRows.setLiveRow(y, row.data());
            for (int x = 0; x < side; ++x)
                byCells.setBoard(x, y, Cell((row[std::size_t(x / 64)] >> (x % 64)) & 1u));
        }
        expectSameBoard(byRows, byCells);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(byRows.nextBoard(x, y), before.board(x, y));
        EXPECT_EQ(byRows.hasChanged(), byCells.hasChanged());
        byRows.computeNext();
        byCells.computeNext();
        byRows.copyNext();
        byCells.copyNext();
        expectSameBoard(byRows, byCells);
    }
}

// Values 2 to 15 are kept in four bits a cell, every other one apart; each comes back as written,
// after overwriting, resizing and copying.
TEST(GridsValues, EveryValueComesBack)
{
    const Cell values[] = {2, 9, 15, 16, -1, 300, -32768, 32767};
    const int side = 9;
    Grids grids(static_cast<std::int16_t>(side - 1));
    auto valueAt = [&](int x, int y, int round) {
        // Each round moves every cell one place along the list: (0, 3) holds 32767, then 2, then
        // 9, so it passes from a value kept apart to ones kept in four bits.
        return values[std::size_t(x * 3 + y * 5 + round) % std::size(values)];
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                grids.setBoard(x, y, valueAt(x, y, round));
        const Grids copy = grids;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                ASSERT_EQ(grids.board(x, y), valueAt(x, y, round)) << x << "," << y;
                ASSERT_EQ(copy.valueRow(y)[x], valueAt(x, y, round)) << x << "," << y;
            }
    }
    grids.setBoard(4, 4, 1);
    grids.setBoard(5, 5, 0);
    grids.resizeBoard(12);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            // Cells beyond the old side of 9 must be zero; the rest keep the values of round 2,
            // the last one written, apart from the two edits.
            const Cell want = x >= side || y >= side ? 0
                              : x == 4 && y == 4     ? 1
                              : x == 5 && y == 5     ? 0
                                                     : valueAt(x, y, 2);
            ASSERT_EQ(grids.board(x, y), want) << x << "," << y;
        }
    // Shrinking to side 5 keeps the 1 at (4, 4), now the corner, and cuts off (5, 5).
    grids.resizeBoard(4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(grids.board(x, y), x == 4 && y == 4 ? 1 : valueAt(x, y, 2)) << x << "," << y;
    grids.clearBoard();
    // Storing a digit after the clear must not bring old ones back, so (2, 2) is checked too.
    grids.setBoard(1, 1, 7);
    EXPECT_EQ(grids.board(1, 1), 7);
    EXPECT_EQ(grids.board(2, 2), 0);
}

// A board-only copy steps as the grids it was taken from; copies share the values until one of
// them is edited, and an edit of one leaves the other as it was.
TEST(GridsValues, BoardOnlyCopiesStepAlikeAndEditsStayApart)
{
    std::mt19937 random(23);
    for (int side : {1, 65, 130}) {
        SCOPED_TRACE(side);
        Grids grids = randomBoard(side, random);
        // Puts a value too large for four bits on every board, even the one with a single cell.
        grids.setBoard(0, 0, 300);
        Grids copy = grids.boardOnly();
        expectSameBoard(copy, grids);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(copy.nextBoard(x, y), grids.board(x, y));
        for (int generation = 0; generation < 4; ++generation) {
            grids.computeNext();
            copy.computeNext();
            EXPECT_EQ(copy.hasChanged(), grids.hasChanged());
            EXPECT_EQ(copy.copyNext(), grids.copyNext());
            expectSameBoard(copy, grids);
        }
        // Three boards are in play: kept is copied from grids and edited from kept. Overwriting
        // every cell of edited must leave kept equal to grids.
        const Grids kept = grids.boardOnly();
        Grids edited = kept;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                edited.setBoard(x, y, Cell(2 + (x + y) % 8));
        expectSameBoard(kept, grids);
        EXPECT_EQ(edited.board(side - 1, side - 1), Cell(2 + (2 * side - 2) % 8));
    }
}

}  // namespace
}  // namespace zellwerk
