#include "run_generations.h"

#include "numbers.h"

namespace zellwerk {

namespace {

std::string stopReasonText(StopReason reason)
{
    switch (reason) {
    case StopReason::Limit:
        return "指定の世代数に達しました";
    case StopReason::NoChange:
        return "盤面が変化しなくなりました";
    case StopReason::NoLife:
        return "生きたセルがなくなりました";
    case StopReason::NoChangeNoLife:
        return "盤面が変化せず、生きたセルもありません";
    }
    return {};
}

}  // namespace

int generationThreads(int requested, int side)
{
    constexpr int kSharedFromSide = 512;
    if (requested > 0)
        return requested;
    return side >= kSharedFromSide ? BandWorkers::processorThreads() : 1;
}

RunResult runGenerations(Grids& grids, std::int64_t limit, bool untilStop, BandWorkers& workers)
{
    RunResult result;
    result.liveCount = grids.countLive();
    while (result.generations < limit) {
        grids.computeNext(workers);
        const bool changed = grids.hasChanged();
        result.liveCount = grids.copyNext();
        const bool alive = grids.hasLife();
        ++result.generations;
        if (untilStop && !(changed && alive)) {
            result.reason = changed ? StopReason::NoLife
                                    : alive ? StopReason::NoChange : StopReason::NoChangeNoLife;
            break;
        }
    }
    return result;
}

std::string summaryLine(const RunResult& result)
{
    return "世代 " + decimalText(result.generations) + "、生存セル " + decimalText(result.liveCount) +
           "、停止理由: " + stopReasonText(result.reason);
}

}  // namespace zellwerk
