// SPDX-License-Identifier: GPL-3.0-or-later
#include "community_check.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "lif_format.h"
#include "macrocell_format.h"
#include "pattern_placement.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk::fuzzchecks {

namespace {

// Patterns larger than this each way are only read, not written back, so that one execution stays
// small (a header alone can name 8192 x 8192 cells).
constexpr int kLargestRoundTripSide = 256;

// The three bytes of the UTF-8 mark. plaintextRows drops it once, so a second mark right after it
// lands in the first row and makes the file one to refuse.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Reader = PatternRead (*)(std::istream&);
using Writer = PatternBytes (*)(const Grids&);

// Each call copies the bytes into a stream of its own, so a reader starts at the first byte, and a
// zero byte in the data does not cut it short.
PatternRead readBytes(Reader reader, std::string_view data)
{
    std::istringstream in{std::string(data)};
    return reader(in);
}

std::string cellText(const char* what, int x, int y, int expected, int actual)
{
    return std::string(what) + ": cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
           std::to_string(actual) + ", expected " + std::to_string(expected);
}

// Returns an empty string when the rules hold and a description of the first broken one otherwise,
// as the other checks here do. A refused file is a good outcome as long as it leaves a pattern of
// 0 x 0 without cells.
std::string checkShape(const PatternRead& read)
{
    const Pattern& pattern = read.pattern;
    if (!read.ok())
        return pattern.width == 0 && pattern.height == 0 && pattern.empty()
                   ? std::string()
                   : "a refused file gave cells";
    if (pattern.width < 0 || pattern.height < 0 || pattern.width > kMaxPatternSide ||
        pattern.height > kMaxPatternSide)
        return "the pattern is " + std::to_string(pattern.width) + " x " +
               std::to_string(pattern.height);
    if (!pattern.cellsInside())
        return "the pattern holds cells outside its size";
    // checkBoundingBox and the plaintext comparison count a cell as live by the value 1, so
    // another value must be caught first.
    if (!pattern.onlyDeadAndLive())
        return "a cell holds a value other than 0 and 1";
    // Both 0 and kMaxPatternSide itself pass.
    if (read.torusSide < 0 || read.torusSide > kMaxPatternSide)
        return "torus side " + std::to_string(read.torusSide);
    return {};
}

// The pattern at the top-left corner of a board of its larger side, written and read again: the
// same cells on a pattern of the board's side.
std::string checkRoundTrip(const Pattern& pattern, Reader reader, Writer writer)
{
    // The 1 is for an empty pattern of 0 x 0: Grids takes the highest index, side - 1, which would
    // otherwise be -1. A 5 x 3 pattern gives side 5 and Grids(4).
    const int side = std::max({pattern.width, pattern.height, 1});
    if (side > kLargestRoundTripSide)
        return {};
    // The limit above keeps side - 1 at 255 or less, so the narrowing cast loses nothing.
    Grids grids(static_cast<std::int16_t>(side - 1));
    if (std::string error = placePattern(pattern, side, CellPoint{0, 0}, grids); !error.empty())
        return "placing the pattern: " + error;
    const PatternBytes written = writer(grids);
    if (!written.ok())
        return "writing: " + written.error;
    const PatternRead again = readBytes(reader, written.bytes);
    if (!again.ok())
        return "reading the written file: " + again.error;
    if (again.pattern.width != side || again.pattern.height != side)
        return "the written file reads as " + std::to_string(again.pattern.width) + " x " +
               std::to_string(again.pattern.height) + ", expected side " + std::to_string(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The board is square, so the cells it adds beyond the pattern are expected dead. For
            // a 5 x 3 pattern, rows 3 and 4 are all 0, and the size test comes first so that at()
            // is not asked for them.
            const Cell expected = x < pattern.width && y < pattern.height ? pattern.at(x, y) : 0;
            if (again.pattern.at(x, y) != expected)
                return cellText("written and read again", x, y, expected, again.pattern.at(x, y));
        }
    return {};
}

std::string checkShapeAndRoundTrip(const PatternRead& read, Reader reader, Writer writer)
{
    // For a refused file broken is empty here unless checkShape objected, so a plain refusal
    // passes and is not written back.
    if (std::string broken = checkShape(read); !broken.empty() || !read.ok())
        return broken;
    return checkRoundTrip(read.pattern, reader, writer);
}

// Passes the board alone, which gives writePlaintext the one-argument form that Writer needs.
PatternBytes writePlaintextUnnamed(const Grids& grids) { return writePlaintext(grids); }

// Fixes the board's side so that the reader fits Reader. checkMacrocellReader holds the result
// against the same side.
PatternRead readMacrocellOnFuzzBoard(std::istream& in)
{
    return readMacrocell(in, kMacrocellFuzzSide);
}

// Whether every edge row and column of a pattern holds a live cell (an empty pattern is 0 x 0).
std::string checkBoundingBox(const Pattern& pattern)
{
    // Without this return a 0 x 0 pattern would fail: the loop below would not run and the four
    // flags would stay false.
    if (pattern.empty())
        return pattern.width == 0 && pattern.height == 0 ? std::string()
                                                         : "an empty pattern has a size";
    bool top = false, bottom = false, left = false, right = false;
    // One index walks rows and columns up to the longer side, and each test guards its own range.
    // In a 5 x 3 pattern, i = 3 and 4 look only at the top and bottom rows.
    for (int i = 0; i < std::max(pattern.width, pattern.height); ++i) {
        top = top || (i < pattern.width && pattern.at(i, 0) == 1);
        bottom = bottom || (i < pattern.width && pattern.at(i, pattern.height - 1) == 1);
        left = left || (i < pattern.height && pattern.at(0, i) == 1);
        right = right || (i < pattern.height && pattern.at(pattern.width - 1, i) == 1);
    }
    return top && bottom && left && right ? std::string()
                                          : "the pattern is larger than its live cells";
}

// The rows of a plaintext file read at once: a byte order mark first dropped; lines split at LF,
// CR LF and CR; lines starting with '!' dropped; nullopt when a row holds another character, the
// input is empty or the rows exceed kMaxPatternSide either way.
std::optional<std::vector<std::string_view>> plaintextRows(std::string_view data)
{
    if (data.starts_with(kByteOrderMark))
        data.remove_prefix(kByteOrderMark.size());
    // A file holding only the mark counts as empty too. A file of nothing but '!' lines does not:
    // it gives an empty list of rows, which stands for a 0 x 0 pattern.
    if (data.empty())
        return std::nullopt;
    // The rows are views into the caller's data and are valid only as long as it is.
    std::vector<std::string_view> rows;
    while (!data.empty()) {
        // Without a further line end, find_first_of gives npos and the minimum turns it into the
        // rest of the data, so an unended last line still counts.
        const std::size_t end = std::min(data.find_first_of("\r\n"), data.size());
        const std::string_view line = data.substr(0, end);
        std::size_t next = end;
        // Steps over the line end, CR LF as one. "O\n" thus gives one row, since nothing is left
        // after it, while "O\n\n" gives two, the second empty.
        if (next < data.size())
            next += data.substr(next, 2) == "\r\n" ? 2 : 1;
        data.remove_prefix(next);
        // Dropped before the tests below, so a comment may hold other characters, be longer than a
        // row and not count towards the number of rows.
        if (line.starts_with('!'))
            continue;
        // An empty line passes and becomes a row without cells. The count is tested before the row
        // is added, so exactly kMaxPatternSide rows are accepted and one more is not.
        if (line.find_first_not_of(".O*") != std::string_view::npos ||
            line.size() > std::size_t(kMaxPatternSide) ||
            rows.size() == std::size_t(kMaxPatternSide))
            return std::nullopt;
        rows.push_back(line);
    }
    return rows;
}

// The rule an RLE file names, written with a board of one cell and read again: the same rule.
std::string checkRuleRoundTrip(const PatternRead& read)
{
    if (!read.ok() || !read.rule)
        return {};
    Grids grids(0);
    grids.setRule(*read.rule);
    const PatternRead again = readBytes(readRle, writeRle(grids).bytes);
    // read.rule is set here, so a second read that names no rule fails as well.
    return again.rule == read.rule ? std::string() : "the rule written reads as another";
}

}  // namespace

