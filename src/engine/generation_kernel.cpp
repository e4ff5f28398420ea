// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step, compiled once for every instruction set Highway targets (this file includes
// itself through foreach_target.h) and dispatched at run time to the best the processor has.
//
// One pass over the board: each row's horizontal sums (left + centre + right as a two-bit number
// per cell) are made once and used for the three rows they touch, walking down a strip of one
// vector of columns; the new row is stored, compared with the old one and counted in the same step.
// The board is walked in bands of a few rows so that the rows of a band stay in the cache while
// its strips go across.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "generation_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>

#include "generation_kernel.h"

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
    V firstLane;  // bit 0 of lane 0: where the left neighbour of column 0 goes
    V lastCell;   // the last column's bit, in the lane of the row's last word (last strip)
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

template <bool kFirst, bool kLast>
HWY_INLINE RowSum rowSum(D d, const Word* row, std::size_t j, const RowEnds& ends)
{
    const V c = hn::Load(d, row + j);
    V left = hn::Or(hn::ShiftLeft<1>(c), hn::ShiftRight<63>(hn::LoadU(d, row + j - 1)));
    V right = hn::Or(hn::ShiftRight<1>(c), hn::ShiftLeft<63>(hn::LoadU(d, row + j + 1)));
    // The torus: column 0's left neighbour is the last column, and the other way round.
    if constexpr (kFirst)
        left =
            hn::Or(left, hn::And(ends.firstLane,
                                 hn::Set(d, Word{0} - ((row[ends.lastWord] >> ends.lastBit) & 1))));
    if constexpr (kLast)
        right = hn::Or(right, hn::And(ends.lastCell, hn::Set(d, Word{0} - (row[0] & 1))));
    const V leftCentre = hn::Xor(left, c);
    return {hn::Xor(leftCentre, right), hn::Or(hn::And(left, c), hn::And(right, leftCentre)), c};
}

struct Accumulators {
    V changed;
    V live;
    V others;
};

// One strip of columns (words j to j + lanes - 1) down rows y0 to y1 - 1.
template <bool kFirst, bool kLast, bool kOthers>
HWY_INLINE void stepStrip(D d, const GenerationPlanes& p, std::size_t j, int y0, int y1,
                          const RowEnds& ends, Accumulators& acc)
{
    auto boardRow = [&](int y) { return p.board + std::size_t(y) * p.stride; };
    RowSum up = rowSum<kFirst, kLast>(d, boardRow(y0 == 0 ? p.side - 1 : y0 - 1), j, ends);
    RowSum at = rowSum<kFirst, kLast>(d, boardRow(y0), j, ends);
    BitCounter liveBits(d);
    for (int y = y0; y < y1; ++y) {
        const RowSum down =
            rowSum<kFirst, kLast>(d, boardRow(y + 1 == p.side ? 0 : y + 1), j, ends);
        // The 3 x 3 sum = ones + 2 * (twos of the three rows + carry of their ones).
        const V onesUpAt = hn::Xor(up.ones, at.ones);
        const V ones = hn::Xor(onesUpAt, down.ones);
        const V carry = hn::Or(hn::And(up.ones, at.ones), hn::And(down.ones, onesUpAt));
        const V twosUpAt = hn::Xor(up.twos, at.twos);
        const V twos = hn::Xor(twosUpAt, down.twos);
        const V fours = hn::Or(hn::And(up.twos, at.twos), hn::And(down.twos, twosUpAt));
        // Half the sum beyond the ones bit: twos + carry + 2 * fours; is it 1, is it 2?
        const V odd = hn::Xor(twos, carry);
        const V half1 = hn::AndNot(fours, odd);
        const V half2 = hn::AndNot(odd, hn::Xor(fours, hn::And(twos, carry)));
        // A cell lives with a 3 x 3 sum of 3, or of 4 when it lives itself.
        V live = hn::Or(hn::And(ones, half1), hn::And(hn::AndNot(ones, half2), at.centre));
        if constexpr (kLast)
            live = hn::And(live, ends.valid);
        const std::size_t offset = std::size_t(y) * p.stride + j;
        hn::Store(live, d, p.next + std::size_t(y - p.nextFirstRow) * p.stride + j);
        acc.changed = hn::Or(acc.changed, hn::Xor(live, at.centre));
        liveBits.add(live);
        if constexpr (kOthers) {
            // Another value is kept with 2 live neighbours: a 3 x 3 sum of 2, as it is not live.
            const V others = hn::Load(d, p.boardOthers + offset);
            const V kept = hn::And(hn::AndNot(ones, half1), others);
            hn::Store(kept, d, p.nextOthers + offset);
            acc.changed = hn::Or(acc.changed, hn::Xor(kept, others));
            acc.others = hn::Or(acc.others, kept);
        }
        up = at;
        at = down;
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

template <bool kOthers>
void stepBand(D d, const GenerationPlanes& p, int y0, int y1, RowEnds& ends, Accumulators& acc)
{
    const std::size_t lanes = hn::Lanes(d);
    const std::size_t words = std::size_t(p.words);
    const std::size_t lastStrip = (words - 1) / lanes * lanes;
    if (lastStrip == 0) {
        stepStrip<true, true, kOthers>(d, p, 0, y0, y1, ends, acc);
        return;
    }
    stepStrip<true, false, kOthers>(d, p, 0, y0, y1, ends, acc);
    for (std::size_t j = lanes; j < lastStrip; j += lanes)
        stepStrip<false, false, kOthers>(d, p, j, y0, y1, ends, acc);
    stepStrip<false, true, kOthers>(d, p, lastStrip, y0, y1, ends, acc);
}

}  // namespace

GenerationTally StepRows(const GenerationPlanes& p, int yBegin, int yEnd)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const std::size_t lastStrip = (std::size_t(p.words) - 1) / lanes * lanes;
    const int lastBit = (p.side - 1) % 64;
    RowEnds ends{laneValue(d, 0, 1),
                 laneValue(d, long(p.words - 1) - long(lastStrip), Word{1} << lastBit),
                 validLanes(d, p, lastStrip), p.words - 1, lastBit};
    Accumulators acc{hn::Zero(d), hn::Zero(d), hn::Zero(d)};
    const int rows = bandRows(p);
    for (int y0 = yBegin; y0 < yEnd; y0 += rows) {
        const int y1 = std::min(y0 + rows, yEnd);
        if (p.boardOthers != nullptr)
            stepBand<true>(d, p, y0, y1, ends, acc);
        else
            stepBand<false>(d, p, y0, y1, ends, acc);
    }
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
