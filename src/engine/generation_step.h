// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One generation of a run and what it came to. A run ends by itself at the first generation that
// changed nothing or left no live cell: the window's run loop and zellwerk-run both ask endsRun().

#include <cstdint>

#include "grids.h"

namespace zellwerk {

class BandWorkers;

struct StepOutcome {
    bool changed = false;        // some cell of the board differs from the board before
    std::int32_t liveCount = 0;  // the cells of the new board holding 1

    bool alive() const { return liveCount > 0; }
    bool endsRun() const { return !changed || !alive(); }
};

// The board becomes its next generation (computeNext, then copyNext).
StepOutcome makeStep(Grids& grids);
// The same, the rows shared out among the workers' threads.
StepOutcome makeStep(Grids& grids, BandWorkers& workers);

}  // namespace zellwerk
