// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_grids.h"

#include <algorithm>

namespace zellwerk {

// Steps a square board one generation at a time, using two arrays of equal size. computeNext fills
// the next board from the current one, hasChanged compares the two, and copyNext makes the next
// board current and returns its live count. So computeNext must run before the other two, or they
// work with a stale or empty next board. Only the value 1 is live; other values are kept or
// cleared by the rule but never counted.
ReferenceGrids::ReferenceGrids(std::int16_t boardMax) { create(boardMax); }

void ReferenceGrids::create(std::int16_t boardMax)
{
    // boardMax is the highest index, so 59 gives 60 cells per side. The rule is left as it was.
    m_side = boardMax + 1;
    m_board.assign(static_cast<std::size_t>(m_side) * m_side, 0);
    m_nextBoard.assign(m_board.size(), 0);
}

void ReferenceGrids::resizeBoard(std::int16_t boardMax)
{
    // create zeroes both boards, so the old cells are copied first. Those beyond a smaller side
    // are lost, and new ones start at 0.
    const ReferenceGrids old = *this;
    create(boardMax);
    const int overlap = std::min(old.m_side, m_side);
    for (int y = 0; y < overlap; ++y)
        for (int x = 0; x < overlap; ++x)
            setBoard(x, y, old.board(x, y));
}

int ReferenceGrids::liveNeighbours(int x, int y) const
{
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            int nx = x + dx;
            int ny = y + dy;
            const bool outside = nx < 0 || nx >= m_side || ny < 0 || ny >= m_side;
            if (outside && m_rule.topology == Topology::Plane)
                continue;  // dead
            // On the torus with side 60, x = 60 becomes 0 and x = -1 becomes 59. With side 1 every
            // neighbour wraps to the cell itself, so a live cell counts 8.
            nx = nx < 0 ? m_side - 1 : nx == m_side ? 0 : nx;
            ny = ny < 0 ? m_side - 1 : ny == m_side ? 0 : ny;
            n += board(nx, ny) == 1 ? 1 : 0;
        }
    return n;
}

// A live cell stays live where it survives; any other cell becomes 1 where it is born, keeps its
// value where a live cell would survive, and becomes 0 otherwise.
void ReferenceGrids::computeNext()
{
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            const int n = liveNeighbours(x, y);
            const Cell cell = board(x, y);
            Cell next = 0;
            if (cell == 1)
                next = m_rule.survivesAt(n) ? Cell{1} : Cell{0};
            else if (m_rule.bornAt(n))
                next = 1;
            else if (m_rule.survivesAt(n))
                next = cell;
            // Written to the second board, because later cells still need this one's old value as
            // a neighbour.
            m_nextBoard[index(x, y)] = next;
        }
    }
}

bool ReferenceGrids::hasChanged() const { return m_board != m_nextBoard; }

std::int32_t ReferenceGrids::copyNext()
{
    // The next board keeps its content, so hasChanged is false from here until a cell is set or
    // the next step is computed.
    m_board = m_nextBoard;
    return countLive();
}

bool ReferenceGrids::hasLife() const
{
    return std::find(m_board.begin(), m_board.end(), Cell{1}) != m_board.end();
}

std::int32_t ReferenceGrids::countLive() const
{
    return static_cast<std::int32_t>(std::count(m_board.begin(), m_board.end(), Cell{1}));
}

void ReferenceGrids::clearBoard() { std::fill(m_board.begin(), m_board.end(), Cell{0}); }

}  // namespace zellwerk
