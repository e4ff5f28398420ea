#include "repeat_watch.h"

#include "translation_hash.h"

namespace zellwerk {

namespace {

void step(Grids& grids, BandWorkers& workers)
{
    grids.computeNext(workers);
    grids.copyNext();
}

// The first generation g whose board comes back moved by `shift` at g + period: two replays,
// `period` generations apart, side by side.
std::int64_t firstRepeat(const Grids& start, std::int64_t period, BoardShift shift, BandWorkers& workers)
{
    Grids lag = start;
    Grids lead = start;
    for (std::int64_t i = 0; i < period; ++i)
        step(lead, workers);
    PackedBoard lagBoard, leadBoard;
    for (std::int64_t g = 0;; ++g) {
        lagBoard.pack(lag);
        leadBoard.pack(lead);
        if (lagBoard.movedEquals(leadBoard, shift.dx, shift.dy))
            return g;
        step(lag, workers);
        step(lead, workers);
    }
}

}  // namespace

const Grids& RepeatWatch::Replay::at(std::int64_t generation)
{
    if (!m_grids || generation < m_generation) {
        m_grids = m_start;
        m_generation = 0;
    }
    for (; m_generation < generation; ++m_generation)
        step(*m_grids, m_workers);
    return *m_grids;
}

RepeatWatch::RepeatWatch(const Grids& start, std::size_t memoryCapacity)
    : m_oneThread(std::in_place, 1), m_workers(*m_oneThread), m_start(start.boardOnly()), m_memory(memoryCapacity),
      m_replay(m_start, m_workers)
{
}

RepeatWatch::RepeatWatch(const Grids& start, BandWorkers& workers, std::size_t memoryCapacity)
    : m_workers(workers), m_start(start.boardOnly()), m_memory(memoryCapacity), m_replay(m_start, m_workers)
{
}

std::optional<Repeat> RepeatWatch::look(const Grids& grids)
{
    ++m_generation;
    const BoardBits bits = boardBitsOf(grids);
    std::optional<TranslationFrame> frame;
    if (m_fullHashes)
        frame.emplace(bits, &m_workers);
    std::uint64_t hash = m_fullHashes ? frame->hash() : rowHash(bits, &m_workers);
    const std::vector<std::int64_t> candidates = m_memory.generationsWith(hash);
    if (!candidates.empty()) {
        if (!frame)
            frame.emplace(bits, &m_workers);
        if (std::optional<Repeat> repeat = repeatOf(grids, *frame, candidates))
            return repeat;
        if (!m_fullHashes && m_falseMatches >= kFalseMatchesBeforeFullHashes) {
            useFullHashes();
            hash = frame->hash();
        }
    }
    m_memory.remember(hash, m_generation);
    return std::nullopt;
}

void RepeatWatch::useFullHashes()
{
    m_memory.rehash([this](std::int64_t generation) {
        return TranslationFrame(boardBitsOf(m_replay.at(generation)), &m_workers).hash();
    });
    m_fullHashes = true;
}

std::optional<Repeat> RepeatWatch::repeatOf(const Grids& grids, const TranslationFrame& frame,
                                            const std::vector<std::int64_t>& candidates)
{
    const int side = grids.side();
    m_current.pack(grids);
    for (std::int64_t candidate : candidates) {
        m_earlier.pack(m_replay.at(candidate));
        const std::optional<BoardShift> shift =
            movedShift(m_earlier, TranslationFrame(m_earlier, &m_workers), m_current, frame);
        if (!shift) {
            ++m_falseMatches;
            continue;
        }
        Repeat repeat;
        repeat.period = m_generation - candidate;
        // Every generation since the start is remembered until the memory thins; then the
        // remembered one may come after the first that repeats.
        repeat.since = m_memory.stride() == 1 ? candidate : firstRepeat(m_start, repeat.period, *shift, m_workers);
        repeat.dx = shortStep(shift->dx, side);
        repeat.dy = shortStep(shift->dy, side);
        return repeat;
    }
    return std::nullopt;
}

}  // namespace zellwerk
