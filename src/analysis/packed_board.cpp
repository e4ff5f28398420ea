#include "packed_board.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

namespace {

using Word = PackedBoard::Word;

// `count` (1 to 64) bits of a row from bit `pos`, with pos + count within the row.
Word bitsAt(const Word* row, int pos, int count)
{
    const int word = pos / 64;
    const int bit = pos % 64;
    Word value = row[word] >> bit;
    if (bit != 0 && bit + count > 64)
        value |= row[word + 1] << (64 - bit);
    return count == 64 ? value : value & ((Word{1} << count) - 1);
}

// Turns a 64 x 64 block of bits about its diagonal: bit x of word y goes to bit y of word x.
void transposeBlock(Word* block)
{
    Word mask = 0x00000000ffffffff;
    for (int width = 32; width != 0; width >>= 1, mask ^= mask << width)
        for (int k = 0; k < 64; k = ((k | width) + 1) & ~width) {
            const Word t = ((block[k] >> width) ^ block[k | width]) & mask;
            block[k] ^= t << width;
            block[k | width] ^= t;
        }
}

}  // namespace

void PackedBoard::pack(const Grids& grids)
{
    m_side = grids.side();
    m_words = grids.words();
    m_bits.resize(std::size_t(m_side) * std::size_t(m_words));
    m_scratch.resize(std::size_t(m_words));
    m_columns.clear();
    m_others.clear();
    for (int y = 0; y < m_side; ++y) {
        std::copy_n(grids.liveRow(y), m_words, m_bits.begin() + std::ptrdiff_t(y) * m_words);
        if (const Word* others = grids.otherRow(y))
            for (int j = 0; j < m_words; ++j)
                for (Word w = others[j]; w != 0; w &= w - 1) {
                    const int x = j * 64 + std::countr_zero(w);
                    m_others.push_back({x, y, grids.board(x, y)});
                }
    }
}

const std::vector<PackedBoard::Word>& PackedBoard::columns(BandWorkers* workers) const
{
    if (!m_columns.empty() || m_side == 0)
        return m_columns;
    m_columns.assign(m_bits.size(), 0);
    BandWorkers oneThread(1);
    (workers ? *workers : oneThread).share(m_words, [&](int, int begin, int end) {
        turnBlockRows(begin, end);
    });
    return m_columns;
}

void PackedBoard::turnBlockRows(int begin, int end) const
{
    Word block[64];
    for (int by = begin; by < end; ++by)
        for (int bx = 0; bx < m_words; ++bx) {
            for (int i = 0; i < 64; ++i) {
                const int y = by * 64 + i;
                block[i] = y < m_side ? row(y)[bx] : 0;
            }
            transposeBlock(block);
            for (int i = 0; i < 64 && bx * 64 + i < m_side; ++i)
                m_columns[std::size_t(bx * 64 + i) * std::size_t(m_words) + std::size_t(by)] = block[i];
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
            const int head = m_side - from;
            out[j] = bitsAt(in, from, head) | (bitsAt(in, 0, count - head) << head);
        }
    }
}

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
    std::sort(m_movedOthers.begin(), m_movedOthers.end(), [](const OtherCell& a, const OtherCell& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return m_movedOthers == later.m_others;
}

}  // namespace zellwerk
