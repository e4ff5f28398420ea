// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pattern files for the command tests: their bytes (written and read with temp_files.h), and a
// prompt that answers with a path instead of showing a dialog.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "pattern_commands.h"

#include "cell_value.h"
#include "recording_sink.h"
#include "stand_in_window.h"
#include "temp_files.h"

namespace zellwerk::test {

inline const QByteArray kHeader = "Zellwerk Ver.0.26";

// A pattern file: header, side line, the rows, each line ended by eol except the last.
inline QByteArray lifeFile(const QByteArray& side, const std::vector<QByteArray>& rows,
                           const QByteArray& header = kHeader, const QByteArray& eol = "\r\n")
{
    QByteArray bytes = header + eol + side;
    for (const QByteArray& row : rows)
        bytes += eol + row;
    return bytes;
}

// `side` rows of `side` zeros, with the given cells set to their digit.
inline std::vector<QByteArray> rowsWith(int side, const std::vector<CellValue>& cells)
{
    std::vector<QByteArray> rows(static_cast<std::size_t>(side), QByteArray(side, '0'));
    for (const CellValue& c : cells)
        rows[static_cast<std::size_t>(c.y)][c.x] = static_cast<char>('0' + c.value);
    return rows;
}

// Answers with `path`, noting the owner the dialog would have had.
inline PathPrompt answer(const QString& path, QWidget** owner = nullptr)
{
    return [path, owner](QWidget* dialogOwner) {
        if (owner)
            *owner = dialogOwner;
        return path;
    };
}

// The message a command shows about a file: its path, then the reason.
inline QString fileMessage(const QString& path, const QString& reason)
{
    return QDir::toNativeSeparators(path) + u'\n' + reason;
}

inline std::vector<CellValue> sortedCells(std::vector<CellValue> cells)
{
    std::sort(cells.begin(), cells.end(), [](const CellValue& a, const CellValue& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return cells;
}

inline std::int32_t liveIn(const std::vector<CellValue>& cells)
{
    return static_cast<std::int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const CellValue& c) { return c.value == 1; }));
}

// Opens the file at `path` through the Open command on a board of boardMax + 1 cells holding
// `before`, and checks that it took the side expectedBoardMax + 1 and exactly the cells `expected`,
// without a message, laid out again only when it resized, drawn and counted once.
inline void expectOpened(const QString& path, std::int16_t boardMax, std::int16_t autoChangeSize,
                         const std::vector<CellValue>& before, std::int16_t expectedBoardMax,
                         const std::vector<CellValue>& expected)
{
    QWidget owner;
    StandInWindow window(boardMax, &owner);
    window.state().autoChangeSize = autoChangeSize;
    setCells(window.state().grids, before);
    RecordingSink sink;

    onMenuOpen(window, answer(path));

    const AppState& state = window.state();
    EXPECT_TRUE(sink.messages.empty()) << qPrintable(sink.messages.front().text);
    EXPECT_EQ(state.boardMax, expectedBoardMax);
    EXPECT_EQ(state.grids.side(), expectedBoardMax + 1);
    EXPECT_EQ(nonZeroCells(state.grids), sortedCells(expected));
    EXPECT_EQ(window.inits, autoChangeSize == 1 ? 1 : 0);
    EXPECT_EQ(window.displays, 1);
    EXPECT_EQ(state.liveCount, liveIn(expected)) << "only cells holding 1 are live";
    EXPECT_EQ(window.shownCounts, std::vector<std::int32_t>{state.liveCount});
}

}  // namespace zellwerk::test