std::string checkRleReader(std::string_view data)
{
    const PatternRead read = readBytes(readRle, data);
    if (std::string broken = checkShapeAndRoundTrip(read, readRle, writeRle); !broken.empty())
        return broken;
    // Reached also for patterns too large to be written back, since the rule is tested on a board
    // of its own.
    return checkRuleRoundTrip(read);
}

std::string checkLifReader(std::string_view data)
{
    const PatternRead read = readBytes(readLif, data);
    if (std::string broken = checkShape(read); !broken.empty() || !read.ok())
        return broken;
    // Must hold before the comparison of sizes below, which expects the pattern back without any
    // margin.
    if (std::string broken = checkBoundingBox(read.pattern); !broken.empty())
        return broken;
    const int side = std::max({read.pattern.width, read.pattern.height, 1});
    if (side > kLargestRoundTripSide)
        return {};
    Grids grids(static_cast<std::int16_t>(side - 1));
    if (std::string error = placePattern(read.pattern, side, CellPoint{0, 0}, grids);
        !error.empty())
        return "placing the pattern: " + error;
    const PatternBytes written = writeLife106(grids);
    if (!written.ok())
        return "writing: " + written.error;
    const PatternRead again = readBytes(readLif, written.bytes);
    if (!again.ok())
        return "reading the written file: " + again.error;
    // Unlike checkRoundTrip, this expects the pattern's own size and not the board's: Life 1.06
    // lists the coordinates of live cells and names no board size, so a 5 x 3 pattern on a board
    // of side 5 comes back as 5 x 3.
    if (again.pattern.width != read.pattern.width || again.pattern.height != read.pattern.height)
        return "the written file reads as " + std::to_string(again.pattern.width) + " x " +
               std::to_string(again.pattern.height);
    for (int y = 0; y < read.pattern.height; ++y)
        for (int x = 0; x < read.pattern.width; ++x)
            if (again.pattern.at(x, y) != read.pattern.at(x, y))
                return cellText("written and read again", x, y, read.pattern.at(x, y),
                                again.pattern.at(x, y));
    return {};
}

