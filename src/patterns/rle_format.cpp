// SPDX-License-Identifier: GPL-3.0-or-later
#include "rle_format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "format_text.h"

namespace zellwerk {

namespace {

constexpr std::size_t kMaxHeaderChars = 1024;  // non-blank characters; real headers have < 100
constexpr std::int64_t kMaxCount = 1'000'000'000;
constexpr std::int64_t kFarAway = std::int64_t{1} << 40;  // saturation for the cursor
constexpr std::size_t kMaxLineChars = 70;
constexpr std::size_t kMaxCommentChars = 1024;  // bytes of a comment line kept for its name

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isBlank(int c) { return c == ' ' || c == '\t'; }

// Changes ASCII letters only, whatever the locale; other bytes pass as they are.
std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return result;
}

// A number of the header: digits only, at most `limit`; nullopt when not a number or too large.
std::optional<int> headerNumber(std::string_view text, int limit)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Testing after each digit keeps a long text from overflowing: with limit 100, "1234" ends
        // at 123. Leading zeros are accepted, a sign is not.
        if (value > limit)
            return std::nullopt;
    }
    return int(value);
}

struct Header {
    int width = 0;
    int height = 0;
    // Stays 0 when the rule names no torus.
    int torusSide = 0;
};

// The rule's value, blanks removed: Conway's rule, optionally on a square torus.
std::string readRule(const std::string& rule, Header& header)
{
    const std::size_t colon = rule.find(':');
    if (!isConwayRule(rule.substr(0, colon)))
        return onlyConwayRuleMessage(rule);
    if (colon == std::string::npos)
        return {};
    const std::string suffix = rule.substr(colon + 1);
    const std::size_t comma = suffix.find(',');
    std::optional<int> width, height;
    if (suffix.starts_with('T') || suffix.starts_with('t')) {
        // :T<n> alone is the square torus :T<n>,<n>.
        const std::string_view sides = std::string_view(suffix).substr(1);
        width = headerNumber(sides.substr(0, comma == std::string::npos ? sides.size() : comma - 1),
                             kMaxPatternSide);
        height =
            comma == std::string::npos ? width : headerNumber(sides.substr(comma), kMaxPatternSide);
    }
    if (!width || !height || *width != *height || *width < 1)
        return "盤面の形「:" + shownText(suffix) +
               "」は扱えません。読めるのは正方形のトーラス :T<辺>,<辺>（辺は 1 から " +
               std::to_string(kMaxPatternSide) + " まで）だけです。";
    header.torusSide = *width;
    return {};
}

// The header line, blanks removed: `x=m,y=n[,rule=...]`; x and y in either order, the rule last.
std::string readHeader(const std::string& line, Header& header)
{
    const std::string noHeader = "RLE のヘッダー「x = 幅, y = 高さ」がありません（「" +
                                 shownText(line) + "」で始まります）。";
    const std::string firstKey = lower(line.substr(0, 1));
    if ((firstKey != "x" && firstKey != "y") || line.size() < 2 || line[1] != '=')
        return noHeader;
    bool seenX = false, seenY = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = std::min(line.find(',', start), line.size());
        if (lower(line.substr(start, 5)) == "rule=")
            end = line.size();  // the rule may hold commas (":T60,60"); it ends the header
        const std::string item = line.substr(start, end - start);
        const std::size_t equals = item.find('=');
        const std::string key = lower(item.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : item.substr(equals + 1);
        if (equals == std::string::npos || (key != "x" && key != "y" && key != "rule") ||
            (key == "x" && seenX) || (key == "y" && seenY))
            return "RLE のヘッダーの項目「" + shownText(item) + "」は読めません。";
        if (key == "rule") {
            if (std::string error = readRule(value, header); !error.empty())
                return error;
        } else {
            const std::optional<int> size = headerNumber(value, kMaxPatternSide);
            if (!size)
                return "RLE のヘッダーの " + key + " = " + shownText(value) +
                       " は使えません（0 から " + std::to_string(kMaxPatternSide) +
                       " までの整数）。";
            (key == "x" ? header.width : header.height) = *size;
            (key == "x" ? seenX : seenY) = true;
        }
        start = end + 1;
    }
    if (!seenX || !seenY)
        return noHeader;
    return {};
}

// The live cells read so far, in a rectangle that grows as they need: the pattern is as large as
// its header says or as its live cells reach, whichever is larger, each side at most
// kMaxPatternSide.
class GrowingPattern {
public:
    GrowingPattern(int width, int height) : m_pattern(width, height) {}

