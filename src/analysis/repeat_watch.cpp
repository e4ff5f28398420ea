// SPDX-License-Identifier: GPL-3.0-or-later
#include "repeat_watch.h"

#include "board_bits.h"
#include "translation_hash.h"

namespace zellwerk {

// Finds the generation at which a board comes back, in place or moved. lookAt hashes each board
// and asks m_memory for earlier generations with that hash; since a hash can match by chance,
// repeatOf rebuilds each candidate through Replay and compares the boards themselves. Replay holds
// one board and can only step forward, so an earlier generation means starting again from m_start.
// Boards must be given in order, one generation apart, beginning with the start board.
const Grids& RepeatWatch::Replay::at(std::int64_t generation)
{
    if (m_aside && generation >= m_generation) {
        try {
            m_aside->restoreInto(m_grids);
        } catch (const KeptBoardLost&) {
            m_grids.reset();  // replayed from the start instead
        }
    }
    // Dropped whether or not it was used: from here m_grids is either that board or rebuilt from
    // the start.
    m_aside.reset();
    // With the replay at 500, generation 700 costs 200 steps, while 300 costs 300 steps from the
    // start board.
    if (!m_grids || generation < m_generation) {
        m_start.restoreInto(m_grids);
        m_generation = 0;
    }
    for (; m_generation < generation; ++m_generation)
        m_grids->stepInPlace(m_workers);
    return *m_grids;
}

// Moves the replay's board to a file between uses. m_generation stays, so at() knows which
// generation the file holds.
void RepeatWatch::Replay::setAside()
{
    if (!m_grids || !m_start.inFile())
        return;
    m_aside.emplace(*m_grids, m_folder);
    // Without a file the copy would only take more memory, so the board itself is kept instead.
    if (m_aside->inFile())
        m_grids.reset();
    else
        m_aside.reset();
}

// Runs on a single thread of its own and keeps the start board in memory, so setAside does nothing
// here.
RepeatWatch::RepeatWatch(const Grids& start, std::size_t memoryCapacity)
    : m_oneThread(std::in_place, 1), m_workers(*m_oneThread), m_start(start, std::nullopt),
      m_memory(memoryCapacity), m_replay(m_start, m_workers, std::nullopt),
      m_inPlaceOnly(start.rule().topology == Topology::Plane)
{
}

RepeatWatch::RepeatWatch(const Grids& start, BandWorkers& workers, std::size_t memoryCapacity,
                         const std::optional<std::string>& startFolder)
    : m_workers(workers), m_start(start, startFolder), m_memory(memoryCapacity),
      m_replay(m_start, m_workers, startFolder),
      m_inPlaceOnly(start.rule().topology == Topology::Plane)
{
}

std::optional<Repeat> RepeatWatch::lookAt(const Grids& grids, Grids* releasing)
{
    ++m_generation;
    const BoardBits bits = boardBitsOf(grids);
    std::optional<TranslationFrame> frame;
    if (m_fullHashes)
        frame.emplace(bits, &m_workers);
    std::uint64_t hash = m_fullHashes ? frameHash(*frame) : rowHashOf(bits);
    const std::vector<std::int64_t> candidates = m_memory.generationsWith(hash);
    if (!candidates.empty()) {
        // Frees memory before the replay needs a board of its own.
        if (releasing != nullptr)
            releasing->releaseNextPlanes();
        if (!frame)
            frame.emplace(bits, &m_workers);
        if (std::optional<Repeat> repeat = repeatOf(grids, *frame, candidates))
            return repeat;
        // Hashes of the two kinds cannot be compared, so the remembered ones and the current one
        // are switched together.
        if (!m_fullHashes && m_falseMatches >= kFalseMatchesBeforeFullHashes) {
            useFullHashes();
            hash = frameHash(*frame);
        }
        m_replay.setAside();
    }
    // Remembered only after the lookup, so a board never matches itself.
    m_memory.remember(hash, m_generation);
    return std::nullopt;
}

void RepeatWatch::useFullHashes()
{
    m_memory.rehash([this](std::int64_t generation) {
        return frameHash(TranslationFrame(boardBitsOf(m_replay.at(generation)), &m_workers));
    });
    m_fullHashes = true;
}

std::uint64_t RepeatWatch::rowHashOf(const BoardBits& bits)
{
    return m_inPlaceOnly ? placedRowHash(bits, &m_workers) : rowHash(bits, &m_workers);
}

std::uint64_t RepeatWatch::frameHash(const TranslationFrame& frame) const
{
    return m_inPlaceOnly ? frame.placedHash() : frame.hash();
}

std::optional<Repeat> RepeatWatch::repeatOf(const Grids& grids, const TranslationFrame& frame,
                                            const std::vector<std::int64_t>& candidates)
{
    const int side = grids.side();
    const BoardBits current = boardBitsOf(grids);
    for (std::int64_t candidate : candidates) {
        // A view into the replay's board, valid only until the next call of at().
        const BoardBits earlier = boardBitsOf(m_replay.at(candidate));
        const std::optional<BoardShift> shift =
            m_inPlaceOnly
                ? (movedEquals(earlier, current, 0, 0) ? std::optional(BoardShift{}) : std::nullopt)
                : movedShift(earlier, TranslationFrame(earlier, &m_workers), current, frame);
        if (!shift) {
            // Counted over all looks; enough of them make lookAt change to full hashes.
            ++m_falseMatches;
            continue;
        }
        Repeat repeat;
        // A match with generation 40 at generation 100 gives period 60. If thinning had dropped an
        // earlier repeating generation 35, firstRepeat would still find it.
        repeat.period = m_generation - candidate;
        // Every generation since the start is remembered until the memory thins; then the
        // remembered one may come after the first that repeats.
        repeat.since =
            m_memory.stride() == 1 ? candidate : firstRepeat(repeat.period, shift->dx, shift->dy);
        // Turns a shift of 0 to side - 1 into the short way round: 99 on a side of 100 becomes -1.
        repeat.dx = shortStep(shift->dx, side);
        repeat.dy = shortStep(shift->dy, side);
        return repeat;
    }
    return std::nullopt;
}

// The first generation g whose board comes back moved by (dx, dy) at g + period: the replay from
// the start and a second one `period` generations ahead, side by side.
std::int64_t RepeatWatch::firstRepeat(std::int64_t period, int dx, int dy)
{
    std::optional<Grids> lead;
    m_start.restoreInto(lead);
    for (std::int64_t i = 0; i < period; ++i)
        lead->stepInPlace(m_workers);
    // Needs no upper bound: the caller has already confirmed a repeat with this period and shift,
    // so the search ends at that candidate at the latest.
    for (std::int64_t g = 0;; ++g) {
        if (movedEquals(boardBitsOf(m_replay.at(g)), boardBitsOf(*lead), dx, dy))
            return g;
        lead->stepInPlace(m_workers);
    }
}

}  // namespace zellwerk
