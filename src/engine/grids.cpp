#include "grids.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zellwerk {

namespace {

using Word = std::uint64_t;
constexpr int kBits = 64;

bool bitAt(const Word* row, int x) { return (row[x / kBits] >> (x % kBits)) & 1u; }

bool anySet(const std::vector<Word>& plane)
{
    return std::any_of(plane.begin(), plane.end(), [](Word w) { return w != 0; });
}

// The neighbour count of each position of a row, summed by bit-sliced adders from the rows above
// (u), at (c) and below (d), each with the cells to the left (L) and right (R) of every position.
// The rule needs only three facts of the count: it is 2 or 3, it is odd, it is 2.
struct Counts {
    Word twoOrThree;
    Word odd;
};

inline Counts countNeighbours(Word lu, Word cu, Word ru, Word lc, Word rc, Word ld, Word cd, Word rd)
{
    // Upper and lower triples: two-bit sums (s, carry).
    const Word tu = lu ^ cu;
    const Word su = tu ^ ru;
    const Word carryU = (lu & cu) | (tu & ru);
    const Word td = ld ^ cd;
    const Word sd = td ^ rd;
    const Word carryD = (ld & cd) | (td & rd);
    // Left and right of the cell itself.
    const Word sm = lc ^ rc;
    const Word carryM = lc & rc;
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
    // The count is 2 or 3 exactly when the twos bit is set and nothing of weight four is.
    return {twos & ~(foursA | foursB), ones};
}

struct RowInputs {
    const Word* __restrict lu;
    const Word* __restrict cu;
    const Word* __restrict ru;
    const Word* __restrict lc;
    const Word* __restrict cc;
    const Word* __restrict rc;
    const Word* __restrict ld;
    const Word* __restrict cd;
    const Word* __restrict rd;
};

// One row of the next generation: 3 neighbours give a live cell, 2 keep a live one.
[[gnu::target_clones("avx2", "default")]] void stepRow(RowInputs in, Word* __restrict out, int words)
{
    for (int j = 0; j < words; ++j) {
        const Counts n = countNeighbours(in.lu[j], in.cu[j], in.ru[j], in.lc[j], in.rc[j], in.ld[j],
                                         in.cd[j], in.rd[j]);
        out[j] = n.twoOrThree & (n.odd | in.cc[j]);
    }
}

// The same, and the cells holding other values that keep them: those with exactly 2 neighbours.
[[gnu::target_clones("avx2", "default")]] void stepRowWithOthers(
    RowInputs in, const Word* __restrict others, Word* __restrict out,
    Word* __restrict outOthers, int words)
{
    for (int j = 0; j < words; ++j) {
        const Counts n = countNeighbours(in.lu[j], in.cu[j], in.ru[j], in.lc[j], in.rc[j], in.ld[j],
                                         in.cd[j], in.rd[j]);
        out[j] = n.twoOrThree & (n.odd | in.cc[j]);
        outOthers[j] = n.twoOrThree & ~n.odd & others[j];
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
    m_boardOthers.assign(planeWords, 0);
    m_nextOthers.assign(planeWords, 0);
    std::vector<Cell>().swap(m_otherValues);
    m_mayHoldOthers = false;
    m_shifted.assign(std::size_t(6) * m_words, 0);
}

void Grids::resizeBoard(std::int16_t boardMax)
{
    const int oldSide = m_side;
    const int oldWords = m_words;
    const std::vector<Word> oldBoard = std::move(m_board);
    const std::vector<Word> oldOthers = std::move(m_boardOthers);
    const std::vector<Cell> oldValues = std::move(m_otherValues);
    const bool hadOthers = m_mayHoldOthers;

    create(boardMax);
    const int overlap = std::min(oldSide, m_side);
    const int overlapWords = (overlap + kBits - 1) / kBits;
    const Word overlapMask = overlap % kBits == 0 ? ~Word{0} : (Word{1} << (overlap % kBits)) - 1;
    auto copyOverlap = [&](const std::vector<Word>& from, std::vector<Word>& to) {
        for (int y = 0; y < overlap; ++y) {
            const Word* source = from.data() + std::size_t(y) * oldWords;
            Word* target = row(to, y);
            std::copy(source, source + overlapWords, target);
            target[overlapWords - 1] &= overlapMask;
        }
    };
    copyOverlap(oldBoard, m_board);
    if (!hadOthers)
        return;
    copyOverlap(oldOthers, m_boardOthers);
    m_mayHoldOthers = anySet(m_boardOthers);
    if (!m_mayHoldOthers)
        return;
    m_otherValues.assign(std::size_t(m_side) * m_side, 0);
    for (int y = 0; y < overlap; ++y)
        std::copy_n(oldValues.begin() + std::ptrdiff_t(y) * oldSide, overlap,
                    m_otherValues.begin() + std::ptrdiff_t(y) * m_side);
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
        const Word* up = slot[0];
        const Word* at = slot[1];
        const Word* down = slot[2];
        const RowInputs in{up, row(m_board, yu), up + m_words, at, row(m_board, y), at + m_words,
                           down, row(m_board, yd), down + m_words};
        if (m_mayHoldOthers)
            stepRowWithOthers(in, row(m_boardOthers, y), row(m_next, y), row(m_nextOthers, y),
                              m_words);
        else
            stepRow(in, row(m_next, y), m_words);
        row(m_next, y)[m_words - 1] &= m_lastWordMask;
        // The row below becomes the current one; the upper slot is reused for the next row.
        std::rotate(slot, slot + 1, slot + 3);
    }
}

bool Grids::hasChanged() const
{
    const std::size_t bytes = m_board.size() * sizeof(Word);
    if (std::memcmp(m_board.data(), m_next.data(), bytes) != 0)
        return true;
    // A kept other cell keeps its value, so only the set of other cells can differ.
    return m_mayHoldOthers && std::memcmp(m_boardOthers.data(), m_nextOthers.data(), bytes) != 0;
}

std::int32_t Grids::copyNext()
{
    std::int32_t count = 0;
    for (std::size_t i = 0; i < m_board.size(); ++i) {
        m_board[i] = m_next[i];
        count += std::popcount(m_next[i]);
    }
    if (m_mayHoldOthers) {
        m_boardOthers = m_nextOthers;  // same size: no allocation
        m_mayHoldOthers = anySet(m_boardOthers);
    }
    return count;
}

bool Grids::hasLife() const { return anySet(m_board); }

std::int32_t Grids::countLive() const
{
    std::int32_t count = 0;
    for (Word w : m_board)
        count += std::popcount(w);
    return count;
}

void Grids::setBoard(int x, int y, Cell value)
{
    const std::size_t word = std::size_t(y) * m_words + unsigned(x) / kBits;
    const Word bit = Word{1} << (unsigned(x) % kBits);
    m_board[word] &= ~bit;
    m_boardOthers[word] &= ~bit;
    if (value == 1) {
        m_board[word] |= bit;
    } else if (value != 0) {
        if (m_otherValues.empty())
            m_otherValues.assign(std::size_t(m_side) * m_side, 0);
        m_otherValues[std::size_t(y) * m_side + x] = value;
        m_boardOthers[word] |= bit;
        m_mayHoldOthers = true;
    }
}

void Grids::clearBoard()
{
    std::fill(m_board.begin(), m_board.end(), 0);
    std::fill(m_boardOthers.begin(), m_boardOthers.end(), 0);
    std::fill(m_nextOthers.begin(), m_nextOthers.end(), 0);
    m_mayHoldOthers = false;
}

}  // namespace zellwerk
