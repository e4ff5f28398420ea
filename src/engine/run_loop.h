// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paced run loop of Start, apart from the widgets: the window supplies the clock, the event
// handling and what a run shows through RunLoopHost, so tests drive it with a scripted clock.

#include <cstdint>

#include "grids.h"

namespace zellwerk {

class BandWorkers;

// What a run asks of the window and tells it; the window maps these onto its controls and labels.
class RunLoopHost {
public:
    virtual ~RunLoopHost() = default;
    // Milliseconds from a monotonic clock; wraps after 2^32 ms.
    virtual std::uint32_t now() = 0;
    // Handle all pending window events. When none is pending, may sleep up to maxWaitMs for one to
    // arrive (0: do not wait); that is how a waiting run rests the processor.
    virtual void handleEvents(std::uint32_t maxWaitMs) = 0;
    // A run has begun (true) or ended (false).
    virtual void runningChanged(bool running) = 0;
    // Shows the generation counter (RunLoopState::generation) after every change.
    virtual void showGeneration(std::int64_t generation) = 0;
    // After a generation: its live cells, then the board.
    virtual void showLiveCount(std::int32_t count) = 0;
    virtual void displayAll() = 0;
    // Told after each generation, once it is counted and drawn; in a batch of several generations
    // after each one, before the batch's last board is drawn.
    virtual void generationMade(std::int32_t /*liveCount*/) {}
    // After each generation that did not end the run by itself: true ends the run there.
    virtual bool endsRunAt(const Grids& /*grids*/) { return false; }
};

// What the loop reads and writes of the program's state; all owned by the caller.
struct RunLoopState {
    Grids& grids;
    bool& running;
    const std::int16_t& waitMs;  // read afresh at every poll
    std::int32_t& liveCount;
    std::int64_t& generation;
    // Generations made between two drawings, read afresh at every generation (null: 1).
    const std::int32_t* step = nullptr;
    // Shares each generation of a batch out among its threads (null: the calling thread alone). A
    // step of 1 keeps to the calling thread: its generations are far quicker than their drawing.
    BandWorkers* workers = nullptr;
};

// One generation as a run makes it: the counter goes up by one (it stays at the largest 64-bit
// count) and is shown, the board becomes its next generation (makeStep), the live count is set and
// shown, the board is drawn. A generation that ends a run by itself (StepOutcome::endsRun) sets
// `running` to false.
void makeGeneration(RunLoopState& state, RunLoopHost& host);

// A run's generations up to the next drawing: one as makeGeneration makes it at a step of 1, else
// up to `step` generations, each counted and checked as a run's, so a run that ends by itself or
// by endsRunAt ends at that very generation; then the counter, the live count and the board are
// shown once. While it works it handles the window's events every kBatchEventsMs, so Stop ends
// even the longest batch within that time.
void makeBatch(RunLoopState& state, RunLoopHost& host);
inline constexpr std::uint32_t kBatchEventsMs = 10;

// The Click of cmdStart: runs until the run ends, then returns. Batches (makeBatch) start more than
// waitMs apart.
void runLoop(RunLoopState state, RunLoopHost& host);

}  // namespace zellwerk
