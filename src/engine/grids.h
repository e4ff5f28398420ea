// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two grids of the game, `board` and `nextBoard`, on a square torus or bounded plane, and the
// generation step by the grids' rule.
//
// Cells that hold 1 are kept bit-parallel (one bit per cell, 64 cells per word) so a generation costs
// a few vector operations per 256 or 512 cells (generation_kernel.h). Cells holding any other
// non-zero value (digits 2 to 9 from a pattern file, negatives from an edit) are marked in a second
// pair of bit planes, with their values in a plane of their own, four bits per cell (values 2 to
// 15; any other value is kept apart, by cell); these are made only when the first such value is
// written. A run never changes these values (such cells only vanish), so copies of the grids share
// one value plane until one of them is edited. Their rule is bitwise too: never live, born as a
// dead cell is, else kept where a live cell would survive (with two neighbours under Conway's
// rule), else 0.
//
// computeNext makes the next generation in one pass and notes on the way whether it differs from
// the board and how many cells live, so hasChanged, copyNext, hasLife and countLive cost nothing;
// copyNext swaps the grids instead of copying them, and nextBoard reads as the board until the next
// computeNext or edit.
//
// Fresh grids (create, resizeBoard) hold the board's plane alone; nextBoard's planes, all 0 until
// then, are made at the first computeNext, so a board filled from a pattern in memory has only its
// own plane beside the pattern. Past that first step no memory is allocated by computeNext (on
// threads too), hasChanged, copyNext, hasLife or countLive; only create, resizeBoard, the first
// setBoard of another value, stepInPlace (its scratch at the first call, a few words of
// bookkeeping a piece at every call on threads) and the first computeNext after
// releaseNextPlanes allocate.
// Not thread-safe; one owner (which may lend the step to BandWorkers).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "aligned_words.h"
#include "generation_kernel.h"
#include "rule.h"

namespace zellwerk {

class BandWorkers;

using Cell = std::int16_t;

class Grids {
public:
    // Both grids with boardMax + 1 cells per side, every cell 0. boardMax must be >= 0.
    explicit Grids(std::int16_t boardMax = 0);

    // Creating the grids: both at the new size, every cell 0.
    void create(std::int16_t boardMax);
    // Both grids take the new size; `board` keeps the overlap anchored at (0, 0), the rest is 0,
    // and `nextBoard` is all 0.
    void resizeBoard(std::int16_t boardMax);

    void computeNext();  // nextBoard from board by the rule
    // The same, the rows shared out in bands among the workers' threads; the same result.
    void computeNext(BandWorkers& workers);
    bool hasChanged() const;  // some cell of board differs from nextBoard
    std::int32_t copyNext();  // board = nextBoard; returns the cells now holding 1
    // The board becomes its next generation, as computeNext and copyNext would make it, written over
    // the board itself: no next generation's planes are made or used, only a few bands of rows of
    // scratch (kept for the next call). Returns the cells now holding 1; nextBoard then reads as
    // the board. When no cell holds another value any more, their planes are given back.
    std::int32_t stepInPlace();
    std::int32_t
    stepInPlace(BandWorkers& workers);  // the rows shared out among the workers' threads
    // Gives back the next generation's planes while they hold nothing (nextBoard reads as the
    // board, as after copyNext; otherwise nothing is done): the next computeNext makes them again.
    void releaseNextPlanes();
    bool hasLife() const { return m_live > 0; }  // some cell of board holds 1
    std::int32_t countLive() const { return m_live; }

    // The rule and topology computeNext and stepInPlace follow; Conway's on the torus at first.
    const Rule& rule() const { return m_rule; }
    void setRule(const Rule& rule) { m_rule = rule; }

    std::int16_t boardMax() const { return static_cast<std::int16_t>(m_side - 1); }
    int side() const { return m_side; }

    // Cell access, (x, y) with 0 <= x, y <= boardMax; x is the column, y the row. Inline: drawing
    // and the file writers read every cell.
    Cell board(int x, int y) const { return cellOf(m_board, m_boardOthers, x, y); }
    void setBoard(int x, int y, Cell value);
    Cell nextBoard(int x, int y) const
    {
        return m_nextIsBoard    ? board(x, y)
               : m_next.empty() ? Cell(0)
                                : cellOf(m_next, m_nextOthers, x, y);
    }

    // Every cell of board to 0.
    void clearBoard();

    // A copy of the board alone with its rule, for keeping a board aside: the next generation's
    // planes are made again at its first computeNext (which then allocates), its nextBoard reads as
    // the board.
    Grids boardOnly() const;

