// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_analysis.h"

#include <numeric>
#include <optional>

#include "repeat_watch.h"

namespace zellwerk {

namespace {

// Gives the bare word null or the plain digits, unquoted, so analysisJson can put the result
// straight after a key.
std::string nullOr(bool present, std::int64_t value)
{
    return present ? std::to_string(value) : "null";
}

}  // namespace

// Sets only the ending, its first generation, period and shift; the generation and live counts
// stay as they were, and analyseRun fills them in itself.
void setRepeatEnding(RunAnalysis& analysis, const Repeat& repeat)
{
    analysis.since = repeat.since;
    analysis.period = repeat.period;
    analysis.dx = repeat.dx;
    analysis.dy = repeat.dy;
    // The shift is tested before the period: a board that moves one column every generation has
    // period 1 and dx 1, and must come out as Shift, not Still.
    analysis.ending = repeat.dx != 0 || repeat.dy != 0 ? RunEnding::Shift
                      : repeat.period == 1             ? RunEnding::Still
                                                       : RunEnding::Cycle;
}

RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations, std::size_t memoryCapacity)
{
    BandWorkers oneThread(1);
    return analyseRun(grids, maxGenerations, oneThread, memoryCapacity);
}

RunAnalysis analyseRun(Grids& grids, std::int64_t maxGenerations, BandWorkers& workers,
                       std::size_t memoryCapacity, const std::optional<std::string>& startFolder)
{
    RunAnalysis result;
    // Made before the first step, because the watch takes the board it is given as generation 0.
    RepeatWatch watch(grids, workers, memoryCapacity, startFolder);
    std::int32_t live = grids.countLive();
    result.liveHighest = result.liveLowest = live;
    std::int64_t generation = 0;
    for (;; ++generation) {
        // Asked before the watch looks, since an empty board also repeats itself and would
        // otherwise be reported as Still one generation later. An empty start ends here with since
        // 0.
        if (!grids.hasLife()) {
            result.ending = RunEnding::DiedOut;
            result.since = generation;
            break;
        }
        // Every generation with life is looked at once and in order, the one at the bound
        // included, so a repeat completed exactly at maxGenerations is still found. The next
        // planes may be given back here because computeNext has yet to fill them.
        if (const std::optional<Repeat> repeat = watch.lookReleasingNext(grids)) {
            setRepeatEnding(result, *repeat);
            break;
        }
        // Leaves the ending at its default, NoRepeat. With a bound of 0 only the start board is
        // looked at and no step is made.
        if (generation == maxGenerations)
            break;
        grids.computeNext(workers);
        live = grids.copyNext();
        result.liveHighest = std::max(result.liveHighest, live);
        result.liveLowest = std::min(result.liveLowest, live);
    }
    // The count rises only after a full step, so at each break it is the number of steps made: a
    // board of period 2 from the start ends with since 0 and generations 2.
    result.generations = generation;
    result.liveAtEnd = live;
    return result;
}

std::string speedText(const RunAnalysis& analysis)
{
    const std::int64_t steps = std::max(std::abs(analysis.dx), std::abs(analysis.dy));
    // The gcd is 0 only when both the steps and the period are 0, as after a run that died out;
    // returning then avoids dividing by zero. With dx -2, dy 0 and period 4 it is 2, which gives
    // "c/2".
    const std::int64_t divisor = std::gcd(steps, analysis.period);
    if (divisor == 0)
        return "0";
    const std::int64_t numerator = steps / divisor;
    const std::int64_t denominator = analysis.period / divisor;
    // Appended piece by piece: g++ 12 warns (-Wrestrict, falsely) on a literal + a temporary string.
    std::string text = numerator == 1 ? std::string() : std::to_string(numerator);
    text += 'c';
    if (denominator != 1)
        text.append(1, '/').append(std::to_string(denominator));
    return text;
}

std::string endingText(const RunAnalysis& a)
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
        ending = "世代 " + since + " から " + period + " 世代ごとに (" + std::to_string(a.dx) +
                 ", " + std::to_string(a.dy) + ") ずれて進みます（速さ " + speedText(a) + "）";
        break;
    // Uses the generations made, as since has no meaning without a repeat.
    case RunEnding::NoRepeat:
        ending = "世代 " + std::to_string(a.generations) + " までに繰り返しはありませんでした";
        break;
    }
    return ending;
}

std::string analysisText(const RunAnalysis& a)
{
    return endingText(a) + "。世代 " + std::to_string(a.generations) + "、生存セル " +
           std::to_string(a.liveAtEnd) + "（最多 " + std::to_string(a.liveHighest) + "、最少 " +
           std::to_string(a.liveLowest) + "）";
}

std::string analysisJson(const RunAnalysis& a)
{
    // Indexed by the enum's value, so the names must keep the order of RunEnding.
    static const char* const kEndings[] = {"died-out", "still", "cycle", "shift", "no-repeat"};
    // A run that died out has a first generation but no period or shift, so since is tested
    // separately below.
    const bool repeats = a.ending == RunEnding::Still || a.ending == RunEnding::Cycle ||
                         a.ending == RunEnding::Shift;
    return std::string("{\"ending\":\"") + kEndings[int(a.ending)] + "\"" +
           ",\"generations\":" + std::to_string(a.generations) +
           ",\"since\":" + nullOr(a.ending != RunEnding::NoRepeat, a.since) +
           ",\"period\":" + nullOr(repeats, a.period) + ",\"dx\":" + nullOr(repeats, a.dx) +
           ",\"dy\":" + nullOr(repeats, a.dy) + ",\"speed\":" +
           (a.ending == RunEnding::Shift ? std::string(1, '"').append(speedText(a)) + '"'
                                         : "null") +
           ",\"live\":" + std::to_string(a.liveAtEnd) +
           ",\"liveHighest\":" + std::to_string(a.liveHighest) +
           ",\"liveLowest\":" + std::to_string(a.liveLowest) + "}";
}

}  // namespace zellwerk
