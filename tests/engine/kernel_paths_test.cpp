// The generation step on every instruction set this machine has and the build holds, and shared
// out among threads, against the reference on random boards: every cell and every result of every
// generation. The sides put the row's ends in one word, at a word's edge and across vector strips.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <functional>
#include <random>
#include <string>

#include "band_workers.h"
#include "generation_kernel.h"
#include "grids.h"
#include "reference_grids.h"

namespace zellwerk {
namespace {

struct BoardCase {
    const char* name;
    int side;
    double other;  // share of cells holding a value other than 0 and 1; the rest half live
};

constexpr BoardCase kBoards[] = {
    {"oneCell", 1, 0.0},          {"threeCells", 3, 0.2},       {"partOfAWord", 63, 0.0},
    {"oneWord", 64, 0.05},        {"wordAndACell", 65, 0.0},    {"defaultBoard", 200, 0.02},
    {"fourWords", 256, 0.0},      {"pastTwoVectors", 513, 0.01}, {"manyStrips", 1000, 0.0},
};
constexpr Cell kOtherValues[] = {2, 3, 4, 5, 6, 7, 8, 9, -1, -32768, 32767};
constexpr int kGenerations = 12;

::testing::AssertionResult sameCells(const Grids& fast, const ReferenceGrids& reference, bool next)
{
    for (int y = 0; y < fast.side(); ++y)
        for (int x = 0; x < fast.side(); ++x) {
            const Cell a = next ? fast.nextBoard(x, y) : fast.board(x, y);
            const Cell b = next ? reference.nextBoard(x, y) : reference.board(x, y);
            if (a != b)
                return ::testing::AssertionFailure() << (next ? "nextBoard(" : "board(") << x << ", "
                                                     << y << ") is " << a << ", the reference has " << b;
        }
    return ::testing::AssertionSuccess();
}

void expectLikeTheReference(const BoardCase& board, const std::function<void(Grids&)>& step)
{
    SCOPED_TRACE(board.name);
    const auto boardMax = static_cast<std::int16_t>(board.side - 1);
    Grids fast(boardMax);
    ReferenceGrids reference(boardMax);
    std::mt19937_64 rng(static_cast<std::uint64_t>(board.side));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int y = 0; y < board.side; ++y)
        for (int x = 0; x < board.side; ++x) {
            const Cell value = unit(rng) < board.other ? kOtherValues[rng() % std::size(kOtherValues)]
                                                       : static_cast<Cell>(rng() & 1);
            fast.setBoard(x, y, value);
            reference.setBoard(x, y, value);
        }
    for (int g = 1; g <= kGenerations; ++g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        step(fast);
        reference.computeNext();
        ASSERT_TRUE(sameCells(fast, reference, true));
        ASSERT_EQ(fast.hasChanged(), reference.hasChanged());
        ASSERT_EQ(fast.copyNext(), reference.copyNext());
        ASSERT_EQ(fast.hasLife(), reference.hasLife());
        ASSERT_TRUE(sameCells(fast, reference, false));
    }
}

class KernelPaths : public ::testing::Test {
protected:
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

TEST_F(KernelPaths, EveryInstructionSetAgreesWithTheReference)
{
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        ASSERT_STREQ(kernelInstructionSet(), hwy::TargetName(target));
        for (const BoardCase& board : kBoards)
            expectLikeTheReference(board, [](Grids& grids) { grids.computeNext(); });
    }
}

TEST_F(KernelPaths, BandsOnThreadsAgreeWithTheReference)
{
    // More threads than rows leaves some threads without a band.
    for (const int threads : {2, 3, 5}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        BandWorkers workers(threads);
        for (const BoardCase& board : kBoards)
            expectLikeTheReference(board, [&](Grids& grids) { grids.computeNext(workers); });
    }
}

// Many short generations in a row, each passing the barrier twice on every thread, give the same
// boards as one thread.
TEST_F(KernelPaths, ManyGenerationsOnThreadsStayLikeOneThread)
{
    const int side = 96;
    Grids alone(static_cast<std::int16_t>(side - 1));
    std::mt19937 rng(31);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            alone.setBoard(x, y, rng() % 3 == 0 ? 1 : rng() % 50 == 0 ? Cell(2 + rng() % 8) : 0);
    for (const int threads : {2, 4, 7}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        BandWorkers workers(threads);
        Grids one = alone;
        Grids shared = alone;
        for (int g = 0; g < 2000; ++g) {
            one.computeNext();
            shared.computeNext(workers);
            ASSERT_EQ(shared.hasChanged(), one.hasChanged()) << "generation " << g;
            ASSERT_EQ(shared.copyNext(), one.copyNext()) << "generation " << g;
        }
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(shared.board(x, y), one.board(x, y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace zellwerk
