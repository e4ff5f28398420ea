#pragma once
// The generation step over bit planes, in the widest vector instructions the processor has: the
// code is compiled for several instruction sets (SSE4, AVX2, AVX-512, NEON, ...) and the best one
// the processor supports is chosen on the first call.
//
// A plane holds one bit per cell, `words` 64-bit words per row, rows `stride` words apart. Each row
// must be preceded by one zero word and followed by zero words up to kRowAlignWords words past its
// start rounded up, plus one more zero word: the kernel reads these as the neighbours of the
// row's ends and writes zeros to the words past the row's last one. Bits past the side are zero.

#include <cstddef>
#include <cstdint>

namespace zellwerk {

// Rows start on this many words (64 bytes, the widest vector), and padded rows are a multiple of it.
inline constexpr int kRowAlignWords = 8;

struct GenerationPlanes {
    const std::uint64_t* board;        // row 0 of the board's live cells
    const std::uint64_t* boardOthers;  // row 0 of its cells holding other values; nullptr: none
    std::uint64_t* next;               // where the next generation's live cells go
    std::uint64_t* nextOthers;         // and its other cells (only with boardOthers)
    int side;
    int words;
    std::size_t stride;
};

// What the step found over the rows it made.
struct GenerationTally {
    std::int64_t live = 0;    // live cells in the rows made
    bool changed = false;     // some cell of those rows differs from the board
    bool othersLeft = false;  // some cell of those rows still holds another value
};

// Rows yBegin to yEnd - 1 of the next generation: 3 live neighbours give a live cell, 2 keep a
// live cell, and a cell holding another value keeps it exactly where it has 2 live neighbours.
// Rows of one board may be made on different threads at once, each range by one thread.
GenerationTally stepRows(const GenerationPlanes& planes, int yBegin, int yEnd);

// The number of set bits in `count` words.
std::int64_t countBits(const std::uint64_t* words, std::size_t count);

// The instruction set the step runs on, as "AVX2".
const char* kernelInstructionSet();

}  // namespace zellwerk
