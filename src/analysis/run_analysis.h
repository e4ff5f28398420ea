// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running a board until it repeats an earlier state, and saying how the run ended.
//
// A board of finitely many cells has finitely many states, so every run ends in a cycle. A
// RepeatWatch looks at every generation's board: a hash that does not change when the board moves
// across the torus (on the plane, one that tells where it stands), and a cell-by-cell comparison
// with the earlier board when the hash was seen before. So a run that ends in a cycle is told
// apart from one whose board comes back moved (a spaceship circling the torus), and no report rests
// on a hash alone.
//
// Memory, whatever the run's length: the caller's grids, up to three more boards of the same side
// (the start, unless it waits in a temporary file, and a replay; one more only while the first
// repeating generation is searched for after the memory has thinned), and StateMemory's table (at
// most 6.5 MiB). The replayed boards hold their board's planes alone, and while they are replayed
// the caller's grids give back their next generation's planes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "band_workers.h"
#include "grids.h"
#include "repeat_watch.h"
#include "state_memory.h"

namespace zellwerk {

enum class RunEnding {
    DiedOut,   // no live cell at generation `since`
    Still,     // the board stays the same from generation `since` (period 1)
    Cycle,     // the board at `since` + `period` equals the one at `since`, the first such repeat
    Shift,     // the board at `since` + `period` is the one at `since` moved by (dx, dy)
    NoRepeat,  // none of these within the bound
};

struct RunAnalysis {
    RunEnding ending = RunEnding::NoRepeat;
    std::int64_t generations = 0;  // generations made; the grids hold this generation's board
    std::int64_t since = 0;        // the first generation of the ending (not for NoRepeat)
    std::int64_t period = 0;       // Still: 1; Cycle and Shift: the shortest period; else 0
    int dx = 0;                    // Shift: columns to the right per period, the short way round
    int dy = 0;                    // Shift: rows down per period, the short way round
    std::int32_t liveAtEnd = 0;
    std::int32_t liveHighest = 0;  // over every generation made, the start included
    std::int32_t liveLowest = 0;
};

// Runs the grids' board for at most maxGenerations generations (>= 0) and stops at the first
// generation that ends the run as above, the generations made on the workers' threads.
// `memoryCapacity` is StateMemory's capacity. With a `startFolder`, the start board waits for
// replays in a temporary file there when it can (see KeptBoard); KeptBoardLost is thrown when that
// file cannot be read back.
RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations, BandWorkers& workers,
                       std::size_t memoryCapacity = StateMemory::kDefaultCapacity,
                       const std::optional<std::string>& startFolder = std::nullopt);
// The same on one thread.
RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations,
                       std::size_t memoryCapacity = StateMemory::kDefaultCapacity);

// The speed of a shift: max(|dx|, |dy|) / period in lowest terms, as "c/4", "2c/5" or "c".
std::string speedText(const RunAnalysis& analysis);

// The ending of a run that repeats: Still, Cycle or Shift, with its generation, period and shift.
void setRepeatEnding(RunAnalysis& analysis, const Repeat& repeat);

// How the run ended, for people (Japanese, no full stop): "世代 12 から周期 2 で繰り返しています".
std::string endingText(const RunAnalysis& analysis);
// One line for people (Japanese, no line end) and one JSON object (no line end).
std::string analysisText(const RunAnalysis& analysis);
std::string analysisJson(const RunAnalysis& analysis);

}  // namespace zellwerk
