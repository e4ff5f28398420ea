#include "grids.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zellwerk {

namespace {

using Word = std::uint64_t;
constexpr int kBits = 64;

bool bitAt(const Word* row, int x) { return (row[x / kBits] >> (x % kBits)) & 1u; }

// One row of the next generation from the rows above (u), at (c) and below (d): L, C and R are the
// cells to the left of, at and to the right of each position. The neighbour count is summed by
// bit-sliced adders; the rule needs only "count is 2 or 3" and "count is odd".
[[gnu::target_clones("avx2", "default")]] void stepRow(
    const Word* __restrict lu, const Word* __restrict cu, const Word* __restrict ru,
    const Word* __restrict lc, const Word* __restrict cc, const Word* __restrict rc,
    const Word* __restrict ld, const Word* __restrict cd, const Word* __restrict rd,
    Word* __restrict out, int words)
{
    for (int j = 0; j < words; ++j) {
        // Upper and lower triples: two-bit sums (s, c).
        const Word tu = lu[j] ^ cu[j];
        const Word su = tu ^ ru[j];
        const Word carryU = (lu[j] & cu[j]) | (tu & ru[j]);
        const Word td = ld[j] ^ cd[j];
        const Word sd = td ^ rd[j];
        const Word carryD = (ld[j] & cd[j]) | (td & rd[j]);
        // Left and right of the cell itself.
        const Word sm = lc[j] ^ rc[j];
        const Word carryM = lc[j] & rc[j];
        // Ones column of the total, with its carry into the twos.
        const Word t1 = su ^ sd;
        const Word ones = t1 ^ sm;
        const Word carryOnes = (su & sd) | (t1 & sm);
        // Twos column: carryU + carryD + carryM + carryOnes, each of weight two.
        const Word t2 = carryU ^ carryD;
        const Word twosA = t2 ^ carryM;
        const Word foursA = (carryU & carryD) | (t2 & carryM);
        const Word twos = twosA ^ carryOnes;
        const Word foursB = twosA & carryOnes;
        // Count is 2 or 3 exactly when the twos bit is set and nothing of weight four is.
        const Word twoOrThree = twos & ~(foursA | foursB);
        // 3 gives a live cell; 2 keeps a live one.
        out[j] = twoOrThree & (ones | cc[j]);
    }
}

}  // namespace

Grids::Grids(std::int16_t boardMax) { create(boardMax); }

void Grids::create(std::int16_t boardMax)
{
    m_side = std::max<int>(boardMax, 0) + 1;
    m_words = (m_side + kBits - 1) / kBits;
    m_lastWordMask = m_side % kBits == 0 ? ~Word{0} : (Word{1} << (m_side % kBits)) - 1;
    const std::size_t planeWords = std::size_t(m_side) * m_words;
    m_board.assign(planeWords, 0);
    m_next.assign(planeWords, 0);
    m_shifted.assign(std::size_t(6) * m_words, 0);
    m_boardOthers.clear();
    m_nextOthers.clear();
}

void Grids::resizeBoard(std::int16_t boardMax)
{
    const int oldSide = m_side;
    const int oldWords = m_words;
    std::vector<Word> oldBoard = std::move(m_board);
    std::vector<OtherCell> oldOthers = std::move(m_boardOthers);
    const std::size_t othersCapacity = std::max(oldOthers.size(), m_nextOthers.capacity());

    create(boardMax);
    const int overlap = std::min(oldSide, m_side);
    const int overlapWords = (overlap + kBits - 1) / kBits;
    const Word overlapMask = overlap % kBits == 0 ? ~Word{0} : (Word{1} << (overlap % kBits)) - 1;
    for (int y = 0; y < overlap; ++y) {
        const Word* from = oldBoard.data() + std::size_t(y) * oldWords;
        Word* to = row(m_board, y);
        std::copy(from, from + overlapWords, to);
        to[overlapWords - 1] &= overlapMask;
    }
    for (const OtherCell& other : oldOthers) {
        const int x = other.pos % oldSide;
        const int y = other.pos / oldSide;
        if (x < m_side && y < m_side)
            m_boardOthers.push_back({y * m_side + x, other.value});
    }
    // Keep the order by position at the new side (row-major order is preserved by the mapping).
    m_nextOthers.reserve(othersCapacity);
}

void Grids::shiftRow(int y, Word* left, Word* right) const
{
    const Word* r = row(m_board, y);
    const int last = m_words - 1;
    const Word wrapToFirst = bitAt(r, m_side - 1);  // the left neighbour of column 0
    const Word wrapToLast = r[0] & 1u;              // the right neighbour of the last column
    for (int j = 0; j <= last; ++j) {
        const Word carryIn = j == 0 ? wrapToFirst : r[j - 1] >> (kBits - 1);
        left[j] = (r[j] << 1) | carryIn;
        const Word carryDown = j == last ? 0 : r[j + 1] << (kBits - 1);
        right[j] = (r[j] >> 1) | carryDown;
    }
    right[last] |= wrapToLast << ((m_side - 1) % kBits);
}

