// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step, compiled once for every instruction set Highway targets (this file includes
// itself through foreach_target.h) and dispatched at run time to the best the processor has.
//
// One pass over the board: each row's horizontal sums (left + centre + right as a two-bit number
// per cell) are made once and used for the three rows they touch, walking down a strip of one
// vector of columns; the new row is stored, compared with the old one and counted in the same step.
// The board is walked in bands of a few rows so that the rows of a band stay in the cache while
// its strips go across. The rule is a small boolean function of the sum's bits and the cell, the
// same for every cell: Conway's in its own few operations, any other by masks made from the rule.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "generation_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <type_traits>

#include "generation_kernel.h"

#ifndef ZELLWERK_GENERATION_KERNEL_DEAD_ROW
#define ZELLWERK_GENERATION_KERNEL_DEAD_ROW
namespace zellwerk {
namespace {

// A row of dead cells as wide as the widest board, with the zero words the kernel reads before and
// after a row: the rows beyond the plane's edges.
constexpr std::size_t kMostRowWords =
    (32768 / 64 + kRowAlignWords) / kRowAlignWords * kRowAlignWords;
alignas(64) const std::uint64_t kDeadRow[kRowAlignWords + kMostRowWords + kRowAlignWords] = {};
const std::uint64_t* deadRow() { return kDeadRow + kRowAlignWords; }

}  // namespace
}  // namespace zellwerk
#endif

HWY_BEFORE_NAMESPACE();
namespace zellwerk {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using Word = std::uint64_t;
using D = hn::ScalableTag<Word>;
using V = hn::Vec<D>;

// Rows per band: as many as keep a band's rows of both planes within 16 KiB, so that they stay in
// the first-level cache while the strips go across; at least 8. Byte-wise live counts are summed
// up after each strip of a band, so at most 31.
int bandRows(const GenerationPlanes& p)
{
    constexpr std::size_t kBandBytes = 16 * 1024;
    return int(std::clamp<std::size_t>(kBandBytes / (p.stride * sizeof(Word)), 8, 31));
}

// Counts the set bits of vectors: per byte, the byte counts summed into the words at the end (up
// to 31 vectors). The one-word fallback target has no bytes to count; it counts words.
#if HWY_TARGET == HWY_SCALAR
class BitCounter {
public:
    explicit BitCounter(D d) : m_words(hn::Zero(d)) {}
    void add(V v) { m_words = hn::Add(m_words, hn::PopulationCount(v)); }
    V sum() const { return m_words; }

private:
    V m_words;
};
#else
class BitCounter {
public:
    using DBytes = hn::Repartition<std::uint8_t, D>;
    explicit BitCounter(D) : m_bytes(hn::Zero(DBytes())) {}
    void add(V v) { m_bytes = hn::Add(m_bytes, hn::PopulationCount(hn::BitCast(DBytes(), v))); }
    V sum() const { return hn::SumsOf8(m_bytes); }

private:
    hn::Vec<DBytes> m_bytes;
};
#endif

// The parts of the first and last strip of a row that the wrap-around and the row's end need.
struct RowEnds {
    V firstLane;  // bit 0 of lane 0: where the left neighbour of column 0 goes (0 on the plane)
    V lastCell;   // the last column's bit, in the lane of the row's last word (0 on the plane)
    V valid;      // the bits of the last strip that are cells of the row
    int lastWord;
    int lastBit;
};

// Left + centre + right of every cell of a strip, as two bits (ones, twos), and the centre itself.
struct RowSum {
    V ones;
    V twos;
    V centre;
};

// Where a strip lies in its row: the first strip takes the last column as the left neighbour of
// column 0 on the torus, the last one column 0 as the right neighbour of the last column, and ends
// at the side. Known at compile time (`FixedEdges`: a strip walk for each kind of strip), or at
// run time (`StripEdges`: one walk, the same branches for every row of a strip).
template <bool kFirst, bool kLast>
struct FixedEdges {
    static constexpr bool first = kFirst;
    static constexpr bool last = kLast;
};

struct StripEdges {
    bool first;
    bool last;
};

template <class Edges>
HWY_INLINE RowSum rowSum(D d, const Word* row, std::size_t j, const RowEnds& ends, Edges edges)
{
    const V c = hn::Load(d, row + j);
    V left = hn::Or(hn::ShiftLeft<1>(c), hn::ShiftRight<63>(hn::LoadU(d, row + j - 1)));
    V right = hn::Or(hn::ShiftRight<1>(c), hn::ShiftLeft<63>(hn::LoadU(d, row + j + 1)));
    // The torus: column 0's left neighbour is the last column, and the other way round.
    if (edges.first)
        left =
            hn::Or(left, hn::And(ends.firstLane,
                                 hn::Set(d, Word{0} - ((row[ends.lastWord] >> ends.lastBit) & 1))));
    if (edges.last)
        right = hn::Or(right, hn::And(ends.lastCell, hn::Set(d, Word{0} - (row[0] & 1))));
    const V leftCentre = hn::Xor(left, c);
    return {hn::Xor(leftCentre, right), hn::Or(hn::And(left, c), hn::And(right, leftCentre)), c};
}

// The 3 x 3 sum of live cells around and with each cell of a strip:
// ones + 2 * (twos + carry) + 4 * fours, 0 to 9.
struct SumBits {
    V ones;
    V twos;
    V carry;
    V fours;
};

// What the cells of a strip become: `live` the next generation's live cells, `kept` where a cell
// that is not live keeps its value (read only for the cells holding other values).
struct NextCells {
    V live;
    V kept;
};

// Conway's rule, B3/S23, in its fewest operations.
struct ConwayCells {
    static constexpr bool kPairs = false;