std::string checkMacrocellReader(std::string_view data)
{
    const PatternRead read = readBytes(readMacrocellOnFuzzBoard, data);
    if (std::string broken = checkShape(read); !broken.empty() || !read.ok())
        return broken;
    // checkShape tests only against kMaxPatternSide, not against the side this reader was given.
    if (read.pattern.width > kMacrocellFuzzSide || read.pattern.height > kMacrocellFuzzSide)
        return "the pattern is larger than the board";
    return checkBoundingBox(read.pattern);
}

// Compares the reader with plaintextRows, a second and simpler reading of the same bytes: both
// must agree on whether the file is readable, on its size and on each cell.
std::string checkPlaintextReader(std::string_view data)
{
    const PatternRead read = readBytes(readPlaintext, data);
    const std::optional<std::vector<std::string_view>> rows = plaintextRows(data);
    if (!rows)
        return read.ok() ? "an empty file, a character other than . O *, or too many cells was read"
                         : checkShape(read);
    if (!read.ok())
        return "a readable file was refused: " + read.error;
    // The longest row sets the width; with no rows at all it stays 0, and 0 x 0 is expected.
    std::size_t width = 0;
    for (const std::string_view row : *rows)
        width = std::max(width, row.size());
    if (read.pattern.width != int(width) || read.pattern.height != int(rows->size()))
        return "the pattern is " + std::to_string(read.pattern.width) + " x " +
               std::to_string(read.pattern.height) + ", expected " + std::to_string(width) + " x " +
               std::to_string(rows->size());
    for (int y = 0; y < read.pattern.height; ++y)
        for (int x = 0; x < read.pattern.width; ++x) {
            const std::string_view row = (*rows)[std::size_t(y)];
            // Both 'O' and '*' are live, and a short row is filled up with dead cells. The rows
            // "O" and ".O*" make a 3 x 2 pattern, expected as 1 0 0 and 0 1 1.
            const Cell expected = std::size_t(x) < row.size() && row[std::size_t(x)] != '.' ? 1 : 0;
            if (read.pattern.at(x, y) != expected)
                return cellText("read", x, y, expected, read.pattern.at(x, y));
        }
    return checkShapeAndRoundTrip(read, readPlaintext, writePlaintextUnnamed);
}

}  // namespace zellwerk::fuzzchecks
