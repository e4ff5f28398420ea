// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// EditHistory: the undo and redo steps of the main window, within a bound on the bytes they hold.
//
// A step is either a whole saved state (the board, its size and the generation counter, for the
// commands that change the whole board or its size) or the cell changes of one mouse edit. When
// the steps would hold more than the bound, the oldest undo steps go first, then the redo steps
// farthest from the present; so a step larger than the bound on its own is not kept, and
// neither is any undo step before it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "board_image.h"

namespace zellwerk {

struct SavedState;
// The state whose generation 0 a board's counter counts from, when the board came from it by
// generations alone (the start of its run or series); null once an edit changed the board.
using StartState = std::shared_ptr<const SavedState>;

// What going back to a step brings back: the cells, boardMax, areaSize, the generation counter,
// the start the counter counts from and the rule the board plays.
struct SavedState {
    BoardImage cells;
    std::int16_t boardMax = 0;
    std::int16_t areaSize = 0;
    std::int64_t generation = 0;
    StartState start{};
    Rule rule{};

    bool operator==(const SavedState&) const = default;
};

// One cell of a mouse edit: its row-major index and its value before and after.
struct CellChange {
    std::uint32_t index = 0;
    Cell from = 0;
    Cell to = 0;
};

// The changes of one mouse edit, in the order they were made, on a board of `side` cells per side,
// with the start the board's counter counted from before and after them.
struct CellChanges {
    int side = 0;
    std::vector<CellChange> changes;
    StartState startBefore{};
    StartState startAfter{};
};

// The same changes undone: in reverse order, each from `to` back to `from`, the starts swapped.
CellChanges reversed(CellChanges edit);

using HistoryStep = std::variant<SavedState, CellChanges>;

class EditHistory {
public:
    // 256 MiB: eight whole-board steps of the largest board (16379 cells per side) filled at
    // random, or hundreds of thousands of steps at the default 60 cells per side.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

    explicit EditHistory(std::size_t maxBytes = kDefaultMaxBytes) : m_maxBytes(maxBytes) {}

    // A new step that undo goes back to; every step that could be redone is forgotten.
    void record(HistoryStep step);
    // The next cell change begins a new step: a mouse button went down.
    void beginCellEdit();
    // A cell change of the current mouse edit: the first after beginCellEdit (or after any other
    // step) is a new step, the others join it. `startBefore`: the start the board's counter
    // counted from before the edit.
    void addCellChange(int side, CellChange change, StartState startBefore = nullptr);

    // Goes back to (or forward to) a step: `go` makes it the present and returns the step that
    // leads back to where the window was, which the other direction keeps. False: nothing to do.
    using Go = std::function<HistoryStep(HistoryStep step)>;
    bool undo(const Go& go);
    bool redo(const Go& go);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    std::size_t undoSteps() const { return m_undo.size(); }
    std::size_t redoSteps() const { return m_redo.size(); }
    // The bytes the steps hold, as counted against the bound; a start state that steps share
    // counts once.
    std::size_t bytes() const { return m_bytes; }
    std::size_t maxBytes() const { return m_maxBytes; }

private:
    struct Kept {
        HistoryStep step;
        std::size_t bytes;
    };
    using Steps = std::deque<Kept>;

    void push(Steps& steps, HistoryStep step);
    HistoryStep pop(Steps& steps, bool back);
    void dropAll(Steps& steps);
    void keepWithinBound();
    // Counts the start states a kept step refers to, each the first time and until the last
    // step that refers to it goes.
    void holdStarts(const HistoryStep& step);
    void releaseStarts(const HistoryStep& step);

    std::unordered_map<const SavedState*, std::size_t> m_startUses;
    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    Steps m_undo;  // oldest first
    Steps m_redo;  // farthest from the present first
    bool m_editOpen = false;
};

}  // namespace zellwerk
