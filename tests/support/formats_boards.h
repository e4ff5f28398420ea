// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boards and patterns drawn as rows of text for the format and analysis tests:
// '.' dead, 'O' live, a digit its value.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "grids.h"
#include "pattern.h"

namespace zellwerk::test {

inline Cell cellOfChar(char c) { return c == 'O' ? 1 : c == '.' ? 0 : Cell(c - '0'); }
inline char charOfCell(Cell v) { return v == 1 ? 'O' : v == 0 ? '.' : char('0' + v); }

inline Pattern patternOf(const std::vector<std::string>& rows)
{
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, int(row.size()));
    Pattern pattern(width, int(rows.size()));
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            pattern.set(x, y, cellOfChar(rows[y][x]));
    return pattern;
}

inline std::vector<std::string> rowsOf(const Pattern& pattern)
{
    std::vector<std::string> rows;
    for (int y = 0; y < pattern.height; ++y) {
        std::string row;
        for (int x = 0; x < pattern.width; ++x)
            row += charOfCell(pattern.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> rowsOf(const Grids& grids) { return rowsOf(patternOfBoard(grids)); }

// A side x side board with the rows' cells from (left, top).
inline Grids boardOf(int side, const std::vector<std::string>& rows, int left = 0, int top = 0)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            if (const Cell v = cellOfChar(rows[y][x]); v != 0)
                grids.setBoard((left + x) % side, (top + y) % side, v);
    return grids;
}

template <typename Reader>
PatternRead readText(Reader reader, const std::string& text)
{
    std::istringstream in(text);
    return reader(in);
}

}  // namespace zellwerk::test
