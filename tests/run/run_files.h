// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of zellwerk-run hand it: the program and its fixture patterns, live cells drawn
// as rows of 'O', and .life files as the program saves them.

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zellwerk::test {

using Cells = std::set<std::pair<int, int>>;  // live cells (x, y)

inline const std::string kProgram = ZELLWERK_RUN_PATH;

inline std::string fixture(const std::string& name)
{
    return (std::filesystem::path(ZELLWERK_RUN_FIXTURES) / name).string();
}

// The cells marked 'O' in rows, with the first row's first character at (left, top).
inline Cells cellsOf(const std::vector<std::string>& rows, int left = 0, int top = 0)
{
    Cells cells;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            if (rows[y][x] == 'O')
                cells.insert({left + x, top + y});
    return cells;
}

// A .life file as the program saves it, built here from its rows.
inline std::string lifeFile(const std::vector<std::string>& rows)
{
    std::string text = "Zellwerk Ver.0.26\r\n" + std::to_string(rows.size());
    for (const std::string& row : rows)
        text += "\r\n" + row;
    return text;
}

// The same for a board of side cells with the given live ones, placed around the torus.
inline std::string lifeFile(int side, const Cells& live)
{
    std::vector<std::string> rows(side, std::string(side, '0'));
    for (const auto& [x, y] : live)
        rows[y % side][x % side] = '1';
    return lifeFile(rows);
}

}  // namespace zellwerk::test
