// SPDX-License-Identifier: GPL-3.0-or-later
#include "lif_format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "format_text.h"
#include "rule_text.h"

namespace zellwerk {

namespace {

// The longest line read: a row of the widest pattern, with room for blanks; no valid line is longer.
constexpr std::size_t kMaxLineChars = kMaxPatternSide + 64;
constexpr int kSpan = 2 * kMaxPatternSide - 1;  // the cells around the first live cell kept

bool isBlank(int c) { return c == ' ' || c == '\t'; }

// The live cells in file coordinates. Bits are kept around the first cell, within kMaxPatternSide - 1
// of it each way, which is as far as a pattern of the largest side can reach; memory follows the
// cells read, never the coordinates a file names.
class CellCollector {
public:
    // False when the cell makes the bounding box wider or taller than kMaxPatternSide.
    bool add(std::int64_t x, std::int64_t y)
    {
        if (!m_any) {
            m_originX = x;
            m_originY = y;
            m_minX = m_maxX = x;
            m_minY = m_maxY = y;
            m_any = true;
        }
        const std::int64_t minX = std::min(m_minX, x), maxX = std::max(m_maxX, x);
        const std::int64_t minY = std::min(m_minY, y), maxY = std::max(m_maxY, y);
        if (maxX - minX >= kMaxPatternSide || maxY - minY >= kMaxPatternSide)
            return false;
        m_minX = minX, m_maxX = maxX, m_minY = minY, m_maxY = maxY;
        m_kept.setLiveRun(keptX(x), keptY(y), 1);
        return true;
    }

    // The bounding box of the live cells as the pattern (0 x 0 without any).
    Pattern take() const
    {
        if (!m_any)
            return {};
        Pattern pattern(int(m_maxX - m_minX + 1), int(m_maxY - m_minY + 1));
        const int left = keptX(m_minX), top = keptY(m_minY);
        for (std::size_t y = 0; y < m_kept.cells.size(); ++y)
            for (std::size_t word = 0; word < m_kept.cells[y].size(); ++word)
                for (std::uint64_t bits = m_kept.cells[y][word]; bits != 0; bits &= bits - 1)
                    pattern.setLiveRun(int(word * 64) + std::countr_zero(bits) - left, int(y) - top,
                                       1);
        return pattern;
    }

private:
    int keptX(std::int64_t x) const { return int(x - m_originX) + kMaxPatternSide - 1; }
    int keptY(std::int64_t y) const { return int(y - m_originY) + kMaxPatternSide - 1; }

    bool m_any = false;
    std::int64_t m_originX = 0, m_originY = 0;
    std::int64_t m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    Pattern m_kept{kSpan, kSpan};
};

// An integer with an optional sign; nullopt when `text` is none or lies beyond ±2^40 (no pattern
// of the largest side reaches so far from another cell anyway, and the sums stay exact).
std::optional<std::int64_t> coordinate(std::string_view text)
{
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kFar)
            return std::nullopt;
    }
    return negative ? -value : value;
}

