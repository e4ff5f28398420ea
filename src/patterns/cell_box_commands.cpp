// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_box_commands.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "board_commands.h"

namespace zellwerk {

namespace {

// Calls visit(x, y, value) for every cell of the pattern that is not 0: the live bits word by
// word, and every cell when it holds other values too.
template <class Visit>
void forEachNonZeroCell(const Pattern& pattern, Visit visit)
{
    // A digit or a negative value has to reach visit as it stands, so a pattern holding one is
    // walked cell by cell; the bit path below can only report 1.
    if (!pattern.onlyDeadAndLive()) {
        for (int y = 0; y < pattern.height; ++y)
            for (int x = 0; x < pattern.width; ++x)
                if (const Cell value = pattern.at(x, y); value != 0)
                    visit(x, y, value);
        return;
    }
    // Each pass takes the lowest set bit and bits &= bits - 1 clears it, so empty words cost one
    // test. Bits 1010 in word 1 give x = 65, then 67.
    for (std::size_t y = 0; y < pattern.cells.size(); ++y)
        for (std::size_t word = 0; word < pattern.cells[y].size(); ++word)
            for (std::uint64_t bits = pattern.cells[y][word]; bits != 0; bits &= bits - 1)
                visit(int(word * 64) + std::countr_zero(bits), int(y), Cell(1));
}

}  // namespace

Pattern turnedPattern(const Pattern& pattern, Turn turn)
{
    const int w = pattern.width;
    const int h = pattern.height;
    const bool quarter = turn == Turn::clockwise || turn == Turn::anticlockwise;
    Pattern turned(quarter ? h : w, quarter ? w : h);
    forEachNonZeroCell(pattern, [&](int x, int y, Cell value) {
        switch (turn) {
        case Turn::flipLeftRight:
            turned.set(w - 1 - x, y, value);
            break;
        case Turn::flipUpDown:
            turned.set(x, h - 1 - y, value);
            break;
        case Turn::clockwise:
            // With w = 3 and h = 2, (0, 0) goes to (1, 0) and (2, 1) to (0, 2) in a pattern 2 wide
            // and 3 high.
            turned.set(h - 1 - y, x, value);
            break;
        case Turn::anticlockwise:
            turned.set(y, w - 1 - x, value);
            break;
        }
    });
    return turned;
}

Pattern patternOfBox(const Grids& grids, const CellBox& box)
{
    // Zeros are not written, which counts on a new Pattern being all 0. The box must lie inside
    // the board, as its cells are read without a range check.
    Pattern pattern(box.width, box.height);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (const Cell value = grids.board(box.x + x, box.y + y); value != 0)
                pattern.set(x, y, value);
    return pattern;
}

// The difference halved toward zero: the same amount either way, so turning back undoes it.
CellBox turnedBox(const CellBox& box, Turn turn)
{
    if (turn == Turn::flipLeftRight || turn == Turn::flipUpDown)
        return box;
    // A 5 x 2 box at (10, 10) shifts by 1 to a 2 x 5 box at (11, 9); turning that shifts by -3 / 2
    // = -1, back to (10, 10). Rounding down instead would give -2 and let the box drift with every
    // pair of turns.
    const int shift = (box.width - box.height) / 2;
    return CellBox{box.x + shift, box.y - shift, box.height, box.width};
}

CellBox clippedToBoard(const CellBox& box, int side)
{
    // On a board of side 100, x = -2 with width 5 gives left 0 and right 3, so width 3.
    const int left = std::max(box.x, 0);
    const int top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, side);
    const int bottom = std::min(box.y + box.height, side);
    if (right <= left || bottom <= top)
        return {};
    return CellBox{left, top, right - left, bottom - top};
}

CellBox turnBoxCells(Grids& grids, const CellBox& box, Turn turn)
{
    // The cells are copied out before anything is cleared, since the two boxes usually overlap.
    const Pattern turned = turnedPattern(patternOfBox(grids, box), turn);
    const CellBox to = turnedBox(box, turn);
    const CellBox shown = clippedToBoard(to, grids.side());
    // Both boxes are cleared: the old one for cells the turned box does not cover, the new one
    // because only non-zero cells are written below and older cells would show through. The second
    // is clipped first, as clearBox checks no range.
    clearBox(grids, box);
    clearBox(grids, shown);
    forEachNonZeroCell(turned, [&](int x, int y, Cell value) {
        const int boardX = to.x + x;
        const int boardY = to.y + y;
        // The pattern covers the whole turned box, not the clipped one, so each cell is tested
        // here.
        if (boardX >= 0 && boardY >= 0 && boardX < grids.side() && boardY < grids.side())
            grids.setBoard(boardX, boardY, value);
    });
    return shown;
}

void clearBox(Grids& grids, const CellBox& box)
{
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            grids.setBoard(x, y, 0);
}

// The box's cells are kept aside while the whole board is cleared, which costs a word per 64 cells.
void clearOutsideBox(Grids& grids, const CellBox& box)
{
    // Must come before clearBoard, which wipes the box as well.
    const Pattern kept = patternOfBox(grids, box);
    grids.clearBoard();
    forEachNonZeroCell(
        kept, [&](int x, int y, Cell value) { grids.setBoard(box.x + x, box.y + y, value); });
}

void randomizeBox(Grids& grids, const CellBox& box, std::mt19937_64& source)
{
    // One draw is used per cell, column by column; swapping the loops would give other cells for
    // the same seed. A unit value of 0.49 gives 0, and 0.5 gives 1.
    for (int x = box.x; x < box.x + box.width; ++x)
        for (int y = box.y; y < box.y + box.height; ++y)
            grids.setBoard(x, y, static_cast<Cell>(std::floor(uniformUnit(source()) * 2)));
}

}  // namespace zellwerk
