// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generations of a headless run, and the line that sums one up.

#include <cstdint>
#include <string>

#include "band_workers.h"
#include "grids.h"

namespace zellwerk {

enum class StopReason {
    Limit,           // the requested number of generations was made
    NoChange,        // a generation changed nothing
    NoLife,          // a generation left no live cell
    NoChangeNoLife,  // both at once (an empty board)
};

struct RunResult {
    std::int64_t generations = 0;
    std::int32_t liveCount = 0;
    StopReason reason = StopReason::Limit;
};

// Makes up to `limit` generations on the torus, on the workers' threads. With untilStop, a
// generation that ends a run by itself (StepOutcome::endsRun: it changed nothing or left no live
// cell) is the last one, counted, as a run in the window ends there. Once the board repeats an
// earlier one, the rest follows from its period and shift (GenerationJump), the watch's start
// board in a temporary file in temporaryFolder().
RunResult runGenerations(Grids& grids, std::int64_t limit, bool untilStop, BandWorkers& workers);

// "世代 4、生存セル 5、停止理由: …" without a line end.
std::string summaryLine(const RunResult& result);

}  // namespace zellwerk
