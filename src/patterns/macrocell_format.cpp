// SPDX-License-Identifier: GPL-3.0-or-later
#include "macrocell_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "format_text.h"
#include "rule_text.h"

namespace zellwerk {

namespace {

// Parses macrocell text, a quadtree written children first, into a pattern cropped to its live
// cells. Each node line becomes an entry in a node table, and a branch combines the extents of
// entries already there, so the last entry ends up knowing the bounding box of everything below
// it. When the input ends without an error, that box is checked against the largest side allowed,
// and the tree is then walked from the last node to set cells. The rule is handed to the result
// after the layout has succeeded.
constexpr int kLeafLevel = 3;  // a leaf is 8 x 8 cells
constexpr int kMaxLevel = 62;  // the largest square whose coordinates stay exact in 64 bits
constexpr std::size_t kMaxLineChars = 1024;

// The live cells of a node: their extent from the node's top-left corner, empty when none.
struct Extent {
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    bool empty() const { return left > right; }
    // Merges another extent shifted by (dx, dy). The early return matters: adding an offset to the
    // limits that mark an empty extent could overflow.
    void take(const Extent& other, std::int64_t dx, std::int64_t dy)
    {
        if (other.empty())
            return;
        left = std::min(left, other.left + dx);
        top = std::min(top, other.top + dy);
        right = std::max(right, other.right + dx);
        bottom = std::max(bottom, other.bottom + dy);
    }
};

struct Node {
    std::uint64_t leaf = 0;                // a leaf's cells: bit 8 * row + column
    std::array<std::uint32_t, 4> child{};  // nw, ne, sw, se; 0 for an empty one
    int level = kLeafLevel;
    // Filled in while the node is read, so the pattern can be sized, or refused, before any cell
    // is laid out.
    Extent extent;
};

class MacrocellReader {
public:
    MacrocellReader(std::istream& in, int maxSide)
        : m_bytes(in), m_maxSide(maxSide), m_maxNodes(maxMacrocellNodes(maxSide))
    {
        // Takes index 0, so the first node line gets index 1 and a child number indexes the table
        // directly.
        m_nodes.emplace_back();  // node 0: empty
    }

    PatternRead read()
    {
        PatternRead result;
        m_bytes.skipByteOrderMark();
        std::string line;
        if (!nextLine(line) || !line.starts_with(kMacrocellHeader)) {
            result.error = m_bytes.cutOff() ? ByteReader::cutOffMessage()
                                            : "マクロセルの1行目「[M2]」がありません。";
            return result;
        }
        while (result.error.empty() && nextLine(line))
            result.error = readLine(line);
        // Checked after the loop because a cut-off input also ends it; its message replaces any
        // error from a line.
        if (m_bytes.cutOff())
            result.error = ByteReader::cutOffMessage();
        if (result.ok())
            result.error = layOut(result.pattern);
        if (result.ok())
            m_rule.putInto(result);
        return result;
    }

private:
    // The next line, at most kMaxLineChars + 1 bytes of it (longer ones are refused); false at the end.
    bool nextLine(std::string& line)
    {
        m_lineNumber = m_bytes.line();
        return m_bytes.readLine(line, kMaxLineChars);
    }

    std::string where() const { return "マクロセルの " + std::to_string(m_lineNumber) + " 行目: "; }

    std::string readLine(const std::string& line)
    {
        if (line.size() > kMaxLineChars)
            return where() + "行が長すぎます。";
        // Must come before the comment test below, which would swallow the rule line as well.
        if (line.starts_with("#R")) {
            std::string rule;
            for (const char c : line.substr(2))
                if (c != ' ' && c != '\t')
                    rule += c;
            const std::string error = m_rule.take(rule);
            return error.empty() ? error : where() + error;
        }
        if (line.empty() || line.starts_with('#'))
            return {};
        // The table holds the empty node too, so exactly m_maxNodes node lines are accepted and
        // the next one is refused.
        if (m_nodes.size() > m_maxNodes)
            return where() + "ノードが多すぎます（一辺 " + std::to_string(m_maxSide) +
                   " セルまでのパターンでは " + std::to_string(m_maxNodes) + " 個まで）。";
        Node node;
        std::string error =
            line[0] >= '0' && line[0] <= '9' ? readBranch(line, node) : readLeaf(line, node);
        // Comments, blank lines and rule lines add no entry, so they don't shift the numbering
        // that children refer to.
        if (error.empty())
            m_nodes.push_back(node);
        return error;
    }

    std::string readLeaf(const std::string& line, Node& node) const
    {
        int row = 0, column = 0;
        for (const char c : line) {
            if (c == '$') {
                ++row;
                column = 0;
                continue;
            }
            if (c != '.' && c != '*')
                return where() + "記号「" + shownChar(static_cast<unsigned char>(c)) +
                       "」は読めません（使えるのは ., *, $）。";
            // Tested for cells, dead ones included, but not for `$`, so surplus row ends are
            // harmless. It also keeps the shift below under 64.
            if (row >= 8 || column >= 8)
                return where() + "8 × 8 の葉に収まりません。";
            if (c == '*') {
                // The sixth cell of the third row has row 2 and column 5, which gives bit 21.
                node.leaf |= std::uint64_t{1} << (8 * row + column);
                node.extent.take({column, row, column, row}, 0, 0);
            }
            ++column;
        }
        return {};
    }