// Two coordinates apart by blanks, and nothing else.
std::optional<std::pair<std::int64_t, std::int64_t>> coordinatePair(std::string_view text)
{
    const auto blank = [](char c) { return isBlank(c); };
    const auto firstEnd = std::find_if(text.begin(), text.end(), blank);
    const auto secondBegin = std::find_if_not(firstEnd, text.end(), blank);
    const auto secondEnd = std::find_if(secondBegin, text.end(), blank);
    if (firstEnd == text.end() || std::find_if_not(secondEnd, text.end(), blank) != text.end())
        return std::nullopt;
    const auto x = coordinate(std::string_view(text.begin(), firstEnd));
    const auto y = coordinate(std::string_view(secondBegin, secondEnd));
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

class LifReader {
public:
    explicit LifReader(std::istream& in) : m_bytes(in) {}

    PatternRead read()
    {
        PatternRead result;
        m_bytes.skipByteOrderMark();
        std::string header;
        if (!nextLine(header) ||
            (header.rfind(kLife105Header, 0) != 0 && header.rfind(kLife106Header, 0) != 0)) {
            result.error =
                m_bytes.cutOff()
                    ? ByteReader::cutOffMessage()
                    : "Life 1.05/1.06 の1行目「#Life 1.05」か「#Life 1.06」がありません。";
            return result;
        }
        m_name = header.rfind(kLife106Header, 0) == 0 ? "Life 1.06" : "Life 1.05";
        const bool cellList = m_name == "Life 1.06";
        std::string line;
        while (result.error.empty() && nextLine(line))
            result.error = line.size() > kMaxLineChars ? where() + "行が長すぎます。"
                           : cellList                  ? cellLine(line)
                                                       : blockLine(line);
        if (m_bytes.cutOff())
            result.error = ByteReader::cutOffMessage();
        if (result.ok()) {
            result.pattern = m_cells.take();
            m_rule.putInto(result);
        }
        return result;
    }

private:
    // The next line, at most kMaxLineChars + 1 bytes of it (longer ones are refused); false at the end.
    bool nextLine(std::string& line)
    {
        m_lineNumber = m_bytes.line();
        return m_bytes.readLine(line, kMaxLineChars);
    }

    std::string where() const { return m_name + " の " + std::to_string(m_lineNumber) + " 行目: "; }

    std::string outside(std::int64_t x, std::int64_t y) const
    {
        return where() + "生きたセル (" + std::to_string(x) + ", " + std::to_string(y) +
               ") までを含めると、パターンの大きさの上限（幅、高さとも " +
               std::to_string(kMaxPatternSide) + "）を超えます。";
    }

    std::string cellLine(const std::string& line)
    {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            return {};
        const auto cell = coordinatePair(text);
        if (!cell)
            return where() + "座標「" + shownText(text) +
                   "」は読めません（「x y」の 2 つの整数）。";
        return m_cells.add(cell->first, cell->second) ? std::string()
                                                      : outside(cell->first, cell->second);
    }

    std::string blockLine(const std::string& line)
    {
        if (line.starts_with("#P")) {
            const auto corner = line.size() > 2 && isBlank(line[2])
                                    ? coordinatePair(trimmed(std::string_view(line).substr(2)))
                                    : std::nullopt;
            if (!corner)
                return where() + "「" + shownText(line) +
                       "」は読めません（「#P x y」の 2 つの整数）。";
            m_blockX = corner->first;
            m_row = corner->second;
            return {};
        }
        if (line.starts_with("#R")) {
            // A later rule line takes the place of an earlier one.
            const std::string error = m_rule.take(trimmed(std::string_view(line).substr(2)));
            return error.empty() ? error : where() + error;
        }
        if (line.starts_with("#N") && trimmed(std::string_view(line).substr(2)).empty()) {
            m_rule.takeConways();
            return {};
        }
        if (line.starts_with('#'))
            return {};  // #D, #N and other comments
        for (std::size_t x = 0; x < line.size(); ++x) {
            const char c = line[x];
            if (c == '*' && !m_cells.add(m_blockX + std::int64_t(x), m_row))
                return outside(m_blockX + std::int64_t(x), m_row);
            if (c != '*' && c != '.')
                return where() + std::to_string(x + 1) + " 文字目の「" +
                       shownChar(static_cast<unsigned char>(c)) +
                       "」は読めません（使えるのは . と *）。";
        }
        ++m_row;
        return {};
    }

    ByteReader m_bytes;
    CellCollector m_cells;
    std::string m_name;
    FileRule m_rule;  // the rule the `#N` or `#R` lines name
    long long m_lineNumber = 1;
    std::int64_t m_blockX = 0;
    std::int64_t m_row = 0;
};

}  // namespace

PatternRead readLif(std::istream& in) { return LifReader(in).read(); }

PatternBytes writeLife106(const Grids& grids)
{
    return gatheredBytes(onlyDeadAndLive(grids, "Life 1.06"),
                         [&](const PutBytes& put) { writeLife106(grids, put); });
}

void writeLife106(const Grids& grids, const PutBytes& put)
{
    const int side = grids.side();
    const int centre = side / 2;
    std::string out = std::string(kLife106Header) + "\n";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            if (grids.board(x, y) == 1)
                out += std::to_string(x - centre) + " " + std::to_string(y - centre) + "\n";
        if (out.size() >= kWritePieceBytes) {
            put(out);
            out.clear();
        }
    }
    put(out);
}

}  // namespace zellwerk
