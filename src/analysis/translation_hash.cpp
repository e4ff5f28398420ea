// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation_hash.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <tuple>

namespace zellwerk {

namespace {

using Word = BoardBits::Word;

// Distinct inputs for the different uses of the mixer.
constexpr std::uint64_t kLiveSalt = 0x6c69766500000000;
constexpr std::uint64_t kOtherSalt = 0x6f74686572000000;
constexpr std::uint64_t kPrintsSalt = 0x7072696e74730000;
constexpr std::uint64_t kRowsOnlySalt = 0x726f77736f6e6c79;
constexpr std::uint64_t kPlacedRowsSalt = 0x706c616365640000;

// A strong 64-bit mixer (the finaliser of splitmix64).
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

constexpr int kFeatures = 5;

// The fingerprint of a line from its feature counts (see printRows).
std::uint64_t printOf(const std::uint64_t* counts, std::size_t step)
{
    std::uint64_t print = kLiveSalt;
    for (int f = 0; f < kFeatures; ++f)
        print = mix(print ^ counts[std::size_t(f) * step]);
    return print;
}

// A fingerprint of every row that stays the same when the board moves: counts of the row's live
// cells, of its live pairs along the row, and of its live pairs with the next row straight and on
// both diagonals. Rows begin to end - 1.
// Built twice, with and without the processor's popcount instruction, the one it has chosen at
// load time: without it every count is a call into the compiler's library.
[[gnu::target_clones("popcnt", "default")]] void printRows(const BoardBits& board, int begin,
                                                           int end, std::uint64_t* prints)
{
    const int n = board.side;
    const int last = board.words - 1;
    // Bit x of a row moved one cell along is cell x - 1 (forward) or x + 1 (backward), around the
    // torus; each is made a word at a time as it is needed. A bit moved past the side meets a 0
    // bit of the line it is paired with, so nothing needs masking.
    auto lastCell = [&](const Word* row) { return (row[(n - 1) / 64] >> ((n - 1) % 64)) & 1u; };
    for (int i = begin; i < end; ++i) {
        const Word* line = board.row(i);
        const Word* next = board.row((i + 1) % n);
        const Word lineCarry = lastCell(line);
        const Word nextCarry = lastCell(next);
        std::uint64_t counts[kFeatures] = {};
        for (int j = 0; j <= last; ++j) {
            const Word alongLine = (line[j] << 1) | (j == 0 ? lineCarry : line[j - 1] >> 63);
            const Word nextForward = (next[j] << 1) | (j == 0 ? nextCarry : next[j - 1] >> 63);
            const Word nextBackward =
                (next[j] >> 1) | (j == last ? (next[0] & 1u) << ((n - 1) % 64) : next[j + 1] << 63);
            counts[0] += std::uint64_t(std::popcount(line[j]));
            counts[1] += std::uint64_t(std::popcount(line[j] & alongLine));
            counts[2] += std::uint64_t(std::popcount(line[j] & next[j]));
            counts[3] += std::uint64_t(std::popcount(line[j] & nextForward));
            counts[4] += std::uint64_t(std::popcount(line[j] & nextBackward));
        }
        prints[i] = printOf(counts, 1);
    }
}

// Turns a 64 x 64 block of bits about its diagonal: bit x of word y goes to bit y of word x. Each
// stage swaps runs of `width` neighbouring words, so the wide stages run in vector registers.
[[gnu::target_clones("avx2", "default"), gnu::optimize("tree-vectorize")]] void
transposeBlock(Word* block)
{
    Word mask = 0x00000000ffffffff;
    for (int width = 32; width != 0; width >>= 1, mask ^= mask << width)
        for (int base = 0; base < 64; base += 2 * width)
            for (int k = base; k < base + width; ++k) {
                const Word t = ((block[k] >> width) ^ block[k + width]) & mask;
                block[k] ^= t << width;
                block[k + width] ^= t;
            }
}

bool bitAt(const Word* row, int x) { return (row[x / 64] >> (x % 64)) & 1u; }

// The same features for the columns (a column's next line is the column to its right), added up
// in `counts` (kFeatures runs of n) over the strips of 64 rows begin to end - 1.
[[gnu::target_clones("popcnt", "default")]] void countColumns(const BoardBits& board, int begin,
                                                              int end, std::uint64_t* counts)
{
    const int n = board.side;
    std::vector<Word> strip(std::size_t(board.words) * 64);  // column x: bit i is cell (x, y0 + i)
    Word block[64];
    for (int s = begin; s < end; ++s) {
        const int y0 = s * 64;
        const int height = std::min(64, n - y0);
        for (int bx = 0; bx < board.words; ++bx) {
            for (int i = 0; i < 64; ++i)
                block[i] = i < height ? board.row(y0 + i)[bx] : 0;
            transposeBlock(block);
            std::copy_n(block, 64, strip.begin() + std::ptrdiff_t(bx) * 64);
        }
        const Word* above = board.row((y0 + n - 1) % n);
        const Word* below = board.row((y0 + height) % n);
        const Word mask = height == 64 ? ~Word{0} : (Word{1} << height) - 1;
        for (int x = 0; x < n; ++x) {
            const int right = x + 1 == n ? 0 : x + 1;
            const Word line = strip[std::size_t(x)];
            const Word next = strip[std::size_t(right)];
            const Word alongLine = ((line << 1) | Word(bitAt(above, x))) & mask;
            const Word nextForward = ((next << 1) | Word(bitAt(above, right))) & mask;
            const Word nextBackward = (next >> 1) | (Word(bitAt(below, right)) << (height - 1));
            std::uint64_t* count = counts + x;
            const std::size_t step = std::size_t(n);
            count[0] += std::uint64_t(std::popcount(line));
            count[step] += std::uint64_t(std::popcount(line & alongLine));
            count[2 * step] += std::uint64_t(std::popcount(line & next));
            count[3 * step] += std::uint64_t(std::popcount(line & nextForward));
            count[4 * step] += std::uint64_t(std::popcount(line & nextBackward));
        }
    }
}

// The rows' fingerprints, each with the value hashes of its other cells added, and those hashes
// added to `columns` too when given.
std::vector<std::uint64_t> rowPrints(const BoardBits& board, BandWorkers& workers,
                                     std::vector<std::uint64_t>* columns = nullptr)
{
    std::vector<std::uint64_t> prints(std::size_t(board.side), 0);
    workers.share(board.side,
                  [&](int, int begin, int end) { printRows(board, begin, end, prints.data()); });
    for (int y = 0; y < board.side; ++y)
        if (const Word* others = board.otherRow(y))
            for (int j = 0; j < board.words; ++j)
                for (Word w = others[j]; w != 0; w &= w - 1) {
                    const int x = j * 64 + std::countr_zero(w);
                    const std::uint64_t print = mix(std::uint16_t(board.value(x, y)) ^ kOtherSalt);
                    prints[std::size_t(y)] += print;
                    if (columns)
                        (*columns)[std::size_t(x)] += print;
                }
    return prints;
}

std::vector<std::uint64_t> columnPrints(const BoardBits& board, BandWorkers& workers)
{
    const std::size_t n = std::size_t(board.side);
    std::vector<std::uint64_t> counts(std::size_t(workers.threads()) * kFeatures * n, 0);
    workers.share((board.side + 63) / 64, [&](int share, int begin, int end) {
        countColumns(board, begin, end, counts.data() + std::size_t(share) * kFeatures * n);
    });
    for (int share = 1; share < workers.threads(); ++share)
        for (std::size_t i = 0; i < kFeatures * n; ++i)
            counts[i] += counts[std::size_t(share) * kFeatures * n + i];
    std::vector<std::uint64_t> prints(n);
    for (std::size_t x = 0; x < n; ++x)
        prints[x] = printOf(counts.data() + x, n);
    return prints;
}

// Where the lexicographically smallest rotation of the sequence starts (the least such start).
int smallestRotation(const std::vector<std::uint64_t>& s)
{
    const int n = int(s.size());
    int i = 0, j = 1, k = 0;
    while (i < n && j < n && k < n) {
        const std::uint64_t a = s[(i + k) % n];
        const std::uint64_t b = s[(j + k) % n];
        if (a == b) {
            ++k;
            continue;
        }
        (a > b ? i : j) += k + 1;
        if (i == j)
            ++j;
        k = 0;
    }
    return std::min(i, j);
}

// The shortest p with s[i] == s[(i + p) mod n] for every i; n when the sequence has no repeat.
int cyclicPeriod(const std::vector<std::uint64_t>& s)
{
    const int n = int(s.size());
    std::vector<int> border(n, 0);  // prefix function
    for (int i = 1; i < n; ++i) {
        int k = border[i - 1];
        while (k > 0 && s[i] != s[k])
            k = border[k - 1];
        border[i] = k + (s[i] == s[k] ? 1 : 0);
    }
    const int p = n - border[n - 1];
    return n % p == 0 ? p : n;
}

std::vector<int> anchors(const std::vector<std::uint64_t>& prints)
{
    const int n = int(prints.size());
    const int start = smallestRotation(prints);
    const int period = cyclicPeriod(prints);
    std::vector<int> result;
    for (int k = 0; k < n / period; ++k)
        result.push_back((start + k * period) % n);
    std::sort(result.begin(), result.end());
    return result;
}

std::uint64_t hashRotated(const std::vector<std::uint64_t>& prints, int start)
{
    std::uint64_t h = kPrintsSalt;
    for (std::size_t i = 0; i < prints.size(); ++i)
        h = mix(h ^ prints[(std::size_t(start) + i) % prints.size()]);
    return h;
}

}  // namespace

TranslationFrame::TranslationFrame(const BoardBits& board, BandWorkers* workers)
{
    BandWorkers oneThread(1);
    BandWorkers& shares = workers ? *workers : oneThread;
    std::vector<std::uint64_t> columns = columnPrints(board, shares);
    const std::vector<std::uint64_t> rows = rowPrints(board, shares, &columns);
    m_columnAnchors = anchors(columns);
    m_rowAnchors = anchors(rows);
    m_hash = mix(hashRotated(columns, m_columnAnchors.front()) ^
                 mix(hashRotated(rows, m_rowAnchors.front())));
}

std::uint64_t rowHash(const BoardBits& board, BandWorkers* workers)
{
    BandWorkers oneThread(1);
    const std::vector<std::uint64_t> rows = rowPrints(board, workers ? *workers : oneThread);
    return mix(hashRotated(rows, smallestRotation(rows)) ^ kRowsOnlySalt);
}

std::uint64_t placedRowHash(const BoardBits& board, BandWorkers* workers)
{
    BandWorkers oneThread(1);
    const std::vector<std::uint64_t> rows = rowPrints(board, workers ? *workers : oneThread);
    return mix(hashRotated(rows, 0) ^ kPlacedRowsSalt);
}

std::uint64_t TranslationFrame::placedHash() const
{
    const std::uint64_t place =
        std::uint64_t(m_columnAnchors.front()) << 32 | std::uint64_t(m_rowAnchors.front());
    return mix(m_hash ^ mix(place));
}

int shortStep(int step, int side)
{
    step %= side;
    if (step < 0)
        step += side;
    return step > side / 2 ? step - side : step;
}

std::optional<BoardShift> movedShift(const BoardBits& earlier, const TranslationFrame& earlierFrame,
                                     const BoardBits& later, const TranslationFrame& laterFrame)
{
    const int n = earlier.side;
    if (later.side != n)
        return std::nullopt;
    if (movedEquals(earlier, later, 0, 0))
        return BoardShift{0, 0};
    const std::size_t tries = laterFrame.columnAnchors().size() * laterFrame.rowAnchors().size();
    if (tries > TranslationFrame::kMaxShiftTries)
        return std::nullopt;
    // A moved copy has its anchors moved by the same shift: each anchor of `later` is a candidate
    // image of the first anchor of `earlier`.
    std::vector<BoardShift> candidates;
    for (int ay : laterFrame.rowAnchors())
        for (int ax : laterFrame.columnAnchors()) {
            const BoardShift shift{(ax - earlierFrame.columnAnchors().front() + n) % n,
                                   (ay - earlierFrame.rowAnchors().front() + n) % n};
            if (shift.dx != 0 || shift.dy != 0)
                candidates.push_back(shift);
        }
    auto steps = [n](const BoardShift& s) {
        const int x = std::abs(shortStep(s.dx, n));
        const int y = std::abs(shortStep(s.dy, n));
        return std::tuple(std::max(x, y), x + y, shortStep(s.dy, n), shortStep(s.dx, n));
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const BoardShift& a, const BoardShift& b) { return steps(a) < steps(b); });
    for (const BoardShift& shift : candidates)
        if (movedEquals(earlier, later, shift.dx, shift.dy))
            return shift;
    return std::nullopt;
}

}  // namespace zellwerk
