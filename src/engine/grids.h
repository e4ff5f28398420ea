#pragma once
// The two grids of the game, `board` and `nextBoard`, on a square torus, and the generation step.
//
// Cells that hold 1 are kept bit-parallel (one bit per cell, 64 cells per word) so a generation costs
// a few word operations per 64 cells. Cells holding any other non-zero value (digits 2 to 9 from a
// pattern file, negatives from an edit) are rare; they are kept apart, in a sorted list, and stepped
// one by one so that their rule holds exactly: never live, kept with exactly two live neighbours.
//
// No memory is allocated by computeNext, hasChanged, copyNext, hasLife or countLive; only create and
// resizeBoard allocate. Not thread-safe; one owner.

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
    // A cell holding a value other than 0 and 1, by its position y * side + x.
    struct OtherCell {
        std::int32_t pos;
        Cell value;
    };
    using Word = std::uint64_t;

    Word* row(std::vector<Word>& plane, int y) { return plane.data() + std::size_t(y) * m_words; }
    const Word* row(const std::vector<Word>& plane, int y) const
    {
        return plane.data() + std::size_t(y) * m_words;
    }
    Cell cellOf(const std::vector<Word>& plane, const std::vector<OtherCell>& others, int x,
                int y) const
    {
        if ((plane[std::size_t(y) * m_words + unsigned(x) / 64] >> (unsigned(x) % 64)) & 1u)
            return 1;
        return others.empty() ? Cell{0} : otherValue(others, y * m_side + x);
    }
    static Cell otherValue(const std::vector<OtherCell>& others, std::int32_t pos);
    void shiftRow(int y, Word* left, Word* right) const;
    int liveNeighbours(int x, int y) const;

    int m_side = 1;
    int m_words = 1;             // words per row
    Word m_lastWordMask = 1;     // valid bits of the last word of a row
    std::vector<Word> m_board;   // one bit per cell: the cell holds 1
    std::vector<Word> m_next;
    std::vector<Word> m_shifted; // scratch: left and right neighbours of three rows
    std::vector<OtherCell> m_boardOthers;  // sorted by pos
    std::vector<OtherCell> m_nextOthers;   // sorted by pos; capacity kept >= m_boardOthers.size()
};

}  // namespace zellwerk
