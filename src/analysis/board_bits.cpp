// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_bits.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace zellwerk {

namespace {

using Word = BoardBits::Word;

// `count` (1 to 64) bits of a row from bit `pos`, with pos + count within the row.
Word bitsAt(const Word* row, int pos, int count)
{
    const int word = pos / 64;
    const int bit = pos % 64;
    Word value = row[word] >> bit;
    if (bit != 0 && bit + count > 64)
        value |= row[word + 1] << (64 - bit);
    return count == 64 ? value : value & ((Word{1} << count) - 1);
}

// A row of `words` words on a board of `side` cells read from column `start`, cyclically: bit i of
// `out` is cell (start + i) mod side.
void rotated(const Word* in, int side, int words, int start, Word* out)
{
    for (int j = 0; j < words; ++j) {
        const int first = j * 64;
        const int count = std::min(64, side - first);
        const int from = (start + first) % side;
        if (from + count <= side) {
            out[j] = bitsAt(in, from, count);
        } else {
            const int head = side - from;
            out[j] = bitsAt(in, from, head) | (bitsAt(in, 0, count - head) << head);
        }
    }
}

}  // namespace

BoardBits boardBitsOf(const Grids& grids)
{
    return {grids.side(),     grids.words(),     grids.stride(),
            grids.liveRow(0), grids.otherRow(0), &grids};
}

bool movedEquals(const BoardBits& earlier, const BoardBits& later, int dx, int dy)
{
    const int side = earlier.side;
    if (later.side != side)
        return false;
    const bool others = earlier.others || later.others;
    std::vector<Word> scratch(std::size_t(earlier.words));
    auto sameRow = [&](const Word* wanted) {
        return wanted ? std::equal(scratch.begin(), scratch.end(), wanted)
                      : std::all_of(scratch.begin(), scratch.end(), [](Word w) { return w == 0; });
    };
    // Row y of `later` is row y - dy of `earlier`, read from column -dx.
    const int start = (side - dx) % side;
    for (int y = 0; y < side; ++y) {
        const int from = (y - dy + side) % side;
        rotated(earlier.row(from), side, earlier.words, start, scratch.data());
        if (!sameRow(later.row(y)))
            return false;
        if (!others)
            continue;
        if (const Word* earlierOthers = earlier.otherRow(from))
            rotated(earlierOthers, side, earlier.words, start, scratch.data());
        else
            std::fill(scratch.begin(), scratch.end(), 0);
        if (!sameRow(later.otherRow(y)))
            return false;
        for (std::size_t j = 0; j < scratch.size(); ++j)
            for (Word w = scratch[j]; w != 0; w &= w - 1) {
                const int x = int(j) * 64 + std::countr_zero(w);
                if (later.value(x, y) != earlier.value((x + start) % side, from))
                    return false;
            }
    }
    return true;
}

Grids boardMovedBy(const Grids& grids, int dx, int dy)
{
    const int side = grids.side();
    Grids moved(grids.boardMax());
    moved.setRule(grids.rule());
    std::vector<Word> row(std::size_t(grids.words()));
    // Row y + dy of the moved board is row y read from column -dx.
    const int start = (side - dx) % side;
    for (int y = 0; y < side; ++y) {
        rotated(grids.liveRow(y), side, grids.words(), start, row.data());
        moved.setLiveRow((y + dy) % side, row.data());
    }
    for (int y = 0; y < side; ++y) {
        const Word* others = grids.otherRow(y);
        if (others == nullptr)
            break;
        for (int j = 0; j < grids.words(); ++j)
            for (Word w = others[j]; w != 0; w &= w - 1) {
                const int x = j * 64 + std::countr_zero(w);
                moved.setBoard((x + dx) % side, (y + dy) % side, grids.board(x, y));
            }
    }
    return moved;
}

}  // namespace zellwerk
