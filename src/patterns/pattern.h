// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern read from a file, apart from any board: a rectangle of cells, row by row.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grids.h"
#include "rule.h"

namespace zellwerk {

// The largest board side the runner takes, and so the largest pattern width or height any reader
// accepts: it bounds every allocation a file can cause (8192 x 8192 cells).
constexpr int kMaxPatternSide = 8192;

// Live cells as bits, each row only as long as its last live cell needs, so a pattern read from a
// file takes about a bit per cell; the few cells holding other values (digits of a .life board) are
// kept apart.
struct Pattern {
    int width = 0;
    int height = 0;

    Pattern() = default;
    Pattern(int w, int h) : width(w), height(h) {}

    Cell at(int x, int y) const;
    void set(int x, int y, Cell value);
    // Cells x to x + count - 1 of row y live (the pattern's size is the caller's).
    void setLiveRun(int x, int y, int count);

    bool empty() const;  // no cell holds anything but 0
    bool onlyDeadAndLive() const { return m_others.empty(); }
    bool cellsInside() const;  // every cell that is not 0 lies within width x height

    // The live cells: row y (as far as it was written), bit x % 64 of word x / 64; empty when no
    // cell was ever set.
    std::vector<std::vector<std::uint64_t>> cells;

private:
    std::map<std::pair<int, int>, Cell> m_others;  // (y, x): a value other than 0 and 1
};

// What a reader gives: the pattern, or a message for the user saying what is wrong and where.
struct PatternRead {
    Pattern pattern;
    int torusSide = 0;  // the side of the square torus the file names, 0 when it names none
    std::string name;   // the name the file gives the pattern (an RLE "#N" line), empty when none
    std::optional<Rule> rule;  // the rule and topology the file names; nullopt when it names none
    std::string error;         // empty on success
    bool ok() const { return error.empty(); }
};

// Takes the next piece of a file a writer makes (the same type as the atomic writer's PutBytes).
using PutBytes = std::function<void(std::string_view piece)>;
// A writer's pieces: the text of whole lines once it reaches this size, and the rest at the end.
constexpr std::size_t kWritePieceBytes = 64 * 1024;

// What a writer gives: the whole file as bytes, or a message saying why the board cannot be written.
struct PatternBytes {
    std::string bytes;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// The bytes a writer hands to `put`, gathered; or the refusal, when it is not empty (then nothing
// is written).
PatternBytes gatheredBytes(const std::string& refusal,
                           const std::function<void(const PutBytes&)>& write);

// A rectangle of cells on a board.
struct CellBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CellBox&) const = default;
};

// The smallest rectangle holding every live cell (1) of the board; width and height 0 when none.
CellBox liveCellBox(const Grids& grids);

// The whole board of the grids as a pattern of its side (for small boards: every other value is
// kept apart).
Pattern patternOfBoard(const Grids& grids);

}  // namespace zellwerk