    // Makes `count` cells from (column, row) on live; false when they reach beyond the largest side.
    bool setLive(std::int64_t column, std::int64_t row, std::int64_t count)
    {
        const std::int64_t end = column + count;
        // Tested in 64 bits before the casts below, which would otherwise cut off a far cursor.
        if (row >= kMaxPatternSide || end > kMaxPatternSide)
            return false;
        m_pattern.setLiveRun(int(column), int(row), int(count));
        // Only live runs get here, so dead cells do not widen the pattern.
        m_pattern.width = std::max(m_pattern.width, int(end));
        m_pattern.height = std::max(m_pattern.height, int(row) + 1);
        return true;
    }

    // Moves the pattern out, so call it once, after the last setLive.
    Pattern take() { return std::move(m_pattern); }

private:
    Pattern m_pattern;
};

// Reads the items after the header into the pattern. The final `!` may be missing.
class ItemReader {
public:
    ItemReader(ByteReader& bytes, GrowingPattern& pattern) : m_bytes(bytes), m_pattern(pattern) {}

    std::string read()
    {
        for (;;) {
            const int c = m_bytes.get();
            if (c == ByteReader::kEnd)
                return m_count ? countWithoutTag() : std::string();
            if (isDigit(c)) {
                if (std::string error = addDigit(c); !error.empty())
                    return error;
            } else if (c == 'b' || c == 'o' || c == '$') {
                if (std::string error = apply(char(c), m_count.value_or(1)); !error.empty())
                    return error;
                m_count.reset();
                m_lineStart = false;
            } else if (m_count) {
                return isBlank(c) || m_bytes.isLineEnd(c) || c == '!' ? countWithoutTag()
                                                                      : unknownTag(c);
            } else if (c == '!') {
                return {};
            } else if (m_bytes.isLineEnd(c)) {
                m_bytes.endLine(c);
                m_lineStart = true;
            } else if (c == '#' && m_lineStart) {
                m_bytes.skipLine();
            } else if (!isBlank(c)) {
                return unknownTag(c);
            }
        }
    }

private:
    std::string where() const { return "RLE の " + std::to_string(m_bytes.line()) + " 行目: "; }

    std::string addDigit(int c)
    {
        // Only a first digit of 0 is refused, so "10b" is fine and a count is at least 1.
        if (!m_count && c == '0')
            return where() + "数が 0 で始まっています。";
        m_countText += char(c);
        m_count = m_count.value_or(0) * 10 + (c - '0');
        // Checked at every digit, so the value is at most ten times the limit plus 9 and cannot
        // overflow.
        if (*m_count > kMaxCount)
            return where() + "数が大きすぎます（" + std::to_string(kMaxCount) + " まで）。";
        m_lineStart = false;
        return {};
    }

    std::string countWithoutTag() const
    {
        return where() + "数 " + m_countText + " の後に記号（b, o, $）がありません。";
    }

    std::string unknownTag(int c) const
    {
        return where() + "記号「" + shownChar(c) + "」は読めません（使えるのは b, o, $, ! と数）。";
    }

    std::string apply(char tag, std::int64_t count)
    {
        m_countText.clear();
        if (tag == '$') {
            m_row = std::min(m_row + count, kFarAway);
            m_column = 0;
            return {};
        }
        if (tag == 'o' && !m_pattern.setLive(m_column, m_row, count)) {
            const std::int64_t x = m_row >= kMaxPatternSide
                                       ? m_column
                                       : std::max<std::int64_t>(m_column, kMaxPatternSide);
            const std::string side = std::to_string(kMaxPatternSide);
            return where() + "生きたセル (" + std::to_string(x) + ", " + std::to_string(m_row) +
                   ") がパターンの大きさの上限（幅、高さとも " + side + "）の外にあります。";
        }
        m_column = std::min(m_column + count, kFarAway);
        return {};
    }

    ByteReader& m_bytes;
    GrowingPattern& m_pattern;
    std::optional<std::int64_t> m_count;  // the count read so far, before its tag
    std::string m_countText;              // its digits, for messages (at most 10)
    std::int64_t m_column = 0;
    std::int64_t m_row = 0;
    bool m_lineStart = true;  // only blanks so far on this line
};

// The rest of a comment line after its '#': the name when it is an "#N " line and `name` has none
// yet (trimmed of blanks; at most kMaxCommentChars bytes of the line are kept).
void readComment(ByteReader& bytes, std::optional<std::string>& name)
{
    std::string line;
    int c = bytes.get();
    for (; c != ByteReader::kEnd && !bytes.isLineEnd(c); c = bytes.get())
        if (line.size() < kMaxCommentChars)
            line += char(c);
    if (c != ByteReader::kEnd)
        bytes.endLine(c);
    if (name || !line.starts_with("N "))
        return;
    const auto blank = [](char b) { return isBlank(b) || b == '\v' || b == '\f'; };
    const auto first = std::find_if_not(line.begin() + 2, line.end(), blank);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
    name = first < last ? std::string(first, last) : std::string();
}

