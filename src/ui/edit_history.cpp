// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_history.h"

#include <algorithm>
#include <utility>

namespace zellwerk {

namespace {

// Keeps undo and redo steps in two deques and counts their bytes against a bound. New steps enter
// through record or addCellChange; undo and redo pop a step, pass it to the callback and push the
// returned one on the other side. push and pop keep m_bytes and the use counts of shared start
// states in balance, so steps must not enter or leave the deques any other way.
std::size_t bytesOf(const HistoryStep& step)
{
    if (const auto* state = std::get_if<SavedState>(&step))
        return sizeof(HistoryStep) + state->cells.bytes();
    return sizeof(HistoryStep) +
           std::get<CellChanges>(step).changes.capacity() * sizeof(CellChange);
}

// The start states a step refers to.
std::vector<const SavedState*> startsOf(const HistoryStep& step)
{
    std::vector<const SavedState*> starts;
    if (const auto* state = std::get_if<SavedState>(&step)) {
        starts.push_back(state->start.get());
    } else {
        const auto& edit = std::get<CellChanges>(step);
        starts = {edit.startBefore.get(), edit.startAfter.get()};
        // A start named twice by one step is listed once; holdStarts and releaseStarts both use
        // this list, so their counts match.
        if (starts[0] == starts[1])
            starts.pop_back();
    }
    std::erase(starts, nullptr);
    return starts;
}

std::size_t bytesOfStart(const SavedState& start) { return start.cells.bytes(); }

}  // namespace

CellChanges reversed(CellChanges edit)
{
    // Order matters when a cell changed more than once: 0 to 1, then 1 to 2 must be undone as 2 to
    // 1, then 1 to 0.
    std::reverse(edit.changes.begin(), edit.changes.end());
    for (CellChange& change : edit.changes)
        std::swap(change.from, change.to);
    std::swap(edit.startBefore, edit.startAfter);
    return edit;
}

void EditHistory::record(HistoryStep step)
{
    m_editOpen = false;
    dropAll(m_redo);
    push(m_undo, std::move(step));
}

void EditHistory::beginCellEdit() { m_editOpen = false; }

void EditHistory::addCellChange(int side, CellChange change, StartState startBefore)
{
    if (m_editOpen && !m_undo.empty()) {
        Kept& open = m_undo.back();
        // std::get holds because m_editOpen is set only after a CellChanges step was pushed, and
        // recording, undoing or redoing clears it.
        auto& edit = std::get<CellChanges>(open.step);
        edit.changes.push_back(change);
        m_bytes -= open.bytes;
        open.bytes = bytesOf(open.step);
        m_bytes += open.bytes;
        keepWithinBound();
        return;
    }
    record(CellChanges{side, {change}, std::move(startBefore), nullptr});
    // A step over the bound is dropped at once, leaving no step to join.
    m_editOpen = !m_undo.empty();
}

bool EditHistory::undo(const Go& go)
{
    if (m_undo.empty())
        return false;
    m_editOpen = false;
    push(m_redo, go(pop(m_undo, true)));
    return true;
}

bool EditHistory::redo(const Go& go)
{
    if (m_redo.empty())
        return false;
    m_editOpen = false;
    push(m_undo, go(pop(m_redo, true)));
    return true;
}

void EditHistory::push(Steps& steps, HistoryStep step)
{
    // Measured once and stored, so pop subtracts exactly what was added.
    const std::size_t bytes = bytesOf(step);
    holdStarts(step);
    steps.push_back(Kept{std::move(step), bytes});
    m_bytes += bytes;
    keepWithinBound();
}

// Takes the step at the back (or the front) of steps out of the history.
HistoryStep EditHistory::pop(Steps& steps, bool back)
{
    Kept& kept = back ? steps.back() : steps.front();
    HistoryStep step = std::move(kept.step);
    m_bytes -= kept.bytes;
    // The local step still owns its starts here, so their sizes can be read before they may be
    // freed.
    releaseStarts(step);
    if (back)
        steps.pop_back();
    else
        steps.pop_front();
    return step;
}

void EditHistory::dropAll(Steps& steps)
{
    while (!steps.empty())
        pop(steps, true);
}

void EditHistory::keepWithinBound()
{
    while (m_bytes > m_maxBytes && !(m_undo.empty() && m_redo.empty()))
        pop(m_undo.empty() ? m_redo : m_undo, false);
    // With no undo step left, the next cell change must open a new one.
    if (m_undo.empty())
        m_editOpen = false;
}

void EditHistory::holdStarts(const HistoryStep& step)
{
    for (const SavedState* start : startsOf(step)) {
        // A missing entry starts at 0, so only the first use adds the bytes; the last release
        // subtracts them.
        if (m_startUses[start]++ == 0)
            m_bytes += bytesOfStart(*start);
    }
}

void EditHistory::releaseStarts(const HistoryStep& step)
{
    for (const SavedState* start : startsOf(step)) {
        if (--m_startUses[start] == 0) {
            m_bytes -= bytesOfStart(*start);
            m_startUses.erase(start);
        }
    }
}

}  // namespace zellwerk
