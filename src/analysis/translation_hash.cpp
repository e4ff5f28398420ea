#include "translation_hash.h"

#include "generation_kernel.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <tuple>

namespace zellwerk {

namespace {

using Word = PackedBoard::Word;

// Distinct inputs for the different uses of the mixer.
constexpr std::uint64_t kLiveSalt = 0x6c69766500000000;
constexpr std::uint64_t kOtherSalt = 0x6f74686572000000;
constexpr std::uint64_t kPrintsSalt = 0x7072696e74730000;

// A strong 64-bit mixer (the finaliser of splitmix64).
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// Line `in` of n cells moved one cell along itself on the torus: cell i goes to i + 1 (forward)
// or to i - 1. Bits past the n cells stay 0.
void moveAlong(const Word* in, int n, int words, bool forward, Word* out)
{
    const int last = words - 1;
    for (int j = 0; j <= last; ++j)
        out[j] = forward ? (in[j] << 1) | (j == 0 ? 0 : in[j - 1] >> 63)
                         : (in[j] >> 1) | (j == last ? 0 : in[j + 1] << 63);
    if (forward) {
        out[0] |= (in[(n - 1) / 64] >> ((n - 1) % 64)) & 1u;
        if (n % 64 != 0)
            out[last] &= (Word{1} << (n % 64)) - 1;
    } else {
        out[last] |= (in[0] & 1u) << ((n - 1) % 64);
    }
}

// A fingerprint of every line of n lines (the rows of a board, or its columns) that stays the same
// when the board moves: counts of the line's live cells, of its live pairs along the line, and of
// its live pairs with the next line straight and on both diagonals. Lines begin to end - 1.
void printLines(const Word* lines, int n, int words, int begin, int end, std::uint64_t* prints)
{
    constexpr int kFeatures = 5;
    std::vector<Word> moved(std::size_t(3) * std::size_t(words));
    std::vector<Word> features(std::size_t(kFeatures) * std::size_t(words));
    Word* alongLine = moved.data();
    Word* nextForward = alongLine + words;
    Word* nextBackward = nextForward + words;
    for (int i = begin; i < end; ++i) {
        const Word* line = lines + std::size_t(i) * std::size_t(words);
        const Word* next = lines + std::size_t((i + 1) % n) * std::size_t(words);
        moveAlong(line, n, words, true, alongLine);
        moveAlong(next, n, words, true, nextForward);
        moveAlong(next, n, words, false, nextBackward);
        for (int j = 0; j < words; ++j) {
            features[std::size_t(j)] = line[j];
            features[std::size_t(words + j)] = line[j] & alongLine[j];
            features[std::size_t(2 * words + j)] = line[j] & next[j];
            features[std::size_t(3 * words + j)] = line[j] & nextForward[j];
            features[std::size_t(4 * words + j)] = line[j] & nextBackward[j];
        }
        std::uint64_t print = kLiveSalt;
        for (int f = 0; f < kFeatures; ++f)
            print = mix(print ^ std::uint64_t(countBits(features.data() + std::size_t(f * words),
                                                         std::size_t(words))));
        prints[i] = print;
    }
}

std::vector<std::uint64_t> linePrints(const Word* lines, int n, int words, BandWorkers& workers)
{
    std::vector<std::uint64_t> prints(std::size_t(n), 0);
    workers.share(n, [&](int, int begin, int end) { printLines(lines, n, words, begin, end, prints.data()); });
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

TranslationFrame::TranslationFrame(const PackedBoard& board, BandWorkers* workers)
{
    const int n = board.side();
    BandWorkers oneThread(1);
    BandWorkers& shares = workers ? *workers : oneThread;
    std::vector<std::uint64_t> rowPrints = linePrints(board.row(0), n, board.words(), shares);
    std::vector<std::uint64_t> columnPrints =
        linePrints(board.columns(&shares).data(), n, board.words(), shares);
    for (const PackedBoard::OtherCell& cell : board.others()) {
        const std::uint64_t print = mix(std::uint16_t(cell.value) ^ kOtherSalt);
        columnPrints[cell.x] += print;
        rowPrints[cell.y] += print;
    }
    m_columnAnchors = anchors(columnPrints);
    m_rowAnchors = anchors(rowPrints);
    m_hash = mix(hashRotated(columnPrints, m_columnAnchors.front()) ^
                 mix(hashRotated(rowPrints, m_rowAnchors.front())));
}

int shortStep(int step, int side)
{
    step %= side;
    if (step < 0)
        step += side;
    return step > side / 2 ? step - side : step;
}

std::optional<BoardShift> movedShift(const PackedBoard& earlier, const TranslationFrame& earlierFrame,
                                     const PackedBoard& later, const TranslationFrame& laterFrame)
{
    const int n = earlier.side();
    if (later.side() != n)
        return std::nullopt;
    if (earlier.movedEquals(later, 0, 0))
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
        if (earlier.movedEquals(later, shift.dx, shift.dy))
            return shift;
    return std::nullopt;
}

}  // namespace zellwerk