// Takes the byte order mark, the comment and blank lines before the header, and the blanks that
// open the header line; returns the header line's first byte (kEnd when there is none).
int skipToHeader(ByteReader& bytes, std::optional<std::string>& name)
{
    bytes.skipByteOrderMark();
    for (;;) {
        int c = bytes.get();
        while (isBlank(c))
            c = bytes.get();
        if (c == '#')
            readComment(bytes, name);
        else if (bytes.isLineEnd(c))
            bytes.endLine(c);
        else
            return c;
    }
}

}  // namespace

std::string readRleName(std::istream& in)
{
    ByteReader bytes(in);
    std::optional<std::string> name;
    skipToHeader(bytes, name);
    return name.value_or(std::string());
}

PatternRead readRle(std::istream& in)
{
    PatternRead result;
    ByteReader bytes(in);
    // Comment and blank lines, then the header line with its blanks left out.
    std::optional<std::string> name;
    int c = skipToHeader(bytes, name);
    result.name = name.value_or(std::string());
    if (c == ByteReader::kEnd) {
        result.error = bytes.cutOff() ? ByteReader::cutOffMessage()
                                      : "RLE のヘッダー「x = 幅, y = 高さ」がありません。";
        return result;
    }
    std::string headerLine;
    for (; c != ByteReader::kEnd && !bytes.isLineEnd(c); c = bytes.get()) {
        if (isBlank(c))
            continue;
        if (headerLine.size() == kMaxHeaderChars) {
            result.error = "RLE のヘッダー行が長すぎます。";
            return result;
        }
        headerLine += char(c);
    }
    if (c != ByteReader::kEnd)
        bytes.endLine(c);
    Header header;
    if (std::string error = readHeader(headerLine, header); !error.empty()) {
        result.error = error;
        return result;
    }
    GrowingPattern pattern(header.width, header.height);
    result.error = ItemReader(bytes, pattern).read();
    if (bytes.cutOff())
        result.error = ByteReader::cutOffMessage();
    if (result.ok()) {
        result.pattern = pattern.take();
        result.torusSide = header.torusSide;
    }
    return result;
}

PatternBytes writeRle(const Grids& grids)
{
    return gatheredBytes(onlyDeadAndLive(grids, "RLE"),
                         [&](const PutBytes& put) { writeRle(grids, put); });
}

void writeRle(const Grids& grids, const PutBytes& put) { writeRle(grids, 0, put); }

void writeRle(const Grids& grids, std::int64_t generation, const PutBytes& put)
{
    writeRle(grids, CellBox{0, 0, grids.side(), grids.side()}, std::string(), generation, put);
}

void writeRle(const Grids& grids, const CellBox& box, const std::string& name, const PutBytes& put)
{
    writeRle(grids, box, name, 0, put);
}

void writeRle(const Grids& grids, const CellBox& box, const std::string& name,
              std::int64_t generation, const PutBytes& put)
{
    const std::string sideText = std::to_string(grids.side());
    std::string out =
        generation == 0 ? std::string() : "#CXRLE Gen=" + std::to_string(generation) + "\n";
    if (!name.empty())
        out += "#N " + name + "\n";
    out += "x = " + std::to_string(box.width) + ", y = " + std::to_string(box.height) +
           ", rule = B3/S23:T" + sideText + "," + sideText + "\n";
    std::string line;
    auto item = [&](int count, char tag) {
        const std::string text = (count > 1 ? std::to_string(count) : std::string()) + tag;
        if (line.size() + text.size() > kMaxLineChars) {
            out += line + "\n";
            line.clear();
            if (out.size() >= kWritePieceBytes) {
                put(out);
                out.clear();
            }
        }
        line += text;
    };
    const auto cell = [&](int x, int y) { return grids.board(box.x + x, box.y + y); };
    int pendingRowEnds = 0;  // row ends not yet written: they go out only before a later live cell
    for (int y = 0; y < box.height; ++y) {
        int end = box.width;  // trailing dead cells are left out
        while (end > 0 && cell(end - 1, y) != 1)
            --end;
        if (end > 0) {
            if (pendingRowEnds > 0)
                item(pendingRowEnds, '$');
            pendingRowEnds = 0;
            for (int x = 0; x < end;) {
                const Cell value = cell(x, y);
                int run = 1;
                while (x + run < end && cell(x + run, y) == value)
                    ++run;
                item(run, value == 1 ? 'o' : 'b');
                x += run;
            }
        }
        ++pendingRowEnds;
    }
    item(1, '!');
    out += line + "\n";
    put(out);
}

}  // namespace zellwerk
