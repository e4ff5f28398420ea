// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain engine of the same rules as Grids, kept only to check and measure the fast one: one 16-bit
// value per cell, eight neighbour reads per cell (wrapped on the torus, dead past the plane's
// edges), the rule's counts looked up per cell, nothing clever. Same interface as Grids.

#include <cstdint>
#include <vector>

#include "grids.h"

namespace zellwerk {

class ReferenceGrids {
public:
    explicit ReferenceGrids(std::int16_t boardMax = 0);

    void create(std::int16_t boardMax);
    void resizeBoard(std::int16_t boardMax);

    void computeNext();
    bool hasChanged() const;
    std::int32_t copyNext();
    bool hasLife() const;
    std::int32_t countLive() const;

    const Rule& rule() const { return m_rule; }
    void setRule(const Rule& rule) { m_rule = rule; }

    std::int16_t boardMax() const { return static_cast<std::int16_t>(m_side - 1); }
    int side() const { return m_side; }

    Cell board(int x, int y) const { return m_board[index(x, y)]; }
    void setBoard(int x, int y, Cell value) { m_board[index(x, y)] = value; }
    Cell nextBoard(int x, int y) const { return m_nextBoard[index(x, y)]; }

    void clearBoard();

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_side + x; }
    int liveNeighbours(int x, int y) const;

    Rule m_rule;
    int m_side = 1;
    std::vector<Cell> m_board = std::vector<Cell>(1);
    std::vector<Cell> m_nextBoard = std::vector<Cell>(1);
};

}  // namespace zellwerk
