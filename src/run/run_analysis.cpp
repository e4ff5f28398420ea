/*
 * Runs a board forward until it dies out, repeats an earlier board in place or moved, or reaches
 * the generation limit, and words the result as text or JSON. At each generation analyseRun looks
 * up the hash of the packed board in StateMemory, which is given generation numbers, not boards.
 * Replay therefore rebuilds a candidate's board from the start, and movedShift decides whether it
 * is a repeat. Once the memory has thinned, firstRepeat finds where the repetition began. The
 * caller's grids are stepped in place and end at the last generation reached.
 */
#include "run_analysis.h"

#include <numeric>
#include <optional>

#include "packed_board.h"
#include "translation_hash.h"

namespace zellwerk {

namespace {

void step(Grids& grids, BandWorkers& workers)
{
    grids.computeNext(workers);
    grids.copyNext();
}

// The run again from its start, to rebuild the board of an earlier generation.
class Replay {
public:
    // Keeps references to start and workers, so both must outlive the Replay; the stepping happens
    // on its own copy of the board.
    Replay(const Grids& start, BandWorkers& workers) : m_start(start), m_grids(start), m_workers(workers) {}

    const Grids& at(std::int64_t generation)
    {
        // Steps only go forward, so an earlier generation means starting again from 0. After
        // at(7), at(9) takes two steps, but at(3) takes three from the start. The returned
        // reference shows a different board once another generation is asked for.
        if (generation < m_generation) {
            m_grids = m_start;
            m_generation = 0;
        }
        for (; m_generation < generation; ++m_generation)
            step(m_grids, m_workers);
        return m_grids;
    }

private:
    const Grids& m_start;
    Grids m_grids;
    BandWorkers& m_workers;
    std::int64_t m_generation = 0;
};

// The first generation g whose board comes back moved by `shift` at g + period: two replays,
// `period` generations apart, side by side.
std::int64_t firstRepeat(const Grids& start, std::int64_t period, BoardShift shift, BandWorkers& workers)
{
    Grids lag = start;
    Grids lead = start;
    for (std::int64_t i = 0; i < period; ++i)
        step(lead, workers);
    PackedBoard lagBoard, leadBoard;
    // The loop has no bound of its own: period and shift must come from a repeat already found, so
    // the comparison holds at that generation at the latest. If boards repeat every 2 generations
    // from 5 on, and 10 was matched with 8, this returns 5.
    for (std::int64_t g = 0;; ++g) {
        lagBoard.pack(lag);
        leadBoard.pack(lead);
        if (lagBoard.movedEquals(leadBoard, shift.dx, shift.dy))
            return g;
        step(lag, workers);
        step(lead, workers);
    }
}

// The value goes out without quotes, as a JSON number or null.
std::string nullOr(bool present, std::int64_t value) { return present ? std::to_string(value) : "null"; }

}  // namespace

RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations, std::size_t memoryCapacity)
{
    BandWorkers oneThread(1);
    return analyseRun(grids, maxGenerations, oneThread, memoryCapacity);
}

RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations, BandWorkers& workers,
                       std::size_t memoryCapacity)
{
    RunAnalysis result;
    // Copied before the first step, since replay and firstRepeat both need generation 0 again.
    const Grids start = grids;
    StateMemory memory(memoryCapacity);
    Replay replay(start, workers);
    PackedBoard current, earlier;
    std::int32_t live = grids.countLive();
    result.liveHighest = result.liveLowest = live;
    std::int64_t generation = 0;
    for (;; ++generation) {
        // Tested before the lookup, so an empty board counts as died out, not as still. A board
        // that is empty from the beginning gives since 0.
        if (!grids.hasLife()) {
            result.ending = RunEnding::DiedOut;
            result.since = generation;
            break;
        }
        current.pack(grids);
        const TranslationFrame frame(current, &workers);
        std::optional<BoardShift> shift;
        std::int64_t seen = 0;
        // An equal hash only proposes a generation; the run ends only if movedShift, given both
        // boards, finds a shift between them.
        for (std::int64_t candidate : memory.generationsWith(frame.hash())) {
            earlier.pack(replay.at(candidate));
            shift = movedShift(earlier, TranslationFrame(earlier, &workers), current, frame);
            if (shift) {
                seen = candidate;
                break;
            }
        }
        if (shift) {
            const int side = grids.side();
            // Under Conway's rule a blinker at generation 2 meets generation 0 unmoved: period 2,
            // a cycle. A glider at generation 4 meets generation 0 one cell away in x and y:
            // period 4, a shift.
            result.period = generation - seen;
            // Every generation since the start is remembered until the memory thins; then the
            // remembered one may come after the first that repeats.
            result.since = memory.stride() == 1 ? seen : firstRepeat(start, result.period, *shift, workers);
            result.dx = shortStep(shift->dx, side);
            result.dy = shortStep(shift->dy, side);
            // The shift is tested first, so a board that moves at every generation is a Shift even
            // though its period is 1.
            result.ending = result.dx != 0 || result.dy != 0 ? RunEnding::Shift
                            : result.period == 1           ? RunEnding::Still
                                                           : RunEnding::Cycle;
            break;
        }
        // Comes after the lookup, so a repeat at the limit itself is still found. With a limit of
        // 0 only the starting board is examined.
        if (generation == maxGenerations)
            break;
        // Remembered after its own lookup; the other way round, a generation would match itself
        // with period 0.
        memory.remember(frame.hash(), generation);
        grids.computeNext(workers);
        live = grids.copyNext();
        result.liveHighest = std::max(result.liveHighest, live);
        result.liveLowest = std::min(result.liveLowest, live);
    }
    result.generations = generation;
    result.liveAtEnd = live;
    return result;
}

