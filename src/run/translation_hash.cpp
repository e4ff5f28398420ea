#include "translation_hash.h"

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
constexpr std::uint64_t kBoardSalt = 0x626f617264000000;
constexpr std::uint64_t kPrintsSalt = 0x7072696e74730000;

// A strong 64-bit mixer (the finaliser of splitmix64).
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// The 3 x 3 neighbourhood of (x, y) on the torus, as nine bits.
std::uint64_t neighbourhood(const PackedBoard& board, int x, int y)
{
    const int n = board.side();
    std::uint64_t code = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            code = (code << 1) | board.live((x + dx + n) % n, (y + dy + n) % n);
    return code;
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

// The board as read from (ax, ay): row by row, each row from column ax on, then its other cells.
std::uint64_t hashFrom(const PackedBoard& board, int ax, int ay, std::vector<Word>& rowBuffer)
{
    const int n = board.side();
    std::uint64_t h = kBoardSalt;
    for (int i = 0; i < n; ++i) {
        board.rotatedRow((ay + i) % n, ax, rowBuffer.data());
        for (Word w : rowBuffer)
            h = mix(h ^ w);
    }
    std::uint64_t others = 0;  // a sum, so the order of the cells does not matter
    for (const PackedBoard::OtherCell& cell : board.others()) {
        const std::uint64_t pos = std::uint64_t((cell.y - ay + n) % n) * std::uint64_t(n) +
                                  std::uint64_t((cell.x - ax + n) % n);
        others += mix((pos << 16) | std::uint16_t(cell.value));
    }
    return mix(h ^ mix(others ^ kOtherSalt));
}

std::uint64_t hashRotated(const std::vector<std::uint64_t>& prints, int start)
{
    std::uint64_t h = kPrintsSalt;
    for (std::size_t i = 0; i < prints.size(); ++i)
        h = mix(h ^ prints[(std::size_t(start) + i) % prints.size()]);
    return h;
}

}  // namespace

TranslationFrame::TranslationFrame(const PackedBoard& board)
{
    const int n = board.side();
    std::vector<std::uint64_t> columnPrints(std::size_t(n), 0);
    std::vector<std::uint64_t> rowPrints(std::size_t(n), 0);
    for (int y = 0; y < n; ++y) {
        const Word* row = board.row(y);
        for (int j = 0; j < board.words(); ++j)
            for (Word w = row[j]; w != 0; w &= w - 1) {
                const int x = j * 64 + std::countr_zero(w);
                const std::uint64_t print = mix(neighbourhood(board, x, y) ^ kLiveSalt);
                columnPrints[x] += print;
                rowPrints[y] += print;
            }
    }
    for (const PackedBoard::OtherCell& cell : board.others()) {
        const std::uint64_t print = mix(std::uint16_t(cell.value) ^ kOtherSalt);
        columnPrints[cell.x] += print;
        rowPrints[cell.y] += print;
    }
    m_columnAnchors = anchors(columnPrints);
    m_rowAnchors = anchors(rowPrints);

    if (m_columnAnchors.size() * m_rowAnchors.size() > kMaxAnchorPairs) {
        m_hash = mix(hashRotated(columnPrints, m_columnAnchors.front()) ^
                     mix(hashRotated(rowPrints, m_rowAnchors.front())));
        return;
    }
    std::vector<Word> rowBuffer(std::size_t(board.words()));
    m_hash = ~std::uint64_t{0};
    for (int ay : m_rowAnchors)
        for (int ax : m_columnAnchors)
            m_hash = std::min(m_hash, hashFrom(board, ax, ay, rowBuffer));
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
