// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: undo and redo, one generation, back to the board a run started from, and the
// population graph.
#include <QAction>
#include <QMenuBar>

#include "frmmain.h"
#include "population_graph.h"

namespace zellwerk {

SavedState frmMain::captureState() const
{
    return SavedState{captureBoard(m_state.grids), m_state.boardMax, m_state.areaSize,
                      m_state.generation,          m_presentStart,   m_state.grids.rule()};
}

void frmMain::restoreState(const SavedState& saved)
{
    if (saved.boardMax != m_state.boardMax || saved.areaSize != m_state.areaSize) {
        m_state.boardMax = saved.boardMax;
        m_state.areaSize = saved.areaSize;
        init();
    }
    restoreBoard(saved.cells, m_state.grids);
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
    m_state.generation = saved.generation;
    showGeneration(m_state.generation);
    m_presentStart = saved.start;
    playRule(saved.rule);
    displayAll();
}

// Makes `step` the present; returns the step back to what the window showed before.
HistoryStep frmMain::goToStep(HistoryStep step)
{
    if (const auto* saved = std::get_if<SavedState>(&step)) {
        SavedState present = captureState();
        restoreState(*saved);
        return present;
    }
    auto& edit = std::get<CellChanges>(step);
    const int side = m_state.grids.side();
    if (edit.side == side) {
        for (auto change = edit.changes.rbegin(); change != edit.changes.rend(); ++change)
            m_state.grids.setBoard(int(change->index % side), int(change->index / side),
                                   change->from);
    }
    m_presentStart = edit.startBefore;
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
    displayAll();
    return reversed(std::move(edit));
}

// Runs a command that may change the whole board, its size or the rule; when it did, undo goes back
// to the state before it. A board changed by it, or a board under another rule, no longer comes
// from the start its counter counts from.
void frmMain::asUndoableStep(const std::function<void()>& command)
{
    SavedState before = captureState();
    command();
    SavedState after = captureState();
    after.start = before.start;  // what is shown decides whether the command made a step
    if (!(after == before)) {
        if (!(after.cells == before.cells) || after.boardMax != before.boardMax ||
            after.rule != before.rule)
            m_presentStart = nullptr;
        if (after.rule != before.rule)
            showCaption();
        m_history.record(std::move(before));
        m_stepsContinue = false;
    }
    updateHistoryActions();
}

// A new series of generations from `from` at `generation`: it counts from the start of the board's
// counter where the board came from one by generations, else from `from` itself as generation 0.
void frmMain::beginSequence(const SavedState& from, std::int64_t generation)
{
    if (!m_presentStart || generation == 0)
        m_startState = std::make_shared<const SavedState>(
            SavedState{from.cells, from.boardMax, from.areaSize, 0, nullptr, from.rule});
    else
        m_startState = m_presentStart;
    m_presentStart = m_startState;
    m_population.begin(generation, m_state.liveCount);
}

// The Click of cmdStart as one undo step, back to the board the run started from.
void frmMain::startAsUndoableStep()
{
    SavedState before = captureState();
    beginSequence(before, 0);
    cmdStartClick();
    m_history.record(std::move(before));
    m_stepsContinue = true;
    updateHistoryActions();
}

void frmMain::noteCellChange(int x, int y, Cell from, Cell to)
{
    const int side = m_state.grids.side();
    m_history.addCellChange(
        side, CellChange{std::uint32_t(y) * std::uint32_t(side) + std::uint32_t(x), from, to},
        m_presentStart);
    m_presentStart = nullptr;
    m_stepsContinue = false;
    updateHistoryActions();
}

void frmMain::updateHistoryActions()
{
    const bool idle = !m_state.running;
    m_menuUndo->setEnabled(idle && m_history.canUndo());
    m_menuRedo->setEnabled(idle && m_history.canRedo());
    m_menuStep->setEnabled(idle);
    m_menuJump->setEnabled(idle);
    m_menuBackToStart->setEnabled(idle && m_startState != nullptr);
}

void frmMain::menuUndoClick()
{
    if (refusedDuringRun())
        return;
    m_history.undo([this](HistoryStep step) { return goToStep(std::move(step)); });
    m_stepsContinue = false;
    updateHistoryActions();
}

void frmMain::menuRedoClick()
{
    if (refusedDuringRun())
        return;
    m_history.redo([this](HistoryStep step) { return goToStep(std::move(step)); });
    m_stepsContinue = false;
    updateHistoryActions();
}

// One generation as a run makes it; a stop condition it meets ends nothing.
void frmMain::menuStepClick()
{
    if (refusedDuringRun())
        return;
    SavedState before = captureState();
    if (!m_stepsContinue)
        beginSequence(before, before.generation);
    bool stopConditionMet = false;
    RunLoopState step{m_state.grids, stopConditionMet, m_state.waitMs, m_state.liveCount,
                      m_state.generation};
    makeGeneration(step, *this);
    m_history.record(std::move(before));
    m_stepsContinue = true;
    updateHistoryActions();
}

void frmMain::menuBackToStartClick()
{
    if (refusedDuringRun() || !m_startState)
        return;
    asUndoableStep([this] { restoreState(*m_startState); });
    m_presentStart = m_startState;
    m_stepsContinue = false;
}

void frmMain::menuGraphClick()
{
    if (!m_graph)
        m_graph = new PopulationGraph(m_population, this);
    m_graph->openBeside(*this);
}

void frmMain::generationMade(std::int32_t liveCount) { m_population.add(liveCount); }

}  // namespace zellwerk
