// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation_step.h"

namespace zellwerk {

namespace {

// Advances the board one generation: both makeStep forms compute the next cells, on one thread or
// several, then share this function to commit and report them.
StepOutcome outcomeOfNext(Grids& grids)
{
    StepOutcome outcome;
    // Asked before copyNext turns the next generation into the board.
    outcome.changed = grids.hasChanged();
    outcome.liveCount = grids.copyNext();
    return outcome;
}

}  // namespace

StepOutcome makeStep(Grids& grids)
{
    grids.computeNext();
    return outcomeOfNext(grids);
}

StepOutcome makeStep(Grids& grids, BandWorkers& workers)
{
    grids.computeNext(workers);
    return outcomeOfNext(grids);
}

}  // namespace zellwerk
