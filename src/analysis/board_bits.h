#pragma once
// A snapshot of a board for comparing and hashing whole boards quickly: one bit per cell holding 1
// and one per cell holding another value, in rows of 64-bit words. The other cells' values are not
// copied: they are read from the grids packed, whose values a run never changes (its other cells
// only vanish), so the grids must outlive the snapshot and stay unedited while it is compared.
//
// Moving a board by (dx, dy) on the torus puts cell (x, y) at ((x + dx) mod side, (y + dy) mod side).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grids.h"

namespace zellwerk {

// The rows of a board's bit planes where they lie, in a snapshot or in the grids themselves: what
// the hashing reads. Bits past the side are 0.
struct BoardBits {
    using Word = std::uint64_t;

    int side = 0;
    int words = 0;                  // words per row
    std::size_t stride = 0;         // words from one row to the next
    const Word* live = nullptr;     // row 0 of the cells holding 1
    const Word* others = nullptr;   // row 0 of the cells holding other values; nullptr: none
    const Grids* values = nullptr;  // where those cells' values are read

    const Word* row(int y) const { return live + std::size_t(y) * stride; }
    const Word* otherRow(int y) const { return others ? others + std::size_t(y) * stride : nullptr; }
    Cell value(int x, int y) const { return values->board(x, y); }
};

// The grids' board as it lies, no copy.
BoardBits boardBitsOf(const Grids& grids);

// True when `later` is `earlier` moved by (dx, dy), 0 <= dx, dy < side. One row of scratch memory.
bool movedEquals(const BoardBits& earlier, const BoardBits& later, int dx, int dy);

class PackedBoard {
public:
    using Word = std::uint64_t;

    void pack(const Grids& grids);  // reuses its memory when the side stays the same

    int side() const { return m_side; }
    int words() const { return m_words; }
    const Word* row(int y) const { return m_bits.data() + std::size_t(y) * std::size_t(m_words); }
    bool live(int x, int y) const { return (row(y)[x / 64] >> (x % 64)) & 1u; }
    BoardBits bits() const;

    // True when `later` is this board moved by (dx, dy), 0 <= dx, dy < side.
    bool movedEquals(const PackedBoard& later, int dx, int dy) const
    {
        return zellwerk::movedEquals(bits(), later.bits(), dx, dy);
    }

private:
    int m_side = 0;
    int m_words = 0;
    std::vector<Word> m_bits;
    std::vector<Word> m_others;  // empty when the board holds no other value
    const Grids* m_values = nullptr;
};

}  // namespace zellwerk
