// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Going to a given generation at once. The board is stepped generation by generation while a
// RepeatWatch looks at every board; once the board is an earlier board again, in place or moved
// across the torus, the rest is arithmetic: every further period only moves the board by the
// repeat's shift, so of the generations left only the remainder after whole periods is made, and
// the board is then moved by the shift times the number of periods.
//
// The watch is only a shortcut, taken on jumps of more than kLongestUnwatched generations: when it cannot keep its start board (its temporary file lost, no
// memory for its table) the jump goes on generation by generation, to the same board. On the
// bounded plane a moved board is no repeat; the watch then starts afresh from that board.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "band_workers.h"
#include "generation_step.h"
#include "grids.h"
#include "repeat_watch.h"
#include "state_memory.h"

namespace zellwerk {

// What is left of a jump once the board repeats.
struct JumpRest {
    std::int64_t steps = 0;  // generations still to make, fewer than the period
    int dx = 0;              // then the move, columns to the right, 0 <= dx < side
    int dy = 0;              // and rows down, 0 <= dy < side
};

// From generation `now` to `target` (>= now) on a board of `side` cells, when the board at `now`
// is the board at `now - repeat.period` moved by (repeat.dx, repeat.dy) and `now - repeat.period`
// is at or after repeat.since.
JumpRest restAfterRepeat(const Repeat& repeat, std::int64_t now, std::int64_t target, int side);

class GenerationJump {
public:
    // A jump of at most this many generations is made generation by generation without the watch:
    // what it could save is less than what looking at every board costs on a large board.
    static constexpr std::int64_t kLongestUnwatched = 1000;

    // From the grids' board, at generation `from`, to generation `target` (>= from), the
    // generations made on the workers' threads. With endAtRunEnd, a generation that ends a run by
    // itself (StepOutcome::endsRun) ends the jump there, as it ends a run. The watch keeps its start
    // board in a temporary file in `startFolder` when given (see RepeatWatch). The grids and the
    // workers must outlive the jump, and nothing else may change the grids while it lasts.
    GenerationJump(Grids& grids, std::int64_t from, std::int64_t target, BandWorkers& workers,
                   bool endAtRunEnd, const std::optional<std::string>& startFolder = std::nullopt,
                   std::size_t memoryCapacity = StateMemory::kDefaultCapacity);

    // Goes on while keepGoing(), asked before every generation, returns true; true once the jump
    // has ended.
    bool advance(const std::function<bool()>& keepGoing);
    // Goes on to the end.
    void finish()
    {
        advance([] { return true; });
    }

    bool ended() const { return m_ended; }
    std::int64_t generation() const { return m_generation; }  // of the grids' board
    std::int64_t target() const { return m_target; }
    std::int32_t liveCount() const { return m_liveCount; }
    // The generation that ended a run by itself, when it ended the jump (endAtRunEnd only).
    const std::optional<StepOutcome>& runEnd() const { return m_runEnd; }
    // The repeat the jump went on from, its generations counted as the grids' are.
    const std::optional<Repeat>& repeat() const { return m_repeat; }

private:
    void makeGeneration();
    void watchFromHere();
    void look();
    void takeRepeat(const Repeat& found);
    void endRest();

    Grids& m_grids;
    BandWorkers& m_workers;
    std::int64_t m_generation;
    std::int64_t m_target;
    bool m_endAtRunEnd;
    std::optional<std::string> m_startFolder;
    std::size_t m_memoryCapacity;
    std::int32_t m_liveCount;

    std::optional<RepeatWatch> m_watch;
    std::int64_t m_watchedFrom = 0;  // the generation that is the watch's generation 0
    std::optional<Repeat> m_repeat;
    std::optional<JumpRest> m_rest;  // once the board repeats
    std::optional<StepOutcome> m_runEnd;
    bool m_ended = false;
};

}  // namespace zellwerk
