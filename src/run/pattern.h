#pragma once
// A pattern read from a file, apart from any board: a rectangle of cells, row by row.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grids.h"

namespace zellwerk {

// The largest board side the runner takes, and so the largest pattern width or height any reader
// accepts: it bounds every allocation a file can cause (8192 x 8192 cells).
constexpr int kMaxPatternSide = 8192;

struct Pattern {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // height rows of width cells; 0 dead, 1 live (.life also holds digits)

    Pattern() = default;
    Pattern(int w, int h) : width(w), height(h), cells(std::size_t(w) * std::size_t(h), 0) {}

    Cell at(int x, int y) const { return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    void set(int x, int y, Cell value) { cells[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value; }
};

// What a reader gives: the pattern, or a message for the user saying what is wrong and where.
struct PatternRead {
    Pattern pattern;
    int torusSide = 0;  // the side of the square torus the file names, 0 when it names none
    std::string error;  // empty on success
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
PatternBytes gatheredBytes(const std::string& refusal, const std::function<void(const PutBytes&)>& write);

// The whole board of the grids as a pattern of its side.
Pattern patternOfBoard(const Grids& grids);

}  // namespace zellwerk