int Grids::liveNeighbours(int x, int y) const
{
    const int last = m_side - 1;
    const int xl = x == 0 ? last : x - 1;
    const int xr = x == last ? 0 : x + 1;
    const int yu = y == 0 ? last : y - 1;
    const int yd = y == last ? 0 : y + 1;
    const Word* up = row(m_board, yu);
    const Word* at = row(m_board, y);
    const Word* down = row(m_board, yd);
    return bitAt(up, x) + bitAt(up, xr) + bitAt(at, xr) + bitAt(down, xr) + bitAt(down, x) +
           bitAt(down, xl) + bitAt(at, xl) + bitAt(up, xl);
}

void Grids::computeNext()
{
    const int last = m_side - 1;
    Word* slot[3] = {m_shifted.data(), m_shifted.data() + 2 * m_words,
                     m_shifted.data() + 4 * m_words};  // each: left words, then right words
    auto fill = [&](Word* s, int y) { shiftRow(y, s, s + m_words); };
    fill(slot[0], last);
    fill(slot[1], 0);
    for (int y = 0; y <= last; ++y) {
        const int yu = y == 0 ? last : y - 1;
        const int yd = y == last ? 0 : y + 1;
        fill(slot[2], yd);
        Word* up = slot[0];
        Word* at = slot[1];
        Word* down = slot[2];
        stepRow(up, row(m_board, yu), up + m_words, at, row(m_board, y), at + m_words, down,
                row(m_board, yd), down + m_words, row(m_next, y), m_words);
        row(m_next, y)[m_words - 1] &= m_lastWordMask;
        // The row below becomes the current one; the upper slot is reused for the next row.
        slot[0] = at;
        slot[1] = down;
        slot[2] = up;
    }
    // Cells holding other values are not live, so the bit step already gave them 1 for three live
    // neighbours and 0 otherwise; with exactly two they keep their value.
    m_nextOthers.clear();
    for (const OtherCell& other : m_boardOthers) {
        if (liveNeighbours(other.pos % m_side, other.pos / m_side) == 2)
            m_nextOthers.push_back(other);
    }
}

bool Grids::hasChanged() const
{
    // The next set of other cells is a subset of the current one with the same values, and a
    // dropped one became 0 or 1, so the sets differ exactly when their sizes do.
    return m_nextOthers.size() != m_boardOthers.size() ||
           std::memcmp(m_board.data(), m_next.data(), m_board.size() * sizeof(Word)) != 0;
}

std::int32_t Grids::copyNext()
{
    std::int32_t count = 0;
    for (std::size_t i = 0; i < m_board.size(); ++i) {
        m_board[i] = m_next[i];
        count += std::popcount(m_next[i]);
    }
    m_boardOthers.assign(m_nextOthers.begin(), m_nextOthers.end());  // never grows: no allocation
    return count;
}

bool Grids::hasLife() const
{
    return std::any_of(m_board.begin(), m_board.end(), [](Word w) { return w != 0; });
}

std::int32_t Grids::countLive() const
{
    std::int32_t count = 0;
    for (Word w : m_board)
        count += std::popcount(w);
    return count;
}

Cell Grids::otherValue(const std::vector<OtherCell>& others, std::int32_t pos)
{
    const auto it = std::lower_bound(others.begin(), others.end(), pos,
                                     [](const OtherCell& c, std::int32_t p) { return c.pos < p; });
    return it != others.end() && it->pos == pos ? it->value : Cell{0};
}

void Grids::setBoard(int x, int y, Cell value)
{
    Word& word = row(m_board, y)[x / kBits];
    const Word bit = Word{1} << (x % kBits);
    if (value == 1)
        word |= bit;
    else
        word &= ~bit;

    const std::int32_t pos = y * m_side + x;
    const auto it = std::lower_bound(m_boardOthers.begin(), m_boardOthers.end(), pos,
                                     [](const OtherCell& c, std::int32_t p) { return c.pos < p; });
    const bool listed = it != m_boardOthers.end() && it->pos == pos;
    const bool other = value != 0 && value != 1;
    if (other && listed)
        it->value = value;
    else if (other)
        m_boardOthers.insert(it, {pos, value});
    else if (listed)
        m_boardOthers.erase(it);
    if (m_nextOthers.capacity() < m_boardOthers.size())
        m_nextOthers.reserve(m_boardOthers.capacity());
}

void Grids::clearBoard()
{
    std::fill(m_board.begin(), m_board.end(), 0);
    m_boardOthers.clear();
}

}  // namespace zellwerk
