/*
 * Packs the live cells of a square board into 64-bit words, one bit per cell, and tests whether a
 * later board equals this one moved on the torus. Cells that are neither 0 nor 1 go into a
 * separate list in row order, and both parts must match. The comparison writes to scratch buffers
 * held in the object although it is const, so one object must not run it in two threads at once.
 */
#include "packed_board.h"

#include <algorithm>

namespace zellwerk {

namespace {

using Word = PackedBoard::Word;

// `count` (1 to 64) bits of a row from bit `pos`, with pos + count within the row.
Word bitsAt(const Word* row, int pos, int count)
{
    const int word = pos / 64;
    const int bit = pos % 64;
    Word value = row[word] >> bit;
    // With pos 60 and count 10, the first word gives 4 bits and the next word supplies the other
    // 6, shifted up by 4.
    if (bit != 0 && bit + count > 64)
        value |= row[word + 1] << (64 - bit);
    // Shifting a 64-bit word by 64 is undefined, so a full word skips the mask.
    return count == 64 ? value : value & ((Word{1} << count) - 1);
}

}  // namespace

void PackedBoard::pack(const Grids& grids)
{
    m_side = grids.side();
    // Rounds up: a side of 100 takes 2 words. The 28 spare bits stay 0 here and in rotatedRow, so
    // whole words can be compared.
    m_words = (m_side + 63) / 64;
    m_bits.assign(std::size_t(m_side) * std::size_t(m_words), 0);
    m_scratch.resize(std::size_t(m_words));
    m_others.clear();
    for (int y = 0; y < m_side; ++y) {
        Word* bits = m_bits.data() + std::size_t(y) * std::size_t(m_words);
        for (int x = 0; x < m_side; ++x) {
            const Cell value = grids.board(x, y);
            if (value == 1)
                bits[x / 64] |= Word{1} << (x % 64);
            else if (value != 0)
                m_others.push_back({x, y, value});
        }
    }
}

void PackedBoard::rotatedRow(int y, int start, Word* out) const
{
    const Word* in = row(y);
    for (int j = 0; j < m_words; ++j) {
        const int first = j * 64;
        const int count = std::min(64, m_side - first);
        const int from = (start + first) % m_side;
        if (from + count <= m_side) {
            out[j] = bitsAt(in, from, count);
        } else {
            // The piece runs past the row's end and continues at column 0. With side 100 and start
            // 90, the first word takes 10 bits from column 90 and 54 from column 0, placed above
            // them.
            const int head = m_side - from;
            out[j] = bitsAt(in, from, head) | (bitsAt(in, 0, count - head) << head);
        }
    }
}

// dx and dy must not be negative or exceed the side, or the remainders below could give negative
// positions. With side 5 and dx 2, start is 3: column 0 of the later board is column 3 here.
bool PackedBoard::movedEquals(const PackedBoard& later, int dx, int dy) const
{
    if (later.m_side != m_side || later.m_others.size() != m_others.size())
        return false;
    // Row y of `later` is row y - dy of this board, read from column -dx.
    const int start = (m_side - dx) % m_side;
    for (int y = 0; y < m_side; ++y) {
        rotatedRow((y - dy + m_side) % m_side, start, m_scratch.data());
        if (!std::equal(m_scratch.begin(), m_scratch.end(), later.row(y)))
            return false;
    }
    m_movedOthers.clear();
    for (const OtherCell& cell : m_others)
        m_movedOthers.push_back({(cell.x + dx) % m_side, (cell.y + dy) % m_side, cell.value});
    // Wrapping can break the row order that pack produced, so the moved cells are sorted by y,
    // then x, before the lists are compared.
    std::sort(m_movedOthers.begin(), m_movedOthers.end(), [](const OtherCell& a, const OtherCell& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return m_movedOthers == later.m_others;
}

}  // namespace zellwerk
