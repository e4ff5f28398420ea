/*
 * Keeps two stacks of steps with their byte counts: undo and redo pop a step from one, hand it to
 * the caller's function and push the step that function returns onto the other. m_bytes must equal
 * the sum over both stacks, so whatever adds, grows or removes a step adjusts it too.
 */
#include "edit_history.h"

#include <algorithm>
#include <utility>

namespace zellwerk {

namespace {

std::size_t bytesOf(const HistoryStep& step)
{
    if (const auto* state = std::get_if<SavedState>(&step))
        return sizeof(HistoryStep) + state->cells.bytes() + state->generation.capacity();
    return sizeof(HistoryStep) + std::get<CellChanges>(step).changes.capacity() * sizeof(CellChange);
}

}  // namespace

// The order matters when a cell changes twice: 5 to 1, then 1 to 0, becomes 0 to 1, then 1 to 5.
// Swapped but not reversed, it would end at 1.
CellChanges reversed(CellChanges edit)
{
    std::reverse(edit.changes.begin(), edit.changes.end());
    for (CellChange& change : edit.changes)
        std::swap(change.from, change.to);
    return edit;
}

void EditHistory::record(HistoryStep step)
{
    m_editOpen = false;
    m_bytes -= dropAll(m_redo);
    push(m_undo, std::move(step));
}

void EditHistory::beginCellEdit() { m_editOpen = false; }

void EditHistory::addCellChange(int side, CellChange change)
{
    if (m_editOpen && !m_undo.empty()) {
        Kept& open = m_undo.back();
        // m_editOpen is true only while the newest undo step is a CellChanges, so std::get cannot
        // throw here.
        auto& edit = std::get<CellChanges>(open.step);
        edit.changes.push_back(change);
        // push_back may have grown the vector's capacity, so the whole step is counted afresh.
        m_bytes -= open.bytes;
        open.bytes = bytesOf(open.step);
        m_bytes += open.bytes;
        keepWithinBound();
        return;
    }
    record(CellChanges{side, {change}});
    // A step larger than the bound has already been dropped by push, leaving nothing to join.
    m_editOpen = !m_undo.empty();
}

bool EditHistory::undo(const Go& go)
{
    if (m_undo.empty())
        return false;
    m_editOpen = false;
    HistoryStep step = std::move(m_undo.back().step);
    m_bytes -= m_undo.back().bytes;
    m_undo.pop_back();
    push(m_redo, go(std::move(step)));
    return true;
}

bool EditHistory::redo(const Go& go)
{
    if (m_redo.empty())
        return false;
    m_editOpen = false;
    HistoryStep step = std::move(m_redo.back().step);
    m_bytes -= m_redo.back().bytes;
    m_redo.pop_back();
    push(m_undo, go(std::move(step)));
    return true;
}

void EditHistory::push(Steps& steps, HistoryStep step)
{
    // Measured first, because the move below empties step.
    const std::size_t bytes = bytesOf(step);
    steps.push_back(Kept{std::move(step), bytes});
    m_bytes += bytes;
    keepWithinBound();
}

std::size_t EditHistory::dropAll(Steps& steps)
{
    std::size_t dropped = 0;
    for (const Kept& kept : steps)
        dropped += kept.bytes;
    steps.clear();
    return dropped;
}

void EditHistory::keepWithinBound()
{
    while (m_bytes > m_maxBytes && !(m_undo.empty() && m_redo.empty())) {
        Steps& from = m_undo.empty() ? m_redo : m_undo;
        m_bytes -= from.front().bytes;
        from.pop_front();
    }
    if (m_undo.empty())
        m_editOpen = false;
}

}  // namespace zellwerk