    // Setting a board's bits aside (in a file, say) while they are not needed: boardPlanes gives
    // the words of the board's planes, padding included (the cells holding 1, then those holding
    // other values when it may hold any); boardOnlyWithoutPlanes is a board-only copy without them,
    // only its side, live count and values, of which no cell may be read or stepped until
    // refillBoardPlanes makes the planes again, all 0, and has `fill` fill each in turn.
    std::vector<std::span<const std::uint64_t>> boardPlanes() const;
    Grids boardOnlyWithoutPlanes() const;
    void refillBoardPlanes(const std::function<void(std::span<std::uint64_t>)>& fill);

    // The board's rows as bits, `words()` words each (bit x % 64 of word x / 64 is column x, bits
    // past the side 0): the cells holding 1, and the cells holding other values (nullptr when
    // there are none). For copying and hashing whole boards.
    int words() const { return m_words; }
    std::size_t stride() const { return m_stride; }  // words from one row to the next
    const std::uint64_t* liveRow(int y) const { return m_board.data() + rowStart(y); }
    const std::uint64_t* otherRow(int y) const
    {
        return m_mayHoldOthers ? m_boardOthers.data() + rowStart(y) : nullptr;
    }
    // The values of a row's cells, read where otherRow has a bit: valueRow(y)[x].
    class ValueRow {
    public:
        ValueRow(const Grids* grids, std::size_t start) : m_grids(grids), m_start(start) {}
        Cell operator[](int x) const { return m_grids->otherValue(m_start + std::size_t(x)); }
        friend bool operator==(const ValueRow& row, std::nullptr_t)
        {
            return row.m_grids == nullptr;
        }

    private:
        const Grids* m_grids;
        std::size_t m_start;
    };
    // Row y's values; equal to nullptr when otherRow(y) is nullptr.
    ValueRow valueRow(int y) const
    {
        return m_mayHoldOthers ? ValueRow(this, std::size_t(y) * std::size_t(m_side))
                               : ValueRow(nullptr, 0);
    }
    // Row y of the board from `ones` (`words()` words, bits past the side ignored): 1 where a bit is
    // set, 0 elsewhere. The same as setBoard for every cell of the row, a word at a time.
    void setLiveRow(int y, const std::uint64_t* ones);

private:
    using Word = std::uint64_t;

    Rule m_rule;

    std::size_t rowStart(int y) const;
    bool bit(const AlignedWords& plane, int x, int y) const
    {
        return (plane[rowStart(y) + unsigned(x) / 64] >> (unsigned(x) % 64)) & 1u;
    }
    Cell cellOf(const AlignedWords& ones, const AlignedWords& others, int x, int y) const
    {
        if (bit(ones, x, y))
            return 1;
        if (!m_mayHoldOthers || !bit(others, x, y))
            return 0;
        return otherValue(std::size_t(y) * std::size_t(m_side) + std::size_t(x));
    }
    // The four bits kept for cell `index` (y * side + x): the value itself, or 0 when it is kept apart.
    unsigned valueCode(std::size_t index) const
    {
        return (m_values->codes[index / 2] >> (index % 2 * 4)) & 15u;
    }
    Cell otherValue(std::size_t index) const
    {
        const unsigned code = valueCode(index);
        return code != 0 ? Cell(code) : m_values->rare.at(index);
    }
    void setOtherValue(std::size_t index, Cell value);
    std::size_t planeWords() const;
    void makeOtherPlanes();
    void detachNext();
    void computeRows(BandWorkers* workers);
    std::int32_t stepRowsInPlace(BandWorkers* workers);
    void makeNextPlanes();
    void makeValuesOwn();

    int m_side = 1;
    int m_words = 1;           // words per row
    std::size_t m_stride = 0;  // words from one row to the next, padding included
    AlignedWords m_board;      // one bit per cell: the cell holds 1
    AlignedWords m_next;
    AlignedWords m_boardOthers;     // one bit per cell: the cell holds another non-zero value;
    AlignedWords m_nextOthers;      // both empty until the first such value is written
    AlignedWords m_inPlaceScratch;  // stepInPlace's bands, made at its first call
    std::vector<GenerationTally> m_pieceTallies;  // computeNext's on threads, a piece each
    struct OtherValues {
        std::vector<std::uint8_t> codes;  // two cells a byte, by cell index y * side + x
        std::unordered_map<std::size_t, Cell>
            rare;  // values outside 2 to 15 (code 0), by cell index
    };
    std::shared_ptr<OtherValues> m_values;  // the values of those cells; null until one is written
    bool m_mayHoldOthers = false;           // false: both other planes are empty or all 0
    bool m_nextIsBoard = false;     // nextBoard is the board (after copyNext): m_next is stale
    std::int32_t m_live = 0;        // cells of board holding 1
    std::int32_t m_nextLive = 0;    // cells of nextBoard holding 1
    bool m_nextOthersLeft = false;  // some cell of nextBoard holds another value
    bool m_changedKnown = true;     // m_changed holds hasChanged(); false after an edit
    bool m_changed = false;
};

}  // namespace zellwerk
