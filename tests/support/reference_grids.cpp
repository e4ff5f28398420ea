// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_grids.h"

#include <algorithm>

namespace zellwerk {

ReferenceGrids::ReferenceGrids(std::int16_t boardMax) { create(boardMax); }

void ReferenceGrids::create(std::int16_t boardMax)
{
    m_side = boardMax + 1;
    m_board.assign(static_cast<std::size_t>(m_side) * m_side, 0);
    m_nextBoard.assign(m_board.size(), 0);
}

void ReferenceGrids::resizeBoard(std::int16_t boardMax)
{
    const ReferenceGrids old = *this;
    create(boardMax);
    const int overlap = std::min(old.m_side, m_side);
    for (int y = 0; y < overlap; ++y)
        for (int x = 0; x < overlap; ++x)
            setBoard(x, y, old.board(x, y));
}

int ReferenceGrids::liveNeighbours(int x, int y) const
{
    const int last = m_side - 1;
    const int xl = x == 0 ? last : x - 1;
    const int xr = x == last ? 0 : x + 1;
    const int yu = y == 0 ? last : y - 1;
    const int yd = y == last ? 0 : y + 1;
    const int positions[8][2] = {{x, yu}, {xr, yu}, {xr, y}, {xr, yd},
                                 {x, yd}, {xl, yd}, {xl, y}, {xl, yu}};
    int n = 0;
    for (const auto& p : positions)
        n += board(p[0], p[1]) == 1 ? 1 : 0;
    return n;
}

void ReferenceGrids::computeNext()
{
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            const int n = liveNeighbours(x, y);
            m_nextBoard[index(x, y)] = n == 2 ? board(x, y) : n == 3 ? Cell{1} : Cell{0};
        }
    }
}

bool ReferenceGrids::hasChanged() const { return m_board != m_nextBoard; }

std::int32_t ReferenceGrids::copyNext()
{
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
