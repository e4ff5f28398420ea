// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation_jump.h"

#include <new>

#include "board_bits.h"
#include "kept_board.h"

namespace zellwerk {

namespace {

// `step` (the short way round, may be negative) taken `times` times on a side of `side` cells,
// as a step from 0 to side - 1.
int stepTimes(int step, std::int64_t times, int side)
{
    // The % operator keeps the sign, so the side is added: step -1 on a side of 100 becomes 99.
    const std::int64_t once = (step % side + side) % side;
    // times is reduced before multiplying, which keeps the product below side * side. For 250
    // times -1 on a side of 100: 50 * 99 = 4950, and 4950 % 100 = 50.
    return int(times % side * once % side);
}

}  // namespace

JumpRest restAfterRepeat(const Repeat& repeat, std::int64_t now, std::int64_t target, int side)
{
    const std::int64_t left = target - now;
    // With period 30, dx 1, side 100 and 4510 generations left, this gives 150 periods, 10 steps
    // still to make and a move of 150 % 100 = 50 columns.
    const std::int64_t periods = left / repeat.period;
    return {left % repeat.period, stepTimes(repeat.dx, periods, side),
            stepTimes(repeat.dy, periods, side)};
}

GenerationJump::GenerationJump(Grids& grids, std::int64_t from, std::int64_t target,
                               BandWorkers& workers, bool endAtRunEnd,
                               const std::optional<std::string>& startFolder,
                               std::size_t memoryCapacity)
    : m_grids(grids), m_workers(workers), m_generation(from), m_target(target),
      m_endAtRunEnd(endAtRunEnd), m_startFolder(startFolder), m_memoryCapacity(memoryCapacity),
      m_liveCount(grids.countLive())
{
    if (m_target - m_generation > kLongestUnwatched)
        watchFromHere();
}

bool GenerationJump::advance(const std::function<bool()>& keepGoing)
{
    // All progress is in the members, so a call stopped by keepGoing can be resumed by a later
    // one.
    while (!m_ended && keepGoing()) {
        if (m_rest && m_rest->steps == 0) {
            endRest();
        } else if (m_rest) {
            makeGeneration();
            --m_rest->steps;
        } else if (m_generation == m_target) {
            m_ended = true;
        } else {
            makeGeneration();
            // A generation that ended the run has already dropped the watch and needs no look.
            if (!m_ended)
                look();
        }
    }
    return m_ended;
}

void GenerationJump::makeGeneration()
{
    const StepOutcome step = makeStep(m_grids, m_workers);
    ++m_generation;
    m_liveCount = step.liveCount;
    if (m_endAtRunEnd && step.endsRun()) {
        m_runEnd = step;
        m_ended = true;
        m_watch.reset();
        m_rest.reset();
    }
}

void GenerationJump::watchFromHere()
{
    // Gives back the old watch's memory and file before a new one is made.
    m_watch.reset();
    try {
        m_watch.emplace(m_grids, m_workers, m_memoryCapacity, m_startFolder);
    } catch (const std::bad_alloc&) {
        m_watch.reset();
        return;
    }
    m_watchedFrom = m_generation;
    // Makes this board the watch's generation 0. A fresh watch remembers nothing yet, so this look
    // finds no repeat and cannot lead back here.
    look();
}

// Without the watch's memory or its start board there is no repeat to find: the jump goes on
// generation by generation.
void GenerationJump::look()
{
    if (!m_watch)
        return;
    std::optional<Repeat> found;
    try {
        found = m_watch->lookReleasingNext(m_grids);
    } catch (const KeptBoardLost&) {
        m_watch.reset();
    } catch (const std::bad_alloc&) {
        m_watch.reset();
    }
    // found is a separate copy, because takeRepeat destroys the watch.
    if (found)
        takeRepeat(*found);
}

void GenerationJump::takeRepeat(const Repeat& found)
{
    if ((found.dx != 0 || found.dy != 0) && m_grids.rule().topology != Topology::Torus) {
        watchFromHere();
        return;
    }
    m_watch.reset();
    m_repeat = found;
    // The watch counts from its own start: since 40 in a watch begun at generation 1000 becomes
    // 1040.
    m_repeat->since += m_watchedFrom;
    m_rest = restAfterRepeat(*m_repeat, m_generation, m_target, m_grids.side());
}

void GenerationJump::endRest()
{
    // An unmoved board is left in place, which avoids building a second one.
    if (m_rest->dx != 0 || m_rest->dy != 0)
        m_grids = boardMovedBy(m_grids, m_rest->dx, m_rest->dy);
    m_rest.reset();
    // Skips the whole periods that were never stepped.
    m_generation = m_target;
    m_liveCount = m_grids.countLive();
    m_ended = true;
}

}  // namespace zellwerk
