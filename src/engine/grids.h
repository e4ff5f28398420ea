#pragma once
// The two grids of the game, `board` and `nextBoard`, on a square torus, and the generation step.
//
// Cells that hold 1 are kept bit-parallel (one bit per cell, 64 cells per word) so a generation costs
// a few word operations per 64 cells. Cells holding any other non-zero value (digits 2 to 9 from a
// pattern file, negatives from an edit) are marked in a second bit plane, with their values in a
// plane of their own that is made only when the first such value is written. Their rule is bitwise
// too: never live, kept exactly where the neighbour count is two.
//
// No memory is allocated by computeNext, hasChanged, copyNext, hasLife or countLive; only create,
// resizeBoard and the first setBoard of another value allocate. Not thread-safe; one owner.

#include <cstdint>
#include <vector>

namespace zellwerk {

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

    void computeNext();        // nextBoard from board by the rule
    bool hasChanged() const;   // some cell of board differs from nextBoard
    std::int32_t copyNext();   // board = nextBoard; returns the cells now holding 1
    bool hasLife() const;      // some cell of board holds 1
    std::int32_t countLive() const;

    std::int16_t boardMax() const { return static_cast<std::int16_t>(m_side - 1); }
    int side() const { return m_side; }

    // Cell access, (x, y) with 0 <= x, y <= boardMax; x is the column, y the row. Inline: drawing
    // and the file writers read every cell.
    Cell board(int x, int y) const { return cellOf(m_board, m_boardOthers, x, y); }
    void setBoard(int x, int y, Cell value);
    Cell nextBoard(int x, int y) const { return cellOf(m_next, m_nextOthers, x, y); }

    // Every cell of board to 0.
    void clearBoard();

private:
    using Word = std::uint64_t;

    Word* row(std::vector<Word>& plane, int y) { return plane.data() + std::size_t(y) * m_words; }
    const Word* row(const std::vector<Word>& plane, int y) const
    {
        return plane.data() + std::size_t(y) * m_words;
    }
    bool bit(const std::vector<Word>& plane, int x, int y) const
    {
        return (plane[std::size_t(y) * m_words + unsigned(x) / 64] >> (unsigned(x) % 64)) & 1u;
    }
    Cell cellOf(const std::vector<Word>& ones, const std::vector<Word>& others, int x, int y) const
    {
        if (bit(ones, x, y))
            return 1;
        if (!m_mayHoldOthers || !bit(others, x, y))
            return 0;
        return m_otherValues[std::size_t(y) * m_side + x];
    }
    void shiftRow(int y, Word* left, Word* right) const;

    int m_side = 1;
    int m_words = 1;                 // words per row
    Word m_lastWordMask = 1;         // valid bits of the last word of a row
    std::vector<Word> m_board;       // one bit per cell: the cell holds 1
    std::vector<Word> m_next;
    std::vector<Word> m_boardOthers; // one bit per cell: the cell holds another non-zero value
    std::vector<Word> m_nextOthers;
    std::vector<Cell> m_otherValues; // the values of those cells; empty until one is written
    bool m_mayHoldOthers = false;    // false: both other planes are all 0
    std::vector<Word> m_shifted;     // scratch: left and right neighbours of three rows
};

}  // namespace zellwerk
