// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation step over bit planes, in the widest vector instructions the processor has: the
// code is compiled for several instruction sets (SSE4, AVX2, AVX-512, NEON, ...) and the best one
// the processor supports is chosen on the first call.
//
// A plane holds one bit per cell, `words` 64-bit words per row, rows `stride` words apart. Each row
// must be preceded by one zero word and followed by zero words up to kRowAlignWords words past its
// start rounded up, plus one more zero word: the kernel reads these as the neighbours of the
// row's ends and writes zeros to the words past the row's last one. Bits past the side are zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rule.h"

namespace zellwerk {

// Rows start on this many words (64 bytes, the widest vector), and padded rows are a multiple of it.
inline constexpr int kRowAlignWords = 8;

struct GenerationPlanes {
    const std::uint64_t* board;        // row 0 of the board's live cells
    const std::uint64_t* boardOthers;  // row 0 of its cells holding other values; nullptr: none
    std::uint64_t* next;               // row nextFirstRow of the next generation's live cells
    // Row 0 of its other cells (only with boardOthers); may be boardOthers itself, as each word of
    // it is read only by the step of its own cells, before it is written.
    std::uint64_t* nextOthers;
    int side;
    int words;
    std::size_t stride;
    int nextFirstRow = 0;  // the row `next` starts at: a band of rows may go to a buffer of its own
    Rule rule;             // the counts of births and survivals, and whether the board wraps
};

// What the step found over the rows it made.
struct GenerationTally {
    std::int64_t live = 0;    // live cells in the rows made
    bool changed = false;     // some cell of those rows differs from the board
    bool othersLeft = false;  // some cell of those rows still holds another value
};

// Adds what the step found over more rows to `total`.
inline void addTally(GenerationTally& total, const GenerationTally& part)
{
    total.live += part.live;
    total.changed = total.changed || part.changed;
    total.othersLeft = total.othersLeft || part.othersLeft;
}

// The pieces a generation's rows are shared out in among `threads` threads: up to mostPerThread
// bands a thread (BandWorkers takes up to 8), of at least 32 rows. Small pieces let the others do
// what is left of a late thread's share, and keep a thread's last pieces, the first it does in the
// next generation, within its cache.
inline int generationPieces(int side, int threads, int mostPerThread = 8)
{
    return threads * std::clamp(side / (threads * 32), 1, mostPerThread);
}

// Rows yBegin to yEnd - 1 of the next generation by the planes' rule: a cell is live where a dead
// cell with its live neighbours is born or a live one survives. A cell holding another value is
// not live: it becomes 1 where a dead cell would be born, keeps its value where a live cell would
// survive, and becomes 0 otherwise. On the plane every cell outside the board is dead. Rows of
// one board may be made on different threads at once, each range by one thread.
GenerationTally stepRows(const GenerationPlanes& planes, int yBegin, int yEnd);

// The number of set bits in `count` words.
std::int64_t countBits(const std::uint64_t* words, std::size_t count);

// The instruction set the step runs on, as "AVX2".
const char* kernelInstructionSet();

}  // namespace zellwerk
