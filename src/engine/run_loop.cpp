// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_loop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "generation_step.h"
#include "run_step.h"

namespace zellwerk {

namespace {

// Milliseconds from `from` to `to` on a clock that wraps after 2^32 ms. Unsigned arithmetic is
// modulo 2^32, so a run neither stops nor stalls when the clock wraps or passes 2^31.
std::int64_t elapsedMs(std::uint32_t from, std::uint32_t to)
{
    return static_cast<std::uint32_t>(to - from);
}

// A generation is due when more than waitMs has passed since the reading that started the previous
// one; the first generation of a run is due at once, whatever the clock reads.
bool isDue(const std::optional<std::uint32_t>& lastTick, std::uint32_t now, std::int16_t waitMs)
{
    return !lastTick || elapsedMs(*lastTick, now) > waitMs;
}

// How long the event handling may sleep before the next generation is due (0: one is due now).
std::uint32_t msUntilDue(const std::optional<std::uint32_t>& lastTick, std::uint32_t now,
                         std::int16_t waitMs)
{
    if (isDue(lastTick, now, waitMs))
        return 0;
    return static_cast<std::uint32_t>(waitMs + 1 - elapsedMs(*lastTick, now));
}

std::int64_t nextGeneration(std::int64_t generation)
{
    return generation < std::numeric_limits<std::int64_t>::max() ? generation + 1 : generation;
}

StepOutcome nextBoard(RunLoopState& state)
{
    return state.workers ? makeStep(state.grids, *state.workers) : makeStep(state.grids);
}

// Generations between two drawings.
std::int32_t runStep(const RunLoopState& state)
{
    return state.step ? std::max(*state.step, kLeastRunStep) : kLeastRunStep;
}

}  // namespace

void makeGeneration(RunLoopState& state, RunLoopHost& host)
{
    state.generation = nextGeneration(state.generation);
    host.showGeneration(state.generation);
    const StepOutcome step = makeStep(state.grids);
    if (step.endsRun())
        state.running = false;
    host.showLiveCount(step.liveCount);
    state.liveCount = step.liveCount;
    host.displayAll();
    host.generationMade(step.liveCount);
    if (state.running && host.endsRunAt(state.grids))
        state.running = false;
}

void makeBatch(RunLoopState& state, RunLoopHost& host)
{
    if (runStep(state) == 1) {
        makeGeneration(state, host);
        return;
    }
    std::uint32_t eventsHandled = host.now();
    StepOutcome step;
    for (std::int32_t made = 1;; ++made) {
        state.generation = nextGeneration(state.generation);
        step = nextBoard(state);
        state.liveCount = step.liveCount;
        host.generationMade(step.liveCount);
        if (step.endsRun() || host.endsRunAt(state.grids)) {
            state.running = false;
            break;
        }
        if (made >= runStep(state))
            break;
        if (const std::uint32_t now = host.now(); elapsedMs(eventsHandled, now) >= kBatchEventsMs) {
            host.handleEvents(0);
            eventsHandled = host.now();
            if (!state.running)
                break;
        }
    }
    host.showGeneration(state.generation);
    host.showLiveCount(step.liveCount);
    host.displayAll();
}

void runLoop(RunLoopState state, RunLoopHost& host)
{
    state.running = true;
    host.runningChanged(true);
    state.generation = 0;
    host.showGeneration(0);

    // The clock reading that started the latest generation; none before the first.
    std::optional<std::uint32_t> lastTick;
    while (state.running) {
        // This reading only tells the event handling how long it may rest; the pacing uses the
        // reading taken after the events have been handled.
        host.handleEvents(msUntilDue(lastTick, host.now(), state.waitMs));
        const std::uint32_t now = host.now();
        if (!isDue(lastTick, now, state.waitMs))
            continue;
        lastTick = now;
        makeBatch(state, host);
    }
    host.runningChanged(false);
}

}  // namespace zellwerk