    std::string readBranch(const std::string& line, Node& node) const
    {
        std::istringstream fields(line);
        std::int64_t level = 0;
        std::array<std::int64_t, 4> child{};
        std::string rest;
        // Reading a further field must fail: anything after the fifth number refuses the line.
        if (!(fields >> level >> child[0] >> child[1] >> child[2] >> child[3]) || (fields >> rest))
            return where() + "ノード「" + shownText(line) +
                   "」は読めません（「レベル 北西 北東 南西 南東」の 5 つの整数）。";
        // Has to precede the shift that computes half, which needs a level in range.
        if (level <= kLeafLevel || level > kMaxLevel)
            return where() + "ノードのレベル " + std::to_string(level) + " は扱えません（" +
                   std::to_string(kLeafLevel + 1) + " から " + std::to_string(kMaxLevel) +
                   " まで）。";
        node.level = int(level);
        const std::int64_t half = std::int64_t{1} << (level - 1);
        const std::int64_t self = std::int64_t(m_nodes.size());
        for (std::size_t i = 0; i < 4; ++i) {
            // Children must already be in the table, so their extents are final and the tree can't
            // contain a cycle.
            if (child[i] < 0 || child[i] >= self)
                return where() + "ノード " + std::to_string(child[i]) +
                       " はこの行より前にありません（ノード " + std::to_string(self) + " の子）。";
            const Node& target = m_nodes[std::size_t(child[i])];
            // Node 0 is exempt because it stands for an empty square of any size, whatever level
            // it stores.
            if (child[i] != 0 && target.level != level - 1)
                return where() + "レベル " + std::to_string(level) + " のノードの子（ノード " +
                       std::to_string(child[i]) + "）のレベルが " + std::to_string(target.level) +
                       " です（" + std::to_string(level - 1) + " のはず）。";
            node.child[i] = std::uint32_t(child[i]);
            // Odd i is the east half, i of 2 or more the south half. At level 4 half is 8, so a
            // cell at (5, 2) in the south-east child lies at (13, 10).
            node.extent.take(target.extent, i % 2 ? half : 0, i / 2 ? half : 0);
        }
        return {};
    }

    // The last node's live cells, their bounding box as the pattern.
    std::string layOut(Pattern& pattern) const
    {
        // With no node lines, or no live cells, the pattern stays as it was and no error is
        // reported.
        if (m_nodes.size() == 1)
            return {};
        const Extent& whole = m_nodes.back().extent;
        if (whole.empty())
            return {};
        const std::int64_t width = whole.right - whole.left + 1,
                           height = whole.bottom - whole.top + 1;
        // Must come before the pattern is made: it bounds both sides, so the narrowing to int
        // loses nothing.
        if (width > m_maxSide || height > m_maxSide)
            return "マクロセルのパターン（幅 " + std::to_string(width) + "、高さ " +
                   std::to_string(height) + "）は、一辺 " + std::to_string(m_maxSide) +
                   " セルまでの盤面に収まりません。";
        pattern = Pattern(int(width), int(height));
        struct Visit {
            std::uint32_t node;
            std::int64_t x, y;  // the node's top-left corner, in the pattern's coordinates
        };
        // Starting at minus the extent's corner puts the leftmost and topmost live cells at 0. A
        // node shared by several parents is visited once for each place it appears.
        std::vector<Visit> stack{{std::uint32_t(m_nodes.size() - 1), -whole.left, -whole.top}};
        while (!stack.empty()) {
            const Visit visit = stack.back();
            stack.pop_back();
            const Node& node = m_nodes[visit.node];
            if (node.level == kLeafLevel) {
                // Clears the lowest set bit each round, so the loop runs once per live cell.
                for (std::uint64_t bits = node.leaf; bits != 0; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    pattern.setLiveRun(int(visit.x + bit % 8), int(visit.y + bit / 8), 1);
                }
                continue;
            }
            const std::int64_t half = std::int64_t{1} << (node.level - 1);
            // Skipping empty children keeps the walk to squares that touch the bounding box,
            // however high the root's level is.
            for (std::size_t i = 0; i < 4; ++i)
                if (node.child[i] != 0 && !m_nodes[node.child[i]].extent.empty())
                    stack.push_back({node.child[i], visit.x + (i % 2 ? half : 0),
                                     visit.y + (i / 2 ? half : 0)});
        }
        return {};
    }

    ByteReader m_bytes;
    int m_maxSide;
    std::size_t m_maxNodes;
    std::vector<Node> m_nodes;
    FileRule m_rule;  // the rule the `#R` line names
    long long m_lineNumber = 1;
};

}  // namespace

// Sums, over the levels, how many aligned squares a box of maxSide cells can touch. For maxSide
// 100 at level 3, 100 cells need 13 squares of 8, plus one for a box that starts inside a square:
// 14 across, 196 nodes.
std::size_t maxMacrocellNodes(int maxSide)
{
    std::size_t nodes = 0;
    for (int level = kLeafLevel; level <= kMaxLevel; ++level) {
        const std::int64_t side = std::int64_t{1} << level;
        const std::int64_t across = (std::int64_t(std::max(maxSide, 1)) + side - 1) / side + 1;
        nodes += across > 2 ? std::size_t(across * across) : 4;
    }
    return nodes;
}

PatternRead readMacrocell(std::istream& in, int maxSide)
{
    return MacrocellReader(in, maxSide).read();
}

}  // namespace zellwerk
