// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BoardImage: a compact copy of `board` for the undo history and the board a run started from.
//
// The cells holding 1 are kept either as a bitmap (one bit per cell) or, when that is smaller, as
// the gaps between their row-major indices in variable-length bytes, so a sparse board costs a few
// bytes per live cell and a dense one never more than side * side / 8 bytes. Cells holding any
// other non-zero value follow as gap and value pairs in the same byte form.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grids.h"

namespace zellwerk {

struct BoardImage {
    int side = 0;
    bool onesAsBitmap = false;
    std::vector<std::uint8_t> ones;
    std::vector<std::uint8_t> others;

    bool operator==(const BoardImage&) const = default;
    // The heap bytes the copy holds.
    std::size_t bytes() const { return ones.capacity() + others.capacity(); }
};

BoardImage captureBoard(const Grids& grids);

// Writes every cell of `image` into board; false, changing nothing, when the sides differ.
bool restoreBoard(const BoardImage& image, Grids& grids);

}  // namespace zellwerk
