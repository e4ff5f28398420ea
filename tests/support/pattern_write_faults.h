// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pattern saves that fail the ways they fail for real users, for the tests of the writer and of
// the Save command: a board of digits, the old file a failed save must keep, and each fault with
// the side of the board saved.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "grids.h"
#include "life_format.h"
#include "reliability_support.h"

namespace zellwerk::test {

inline const QString kPatternFileName = QStringLiteral("board.life");

// A board whose every cell holds a digit, different for each seed.
inline Grids digitBoard(int side, int seed)
{
    Grids grids(static_cast<std::int16_t>(side - 1));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grids.setBoard(x, y, static_cast<Cell>((x * 7 + y * 3 + seed) % 10));
    return grids;
}

inline const QByteArray kOldPatternFile = patternBytes(digitBoard(5, 1));

// A save's child's exit code: what the save said.
enum SaveResult { Saved = 0, FailedWithMessage = 1, FailedSilently = 2 };

struct PatternFaultCase {
    const char* name;
    WriteFault fault;
    int side;  // of the board saved: 3 fits Qt's write buffer, 200 does not
};

// clang-format off
inline const PatternFaultCase kPatternFaultCases[] = {
    {"disk_full_small_board", WriteFault::FileSizeLimit, 3},
    {"disk_full_large_board", WriteFault::FileSizeLimit, 200},
    {"folder_not_writable", WriteFault::FolderNotWritable, 60},
    {"file_read_only", WriteFault::FileReadOnly, 60},
    {"directory_at_the_path", WriteFault::DirectoryAtPath, 60},
    {"path_under_a_regular_file", WriteFault::PathUnderRegularFile, 60},
};
// clang-format on

}  // namespace zellwerk::test