    template <bool kKept>
    HWY_INLINE NextCells operator()(const SumBits& sum, V centre) const
    {
        // Half the sum beyond the ones bit: twos + carry + 2 * fours; is it 1, is it 2?
        const V odd = hn::Xor(sum.twos, sum.carry);
        const V half1 = hn::AndNot(sum.fours, odd);
        const V half2 = hn::AndNot(odd, hn::Xor(sum.fours, hn::And(sum.twos, sum.carry)));
        // A cell lives with a 3 x 3 sum of 3, or of 4 when it lives itself; a cell that is not
        // live keeps its value with a sum of 2.
        return {hn::Or(hn::And(sum.ones, half1), hn::And(hn::AndNot(sum.ones, half2), centre)),
                hn::AndNot(sum.ones, half1)};
    }
};

// Bit by bit: `ifSet` where `mask` has a 1, `ifClear` elsewhere. (Highway's IfVecThenElse selects
// whole bytes or lanes on some instruction sets.)
HWY_INLINE V bitSelect(V mask, V ifSet, V ifClear)
{
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return hn::IfVecThenElse(mask, ifSet, ifClear);
#else
    return hn::Or(hn::And(mask, ifSet), hn::AndNot(mask, ifClear));
#endif
}

// A boolean function of three vectors, bit by bit, given by its truth table: bit 4a + 2b + c of
// kTable is the result for the bits a, b and c. One instruction on AVX-512; elsewhere the function
// of b and c for each a, then a selection by a.
template <int kTable>
HWY_INLINE V twoInputs(V b, V c)
{
    constexpr int t = kTable & 15;
    const D d;
    if constexpr (t == 0)
        return hn::Zero(d);
    else if constexpr (t == 15)
        return hn::Not(hn::Zero(d));
    else if constexpr (t == 0b1010)
        return c;
    else if constexpr (t == 0b1100)
        return b;
    else if constexpr (t == 0b0101)
        return hn::Not(c);
    else if constexpr (t == 0b0011)
        return hn::Not(b);
    else if constexpr (t == 0b1000)
        return hn::And(b, c);
    else if constexpr (t == 0b1110)
        return hn::Or(b, c);
    else if constexpr (t == 0b0110)
        return hn::Xor(b, c);
    else if constexpr (t == 0b1001)
        return hn::Not(hn::Xor(b, c));
    else if constexpr (t == 0b0100)
        return hn::AndNot(c, b);
    else if constexpr (t == 0b0010)
        return hn::AndNot(b, c);
    else if constexpr (t == 0b0001)
        return hn::Not(hn::Or(b, c));
    else if constexpr (t == 0b0111)
        return hn::Not(hn::And(b, c));
    else if constexpr (t == 0b1011)
        return hn::Not(hn::AndNot(c, b));
    else
        return hn::Not(hn::AndNot(b, c));
}

template <int kTable>
HWY_INLINE V threeInputs(V a, V b, V c)
{
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    return V{_mm512_ternarylogic_epi64(a.raw, b.raw, c.raw, kTable)};
#else
    constexpr int ifSet = kTable >> 4;
    constexpr int ifClear = kTable & 15;
    if constexpr (ifSet == ifClear)
        return twoInputs<ifClear>(b, c);
    else
        return bitSelect(a, twoInputs<ifSet>(b, c), twoInputs<ifClear>(b, c));
#endif
}

// Two rows' vectors. On AVX-512, with its 32 registers, the other rules' strip walk makes two rows
// a step, so that each jump to a table's code below serves both. With the 16 of AVX2 and SSE the
// pair does not stay in registers, and the walk makes a row a step (as on other processors,
// untried).
struct Pair {
    V first;
    V second;
};

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
using RuleRows = Pair;
#else
using RuleRows = V;
#endif

HWY_INLINE Pair bitSelect(Pair mask, Pair ifSet, Pair ifClear)
{
    return {bitSelect(mask.first, ifSet.first, ifClear.first),
            bitSelect(mask.second, ifSet.second, ifClear.second)};
}

template <int kTable>
HWY_INLINE Pair threeInputs(Pair a, Pair b, Pair c)
{
    return {threeInputs<kTable>(a.first, b.first, c.first),
            threeInputs<kTable>(a.second, b.second, c.second)};
}

// The same with the table known only at run time: a jump to the function's own code, the same
// jump for every step of a run, so the processor predicts it.
template <class Rows>
HWY_INLINE Rows threeInputs(int table, Rows a, Rows b, Rows c)
{
#define ZELLWERK_TABLE(n)                                                                          \
    case n:                                                                                        \
        return threeInputs<n>(a, b, c);
#define ZELLWERK_TABLES4(n)                                                                        \
    ZELLWERK_TABLE(n) ZELLWERK_TABLE(n + 1) ZELLWERK_TABLE(n + 2) ZELLWERK_TABLE(n + 3)
#define ZELLWERK_TABLES16(n)                                                                       \
    ZELLWERK_TABLES4(n) ZELLWERK_TABLES4(n + 4) ZELLWERK_TABLES4(n + 8) ZELLWERK_TABLES4(n + 12)
#define ZELLWERK_TABLES64(n)                                                                       \
    ZELLWERK_TABLES16(n)                                                                           \
    ZELLWERK_TABLES16(n + 16) ZELLWERK_TABLES16(n + 32) ZELLWERK_TABLES16(n + 48)
    switch (table & 255) {
        ZELLWERK_TABLES64(0)
        ZELLWERK_TABLES64(64)
        ZELLWERK_TABLES64(128)
        ZELLWERK_TABLES64(192)
    }
#undef ZELLWERK_TABLES64
#undef ZELLWERK_TABLES16
#undef ZELLWERK_TABLES4
#undef ZELLWERK_TABLE
    return a;
}

// Any rule. The sum s is 2h + ones, h = twos + carry + 2 * fours: where twos and carry differ, h
// is 1 + 2 * fours; where they agree, twos tells 2 * fours from 2 + 2 * fours. For each of the
// three, what a cell becomes is a function of fours, ones and the cell itself, made once per rule
// as a truth table: for a cell that is not live, born at s neighbours; for a live one, surviving
// with s - 1; for one holding another value (not live), kept where it survives and is not born.
class AnyRuleCells {
public:
    static constexpr bool kPairs = std::is_same_v<RuleRows, Pair>;

