#pragma once
// A snapshot of a board for comparing and hashing whole boards quickly: one bit per live cell,
// rows of 64-bit words, and the rare cells holding other values listed apart.
//
// Moving a board by (dx, dy) on the torus puts cell (x, y) at ((x + dx) mod side, (y + dy) mod side).

#include <cstdint>
#include <vector>

#include "band_workers.h"
#include "grids.h"

namespace zellwerk {

class PackedBoard {
public:
    using Word = std::uint64_t;
    struct OtherCell {
        int x;
        int y;
        Cell value;
        bool operator==(const OtherCell&) const = default;
    };

    void pack(const Grids& grids);  // reuses its memory when the side stays the same

    int side() const { return m_side; }
    int words() const { return m_words; }
    const Word* row(int y) const { return m_bits.data() + std::size_t(y) * std::size_t(m_words); }
    bool live(int x, int y) const { return (row(y)[x / 64] >> (x % 64)) & 1u; }
    const std::vector<OtherCell>& others() const { return m_others; }  // in row-major order

    // True when `later` is this board moved by (dx, dy), 0 <= dx, dy < side.
    bool movedEquals(const PackedBoard& later, int dx, int dy) const;

    // Row y read from column `start`, cyclically: bit i of `out` is cell ((start + i) mod side, y).
    void rotatedRow(int y, int start, Word* out) const;

    // The board turned about its diagonal: line x holds column x, bit y % 64 of word y / 64 being
    // cell (x, y); `words()` words per line. Made on the workers' threads when given.
    const std::vector<Word>& columns(BandWorkers* workers = nullptr) const;

private:
    void turnBlockRows(int begin, int end) const;  // columns() for rows of 64 x 64 blocks

    int m_side = 0;
    int m_words = 0;
    std::vector<Word> m_bits;
    std::vector<OtherCell> m_others;
    mutable std::vector<Word> m_scratch;  // one row
    mutable std::vector<OtherCell> m_movedOthers;
    mutable std::vector<Word> m_columns;
};

}  // namespace zellwerk
