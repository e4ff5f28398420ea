// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board a run started from, kept aside for replaying the run: its bit planes are written once
// to an unlinked temporary file, so they take no memory while no replay needs them, and read back
// when one does. When no such file can be made or written whole (a missing or unwritable folder,
// a full device) the board stays in memory, and the run goes on the same. Its values (digits 2 to
// 9) stay shared with the grids it was taken from (see Grids::boardOnly).

#include <optional>
#include <stdexcept>
#include <string>

#include "grids.h"

namespace zellwerk {

// The kept board's file could not be read back whole: the run cannot be replayed.
class KeptBoardLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder for temporary files: TMPDIR when set and not empty, else /tmp.
std::string temporaryFolder();

class KeptBoard {
public:
    // The board of `grids`, in a file in `folder` when given and usable, else in memory.
    KeptBoard(const Grids& grids, const std::optional<std::string>& folder);
    ~KeptBoard();
    KeptBoard(const KeptBoard&) = delete;
    KeptBoard& operator=(const KeptBoard&) = delete;

    bool inFile() const { return m_file >= 0; }

    // `grids` becomes the kept board, board-only (its memory is given back first). Throws
    // KeptBoardLost when the file cannot be read back whole.
    void restoreInto(std::optional<Grids>& grids) const;

private:
    Grids m_board;  // board-only; without its planes while they are in the file
    int m_file = -1;
};

}  // namespace zellwerk