std::string speedText(const RunAnalysis& analysis)
{
    // The larger of the two steps counts: (1, 1) in 4 generations gives c/4, (2, 0) in 4 reduces
    // to c/2, and (2, 0) in 5 gives 2c/5.
    const std::int64_t steps = std::max(std::abs(analysis.dx), std::abs(analysis.dy));
    const std::int64_t divisor = std::gcd(steps, analysis.period);
    // The gcd is 0 only when step and period are both 0, where the divisions below would divide by
    // zero.
    if (divisor == 0)
        return "0";
    const std::int64_t numerator = steps / divisor;
    const std::int64_t denominator = analysis.period / divisor;
    return (numerator == 1 ? std::string() : std::to_string(numerator)) + "c" +
           (denominator == 1 ? std::string() : "/" + std::to_string(denominator));
}

std::string analysisText(const RunAnalysis& a)
{
    const std::string since = std::to_string(a.since);
    const std::string period = std::to_string(a.period);
    std::string ending;
    switch (a.ending) {
    case RunEnding::DiedOut:
        ending = "世代 " + since + " で全滅しました";
        break;
    case RunEnding::Still:
        ending = "世代 " + since + " から静止しています";
        break;
    case RunEnding::Cycle:
        ending = "世代 " + since + " から周期 " + period + " で繰り返しています";
        break;
    case RunEnding::Shift:
        ending = "世代 " + since + " から " + period + " 世代ごとに (" + std::to_string(a.dx) + ", " +
                 std::to_string(a.dy) + ") ずれて進みます（速さ " + speedText(a) + "）";
        break;
    case RunEnding::NoRepeat:
        ending = "世代 " + std::to_string(a.generations) + " までに繰り返しはありませんでした";
        break;
    }
    return ending + "。世代 " + std::to_string(a.generations) + "、生存セル " + std::to_string(a.liveAtEnd) +
           "（最多 " + std::to_string(a.liveHighest) + "、最少 " + std::to_string(a.liveLowest) + "）";
}

std::string analysisJson(const RunAnalysis& a)
{
    // Indexed by the ending's numeric value, so the order has to follow the enumerators of
    // RunEnding.
    static const char* const kEndings[] = {"died-out", "still", "cycle", "shift", "no-repeat"};
    // A run that died out has a since but no period or shift, so those become null; speed is null
    // unless the board moves.
    const bool repeats = a.ending == RunEnding::Still || a.ending == RunEnding::Cycle ||
                         a.ending == RunEnding::Shift;
    return std::string("{\"ending\":\"") + kEndings[int(a.ending)] + "\"" +
           ",\"generations\":" + std::to_string(a.generations) +
           ",\"since\":" + nullOr(a.ending != RunEnding::NoRepeat, a.since) +
           ",\"period\":" + nullOr(repeats, a.period) +
           ",\"dx\":" + nullOr(repeats, a.dx) + ",\"dy\":" + nullOr(repeats, a.dy) +
           ",\"speed\":" + (a.ending == RunEnding::Shift ? "\"" + speedText(a) + "\"" : "null") +
           ",\"live\":" + std::to_string(a.liveAtEnd) + ",\"liveHighest\":" + std::to_string(a.liveHighest) +
           ",\"liveLowest\":" + std::to_string(a.liveLowest) + "}";
}

}  // namespace zellwerk