    explicit AnyRuleCells(const Rule& rule)
    {
        for (int part = 0; part < 3; ++part)
            for (int fours = 0; fours < 2; ++fours)
                for (int ones = 0; ones < 2; ++ones) {
                    const int s = 2 * (part + 2 * fours) + ones;
                    const int bit = 1 << (4 * fours + 2 * ones);
                    const bool born = s <= 8 && rule.bornAt(s);
                    if (born)
                        m_live[part] |= bit;
                    if (s >= 1 && rule.survivesAt(s - 1))
                        m_live[part] |= bit << 1;
                    if (s <= 8 && !born && rule.survivesAt(s))
                        m_kept[part] |= bit;
                }
    }

    // A row at a time.
    template <bool kKept>
    HWY_INLINE NextCells operator()(const SumBits& sum, V centre) const
    {
        const V odd = hn::Xor(sum.twos, sum.carry);
        NextCells next;
        next.live = byPart(m_live, sum.fours, sum.ones, centre, sum.twos, odd);
        if constexpr (kKept)
            next.kept = byPart(m_kept, sum.fours, sum.ones, centre, sum.twos, odd);
        return next;
    }

    // Two rows at a time.
    template <bool kKept>
    HWY_INLINE void operator()(const SumBits& sum1, V centre1, const SumBits& sum2, V centre2,
                               NextCells& next1, NextCells& next2) const
    {
        const Pair fours{sum1.fours, sum2.fours};
        const Pair ones{sum1.ones, sum2.ones};
        const Pair centres{centre1, centre2};
        const Pair twos{sum1.twos, sum2.twos};
        const Pair odd{hn::Xor(sum1.twos, sum1.carry), hn::Xor(sum2.twos, sum2.carry)};
        const Pair live = byPart(m_live, fours, ones, centres, twos, odd);
        next1.live = live.first;
        next2.live = live.second;
        if constexpr (kKept) {
            const Pair kept = byPart(m_kept, fours, ones, centres, twos, odd);
            next1.kept = kept.first;
            next2.kept = kept.second;
        }
    }

private:
    // The parts' tables: 0 for h = 2 * fours, 1 for h = 1 + 2 * fours, 2 for h = 2 + 2 * fours.
    template <class Rows>
    static HWY_INLINE Rows byPart(const int (&tables)[3], Rows fours, Rows ones, Rows centres,
                                  Rows twos, Rows odd)
    {
        const Rows part0 = threeInputs(tables[0], fours, ones, centres);
        const Rows part2 = threeInputs(tables[2], fours, ones, centres);
        const Rows part1 = threeInputs(tables[1], fours, ones, centres);
        return bitSelect(odd, part1, bitSelect(twos, part2, part0));
    }

