// SPDX-License-Identifier: GPL-3.0-or-later
// What a generation came to, and the stop rule read from it: a run ends at the first generation
// that changed nothing or left no live cell. On one thread and shared among threads alike.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "band_workers.h"
#include "cell_value.h"
#include "generation_step.h"
#include "grids.h"

namespace zellwerk {
namespace {

using test::CellValue;

// Runs small boards through makeStep and compares each generation's outcome with a table. A case
// lists its starting cells and one outcome per generation, so the length of that list sets how
// many steps are made. Every case runs through both overloads, without a pool and with one, from a
// fresh board each time. A last test compares the stepped board with the one made by separate
// calls.
struct StepCase {
    const char* name;
    std::vector<CellValue> board;
    std::vector<StepOutcome> outcomes;  // generation by generation
};

// clang-format off
const StepCase kStepCases[] = {
    {"empty board: nothing changed, nothing alive", {}, {{false, 0}}},
    {"still life: nothing changed, alive", {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}}, {{false, 4}}},
    {"dies out: changed twice, the second leaves nothing alive",
     {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}},
     {{true, 1}, {true, 0}}},
    {"blinker: changed and alive, again and again",
     {{1, 2, 1}, {2, 2, 1}, {3, 2, 1}},
     {{true, 3}, {true, 3}, {true, 3}}},
    {"a lone digit vanishes: changed, no cell holds 1", {{2, 2, 5}}, {{true, 0}}},
    {"a digit kept beside a still life: nothing changed",
     {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {1, 3, 7}},
     {{false, 4}}},
    {"a digit vanishes beside a still life: changed, then nothing changed",
     {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {5, 5, 7}},
     {{true, 4}, {false, 4}}},
};
// clang-format on

bool endsRunExpected(const StepOutcome& outcome)
{
    // Either condition is enough: {true, 3} goes on, {false, 4} stops as a still life, and {true,
    // 0} stops although the board changed.
    return !outcome.changed || outcome.liveCount == 0;
}

// The step is passed in so that both overloads of makeStep meet the same checks. The outcome
// describes the board after the step, so the grids can be asked directly for comparison.
void expectOutcomes(const StepCase& c, const std::function<StepOutcome(Grids&)>& step)
{
    Grids grids(7);
    for (const CellValue& cell : c.board)
        grids.setBoard(cell.x, cell.y, cell.value);
    for (std::size_t g = 0; g < c.outcomes.size(); ++g) {
        SCOPED_TRACE("generation " + std::to_string(g + 1));
        const StepOutcome expected = c.outcomes[g];
        const StepOutcome outcome = step(grids);
        EXPECT_EQ(outcome.changed, expected.changed);
        EXPECT_EQ(outcome.liveCount, expected.liveCount);
        EXPECT_EQ(outcome.alive(), grids.hasLife());
        // The table has already fixed the count; this recount of the stored cells shows that the
        // board and the reported outcome agree.
        EXPECT_EQ(outcome.liveCount, grids.countLive());
        EXPECT_EQ(outcome.endsRun(), endsRunExpected(expected));
    }
}

TEST(GenerationStep, OutcomeAndStopRule)
{
    // One pool serves all the cases, so it also has to work for many boards in turn.
    BandWorkers workers(3);
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("one thread");
            expectOutcomes(c, [](Grids& grids) { return makeStep(grids); });
        }
        {
            SCOPED_TRACE("three threads");
            expectOutcomes(c, [&](Grids& grids) { return makeStep(grids, workers); });
        }
    }
}

// The board after the step is the one computeNext and copyNext make.
TEST(GenerationStep, BoardBecomesItsNextGeneration)
{
    Grids stepped(7);
    Grids expected(7);
    // Both boards start as a horizontal blinker, which turns upright, so a step that left the
    // board alone would fail.
    for (Grids* grids : {&stepped, &expected}) {
        grids->setBoard(1, 2, 1);
        grids->setBoard(2, 2, 1);
        grids->setBoard(3, 2, 1);
    }
    makeStep(stepped);
    expected.computeNext();
    expected.copyNext();
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x <= 7; ++x)
            ASSERT_EQ(stepped.board(x, y), expected.board(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zellwerk
