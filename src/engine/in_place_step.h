// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation step written over the board itself, for boards that keep no planes for the next
// generation (a replayed board, say): only a few bands of rows of scratch per piece of the board.
//
// Each piece of rows is made band by band into a rolling pair of buffers, and band k is written
// back only once band k + 1 is made, as that reads band k's last row as it was. A piece's first and
// last rows are read by the neighbouring pieces (the board wraps around), so they are written back
// only when the piece and both its neighbours are done, by whichever of the three is done last. The cells holding other values are kept or cleared where they lie:
// each word of that plane is read only by the cell's own step.

#include <cstddef>
#include <cstdint>

#include "aligned_words.h"
#include "generation_kernel.h"

namespace zellwerk {

class BandWorkers;

struct BoardPlanes {
    std::uint64_t* live;    // row 0 of the cells holding 1
    std::uint64_t* others;  // row 0 of the cells holding other values; nullptr: none
    int side;
    int words;
    std::size_t stride;
    Rule rule;
};

// Makes `board` its next generation, the rows shared out in bands among `workers`' threads (one
// thread without), with the same cells and tally as stepRows over the whole board. `scratch` is
// grown as needed and may be kept for the next call.
GenerationTally stepInPlace(const BoardPlanes& board, BandWorkers* workers, AlignedWords& scratch);

}  // namespace zellwerk