    int m_live[3] = {};
    int m_kept[3] = {};
};

struct Accumulators {
    V changed;
    V live;
    V others;
};

HWY_INLINE SumBits sumOfRows(const RowSum& up, const RowSum& at, const RowSum& down)
{
    // The 3 x 3 sum = ones + 2 * (twos of the three rows + carry of their ones).
    const V onesUpAt = hn::Xor(up.ones, at.ones);
    const V twosUpAt = hn::Xor(up.twos, at.twos);
    return {hn::Xor(onesUpAt, down.ones), hn::Xor(twosUpAt, down.twos),
            hn::Or(hn::And(up.ones, at.ones), hn::And(down.ones, onesUpAt)),
            hn::Or(hn::And(up.twos, at.twos), hn::And(down.twos, twosUpAt))};
}

// One strip of columns (words j to j + lanes - 1) down rows y0 to y1 - 1: a row a step, or two
// where the rule's cells are made in pairs. `above` and `below` are the rows beyond the board's
// first and last: its last and first row on the torus, a dead row on the plane.
template <bool kOthers, class Edges, class Cells>
HWY_INLINE void stepStrip(D d, const GenerationPlanes& p, const Word* above, const Word* below,
                          std::size_t j, int y0, int y1, const RowEnds& ends, Edges edges,
                          const Cells& cells, Accumulators& acc)
{
    auto rowAt = [&](int y) {
        return y < 0 ? above : y == p.side ? below : p.board + std::size_t(y) * p.stride;
    };
    BitCounter liveBits(d);
    auto storeRow = [&](int y, const NextCells& next, V centre) {
        V live = next.live;
        if (edges.last)
            live = hn::And(live, ends.valid);
        const std::size_t offset = std::size_t(y) * p.stride + j;
        hn::Store(live, d, p.next + std::size_t(y - p.nextFirstRow) * p.stride + j);
        acc.changed = hn::Or(acc.changed, hn::Xor(live, centre));
        liveBits.add(live);
        if constexpr (kOthers) {
            // A cell holding another value is not live: born as a dead cell, or its value kept.
            const V others = hn::Load(d, p.boardOthers + offset);
            const V kept = hn::And(next.kept, others);
            hn::Store(kept, d, p.nextOthers + offset);
            acc.changed = hn::Or(acc.changed, hn::Xor(kept, others));
            acc.others = hn::Or(acc.others, kept);
        }
    };
    RowSum up = rowSum(d, rowAt(y0 - 1), j, ends, edges);
    RowSum at = rowSum(d, rowAt(y0), j, ends, edges);
    for (int y = y0; y < y1; y += Cells::kPairs ? 2 : 1) {
        const RowSum down = rowSum(d, rowAt(y + 1), j, ends, edges);
        if constexpr (Cells::kPairs) {
            // Where the band ends after the first of the two, the second is made but not stored.
            const RowSum down2 = rowSum(d, rowAt(std::min(y + 2, p.side)), j, ends, edges);
            NextCells next1, next2;
            cells.template operator()<kOthers>(sumOfRows(up, at, down), at.centre,
                                               sumOfRows(at, down, down2), down.centre, next1,
                                               next2);
            storeRow(y, next1, at.centre);
            if (y + 1 < y1)
                storeRow(y + 1, next2, down.centre);
            up = down;
            at = down2;
        } else {
            storeRow(y, cells.template operator()<kOthers>(sumOfRows(up, at, down), at.centre),
                     at.centre);
            up = at;
            at = down;
        }
    }
    acc.live = hn::Add(acc.live, liveBits.sum());
}

// A vector with `value` in lane `lane` and 0 elsewhere (lane < 0 or past the lanes: all 0).
V laneValue(D d, long lane, Word value)
{
    HWY_ALIGN Word lanes[HWY_MAX_BYTES / sizeof(Word)] = {};
    if (lane >= 0 && std::size_t(lane) < hn::Lanes(d))
        lanes[lane] = value;
    return hn::Load(d, lanes);
}

// The lanes of a strip from word j that are words of the row, the last one cut at the side.
V validLanes(D d, const GenerationPlanes& p, std::size_t j)
{
    HWY_ALIGN Word lanes[HWY_MAX_BYTES / sizeof(Word)] = {};
    for (std::size_t i = 0; i < hn::Lanes(d) && j + i < std::size_t(p.words); ++i)
        lanes[i] = ~Word{0};
    const long last = long(p.words) - 1 - long(j);
    if (last >= 0 && std::size_t(last) < hn::Lanes(d) && p.side % 64 != 0)
        lanes[last] = (Word{1} << (p.side % 64)) - 1;
    return hn::Load(d, lanes);
}

// The strips of a band across the row, with a walk for each kind of strip.
template <bool kOthers, class Cells>
void stepBandByKind(D d, const GenerationPlanes& p, const Word* above, const Word* below, int y0,
                    int y1, const RowEnds& ends, const Cells& cells, Accumulators& acc)
{
    const std::size_t lanes = hn::Lanes(d);
    const std::size_t lastStrip = (std::size_t(p.words) - 1) / lanes * lanes;
    if (lastStrip == 0) {
        stepStrip<kOthers>(d, p, above, below, 0, y0, y1, ends, FixedEdges<true, true>(), cells,
                           acc);
        return;
    }
    stepStrip<kOthers>(d, p, above, below, 0, y0, y1, ends, FixedEdges<true, false>(), cells, acc);
    for (std::size_t j = lanes; j < lastStrip; j += lanes)
        stepStrip<kOthers>(d, p, above, below, j, y0, y1, ends, FixedEdges<false, false>(), cells,
                           acc);
    stepStrip<kOthers>(d, p, above, below, lastStrip, y0, y1, ends, FixedEdges<false, true>(),
                       cells, acc);
}

// The same with one walk told where each strip lies: for the largest walk, the other rules' on a
// board holding other values, which is rare (a walk of each kind would double the kernel's
// compile time).
template <bool kOthers, class Cells>
void stepBandInOneWalk(D d, const GenerationPlanes& p, const Word* above, const Word* below, int y0,
                       int y1, const RowEnds& ends, const Cells& cells, Accumulators& acc)
{
    const std::size_t lanes = hn::Lanes(d);
    const std::size_t lastStrip = (std::size_t(p.words) - 1) / lanes * lanes;
    for (std::size_t j = 0; j <= lastStrip; j += lanes)
        stepStrip<kOthers>(d, p, above, below, j, y0, y1, ends, StripEdges{j == 0, j == lastStrip},
                           cells, acc);
}

template <class Cells>
void stepBands(D d, const GenerationPlanes& p, int yBegin, int yEnd, const RowEnds& ends,
               const Cells& cells, Accumulators& acc)
{
    const bool wraps = p.rule.topology == Topology::Torus;
    const Word* above = wraps ? p.board + std::size_t(p.side - 1) * p.stride : deadRow();
    const Word* below = wraps ? p.board : deadRow();
    const int rows = bandRows(p);
    for (int y0 = yBegin; y0 < yEnd; y0 += rows) {
        const int y1 = std::min(y0 + rows, yEnd);
        if (p.boardOthers == nullptr)
            stepBandByKind<false>(d, p, above, below, y0, y1, ends, cells, acc);
        else if constexpr (std::is_same_v<Cells, AnyRuleCells>)
            stepBandInOneWalk<true>(d, p, above, below, y0, y1, ends, cells, acc);
        else
            stepBandByKind<true>(d, p, above, below, y0, y1, ends, cells, acc);
    }
}

}  // namespace

