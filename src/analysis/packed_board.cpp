/*
 * Copies a board's planes of live cells and of other cells into rows without gaps, and tells
 * whether one board is another moved across the torus. movedEquals turns each source row by the
 * shift into m_scratch and compares it with the matching row of the later board. The values of
 * other cells are not copied: they are read through m_values, so the grids given to pack must
 * still exist and hold the same board when boards are compared. As m_scratch is written even in
 * const calls, one board cannot serve two threads at once.
 */
#include "packed_board.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

namespace {

using Word = PackedBoard::Word;

// `count` (1 to 64) bits of a row from bit `pos`, with pos + count within the row.
Word bitsAt(const Word* row, int pos, int count)
{
    // With pos 60 and count 10, the low 4 bits come from the top of one word and the other 6 from
    // the next, shifted up by 4.
    const int word = pos / 64;
    const int bit = pos % 64;
    Word value = row[word] >> bit;
    if (bit != 0 && bit + count > 64)
        value |= row[word + 1] << (64 - bit);
    // A full word skips the mask, since shifting a 64-bit value by 64 is undefined.
    return count == 64 ? value : value & ((Word{1} << count) - 1);
}

}  // namespace

// A view, not a copy: its pointers hold only while the grids keep these planes in place.
BoardBits boardBitsOf(const Grids& grids)
{
    return {grids.side(), grids.words(), grids.stride(), grids.liveRow(0), grids.otherRow(0), &grids};
}

void PackedBoard::pack(const Grids& grids)
{
    m_side = grids.side();
    m_words = grids.words();
    m_values = &grids;
    const std::size_t size = std::size_t(m_side) * std::size_t(m_words);
    m_bits.resize(size);
    m_scratch.resize(std::size_t(m_words));
    // An empty m_others stands for a board without a plane of other cells; bits and movedEquals
    // rely on that.
    if (grids.otherRow(0))
        m_others.resize(size);
    else
        m_others.clear();
    for (int y = 0; y < m_side; ++y) {
        std::copy_n(grids.liveRow(y), m_words, m_bits.begin() + std::ptrdiff_t(y) * m_words);
        if (const Word* others = grids.otherRow(y))
            std::copy_n(others, m_words, m_others.begin() + std::ptrdiff_t(y) * m_words);
    }
}

BoardBits PackedBoard::bits() const
{
    return {m_side, m_words, std::size_t(m_words), m_bits.data(),
            m_others.empty() ? nullptr : m_others.data(), m_values};
}

void PackedBoard::rotated(const Word* in, int start, Word* out) const
{
    for (int j = 0; j < m_words; ++j) {
        const int first = j * 64;
        const int count = std::min(64, m_side - first);
        // With side 100 and start 70, word 0 joins columns 70 to 99 and 0 to 33 (head 30), and
        // word 1 takes columns 34 to 69 in one piece.
        const int from = (start + first) % m_side;
        if (from + count <= m_side) {
            out[j] = bitsAt(in, from, count);
        } else {
            const int head = m_side - from;
            out[j] = bitsAt(in, from, head) | (bitsAt(in, 0, count - head) << head);
        }
    }
}

bool PackedBoard::movedEquals(const PackedBoard& later, int dx, int dy) const
{
    if (later.m_side != m_side)
        return false;
    const bool others = !m_others.empty() || !later.m_others.empty();
    auto sameRow = [&](const Word* wanted) {
        // A null row counts as one with no bits set.
        return wanted ? std::equal(m_scratch.begin(), m_scratch.end(), wanted)
                      : std::all_of(m_scratch.begin(), m_scratch.end(), [](Word w) { return w == 0; });
    };
    // Row y of `later` is row y - dy of this board, read from column -dx.
    const int start = (m_side - dx) % m_side;
    for (int y = 0; y < m_side; ++y) {
        // Adding the side keeps the row from going negative: with side 10 and dy 3, row 1 comes
        // from row 8.
        const int from = (y - dy + m_side) % m_side;
        rotated(row(from), start, m_scratch.data());
        if (!sameRow(later.row(y)))
            return false;
        if (!others)
            continue;
        if (m_others.empty())
            std::fill(m_scratch.begin(), m_scratch.end(), 0);
        else
            rotated(otherRow(from), start, m_scratch.data());
        if (!sameRow(later.otherRow(y)))
            return false;
        // Equal bits only show that other cells lie in the same places, so each one's value is
        // compared too; w &= w - 1 drops the lowest set bit.
        for (int j = 0; j < m_words; ++j)
            for (Word w = m_scratch[std::size_t(j)]; w != 0; w &= w - 1) {
                const int x = j * 64 + std::countr_zero(w);
                if (later.m_values->board(x, y) != m_values->board((x + start) % m_side, from))
                    return false;
            }
    }
    return true;
}

}  // namespace zellwerk
