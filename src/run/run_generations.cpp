// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_generations.h"

#include "generation_jump.h"
#include "generation_step.h"
#include "kept_board.h"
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
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new reason has no case.
    return {};
}

// Why a generation that ends the run ended it.
StopReason stopReason(const StepOutcome& step)
{
    // Holds only for a step that ended the run: if it still changed something, it must have left
    // no life. A lone cell dying gives NoLife, a still block NoChange, an empty board
    // NoChangeNoLife.
    if (step.changed)
        return StopReason::NoLife;
    return step.alive() ? StopReason::NoChange : StopReason::NoChangeNoLife;
}

}  // namespace

RunResult runGenerations(Grids& grids, std::int64_t limit, bool untilStop, BandWorkers& workers)
{
    GenerationJump jump(grids, 0, limit, workers, untilStop, temporaryFolder());
    jump.finish();
    RunResult result;
    result.generations = jump.generation();
    result.liveCount = jump.liveCount();
    // Without a run end the reason keeps its initial value, Limit; the test also guards the
    // dereference.
    if (jump.runEnd())
        result.reason = stopReason(*jump.runEnd());
    return result;
}

std::string summaryLine(const RunResult& result)
{
    return "世代 " + decimalText(result.generations) + "、生存セル " +
           decimalText(result.liveCount) + "、停止理由: " + stopReasonText(result.reason);
}

}  // namespace zellwerk
