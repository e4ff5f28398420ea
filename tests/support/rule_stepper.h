// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A straightforward generation of a square board drawn as rows of 'O' (live) and '.' (dead) by any
// Life-like rule, on the torus or on the plane (every cell outside the board dead): eight neighbour
// reads per cell, to check what the engine makes.

#include <string>
#include <vector>

#include "rule.h"

namespace zellwerk::test {

inline std::vector<std::string> stepByRule(const std::vector<std::string>& rows, const Rule& rule)
{
    const int side = int(rows.size());
    const auto live = [&](int x, int y) {
        if (rule.topology == Topology::Plane && (x < 0 || y < 0 || x >= side || y >= side))
            return false;
        return rows[std::size_t((y + side) % side)][std::size_t((x + side) % side)] == 'O';
    };
    std::vector<std::string> next(rows.size(), std::string(std::size_t(side), '.'));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx != 0 || dy != 0) && live(x + dx, y + dy);
            const bool born = live(x, y) ? rule.survivesAt(neighbours) : rule.bornAt(neighbours);
            next[std::size_t(y)][std::size_t(x)] = born ? 'O' : '.';
        }
    return next;
}

inline std::vector<std::string> stepByRule(std::vector<std::string> rows, const Rule& rule,
                                           int generations)
{
    for (int i = 0; i < generations; ++i)
        rows = stepByRule(rows, rule);
    return rows;
}

}  // namespace zellwerk::test