GenerationTally StepRows(const GenerationPlanes& p, int yBegin, int yEnd)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const std::size_t lastStrip = (std::size_t(p.words) - 1) / lanes * lanes;
    const int lastBit = (p.side - 1) % 64;
    const bool wraps = p.rule.topology == Topology::Torus;
    RowEnds ends{laneValue(d, wraps ? 0 : -1, 1),
                 laneValue(d, wraps ? long(p.words - 1) - long(lastStrip) : -1, Word{1} << lastBit),
                 validLanes(d, p, lastStrip), p.words - 1, lastBit};
    Accumulators acc{hn::Zero(d), hn::Zero(d), hn::Zero(d)};
    const Rule conway;
    if (p.rule.births == conway.births && p.rule.survivals == conway.survivals)
        stepBands(d, p, yBegin, yEnd, ends, ConwayCells(), acc);
    else
        stepBands(d, p, yBegin, yEnd, ends, AnyRuleCells(p.rule), acc);
    const V zero = hn::Zero(d);
    GenerationTally tally;
    tally.live = std::int64_t(hn::GetLane(hn::SumOfLanes(d, acc.live)));
    tally.changed = !hn::AllTrue(d, hn::Eq(acc.changed, zero));
    tally.othersLeft = !hn::AllTrue(d, hn::Eq(acc.others, zero));
    return tally;
}

std::int64_t CountBits(const Word* words, std::size_t count)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    V total = hn::Zero(d);
    std::size_t i = 0;
    while (i < count) {
        BitCounter bits(d);
        for (int k = 0; k < 31 && i < count; ++k, i += lanes)
            bits.add(i + lanes <= count ? hn::LoadU(d, words + i)
                                        : hn::MaskedLoad(hn::FirstN(d, count - i), d, words + i));
        total = hn::Add(total, bits.sum());
    }
    return std::int64_t(hn::GetLane(hn::SumOfLanes(d, total)));
}

const char* InstructionSet() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace zellwerk
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zellwerk {

HWY_EXPORT(StepRows);
HWY_EXPORT(CountBits);
HWY_EXPORT(InstructionSet);

GenerationTally stepRows(const GenerationPlanes& planes, int yBegin, int yEnd)
{
    return HWY_DYNAMIC_DISPATCH(StepRows)(planes, yBegin, yEnd);
}

std::int64_t countBits(const std::uint64_t* words, std::size_t count)
{
    return HWY_DYNAMIC_DISPATCH(CountBits)(words, count);
}

const char* kernelInstructionSet() { return HWY_DYNAMIC_DISPATCH(InstructionSet)(); }

}  // namespace zellwerk
#endif
