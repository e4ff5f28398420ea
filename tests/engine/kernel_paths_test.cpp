// SPDX-License-Identifier: GPL-3.0-or-later
// The generation step on every instruction set this machine has and the build holds, and shared
// out among threads, against the reference on random boards: every cell and every result of every
// generation. The sides put the row's ends in one word, at a word's edge and across vector strips.
// The step in place, band by band, against computeNext and copyNext on the same boards. Each of
// these under a table of rules, on the torus and on the plane.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "band_workers.h"
#include "generation_kernel.h"
#include "grids.h"
#include "reference_grids.h"
#include "rule.h"

namespace zellwerk {
namespace {

struct BoardCase {
    const char* name;
    int side;
    double other;  // share of cells holding a value other than 0 and 1; the rest half live
};

// clang-format off
constexpr BoardCase kBoards[] = {
    {"oneCell", 1, 0.0},          {"threeCells", 3, 0.2},       {"partOfAWord", 63, 0.0},
    {"oneWord", 64, 0.05},        {"wordAndACell", 65, 0.0},    {"defaultBoard", 200, 0.02},
    {"fourWords", 256, 0.0},      {"pastTwoVectors", 513, 0.01}, {"manyStrips", 1000, 0.0},
};
// clang-format on
constexpr Cell kOtherValues[] = {2, 3, 4, 5, 6, 7, 8, 9, -1, -32768, 32767};
constexpr int kGenerations = 12;

::testing::AssertionResult sameCells(const Grids& fast, const ReferenceGrids& reference, bool next)
{
    for (int y = 0; y < fast.side(); ++y)
        for (int x = 0; x < fast.side(); ++x) {
            const Cell a = next ? fast.nextBoard(x, y) : fast.board(x, y);
            const Cell b = next ? reference.nextBoard(x, y) : reference.board(x, y);
            if (a != b)
                return ::testing::AssertionFailure()
                       << (next ? "nextBoard(" : "board(") << x << ", " << y << ") is " << a
                       << ", the reference has " << b;
        }
    return ::testing::AssertionSuccess();
}

// Every cell of the case's board, at random, the same for every call: set(x, y, value).
void fillRandomly(const BoardCase& board, const std::function<void(int, int, Cell)>& set)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(board.side));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int y = 0; y < board.side; ++y)
        for (int x = 0; x < board.side; ++x)
            set(x, y,
                unit(rng) < board.other ? kOtherValues[rng() % std::size(kOtherValues)]
                                        : static_cast<Cell>(rng() & 1));
}

void expectLikeTheReference(const BoardCase& board, const std::function<void(Grids&)>& step,
                            const Rule& rule = Rule{}, int generations = kGenerations)
{
    SCOPED_TRACE(board.name);
    const auto boardMax = static_cast<std::int16_t>(board.side - 1);
    Grids fast(boardMax);
    ReferenceGrids reference(boardMax);
    fast.setRule(rule);
    reference.setRule(rule);
    fillRandomly(board, [&](int x, int y, Cell value) {
        fast.setBoard(x, y, value);
        reference.setBoard(x, y, value);
    });
    for (int g = 1; g <= generations; ++g) {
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

// The boards' planes word for word (no other cells and an all-0 plane alike), the values of the
// other cells and the live count.
::testing::AssertionResult sameBoards(const Grids& stepped, const Grids& expected)
{
    if (stepped.countLive() != expected.countLive())
        return ::testing::AssertionFailure()
               << "live " << stepped.countLive() << ", expected " << expected.countLive();
    const std::vector<std::uint64_t> none(std::size_t(expected.words()), 0);
    for (int y = 0; y < expected.side(); ++y) {
        const std::uint64_t* steppedOthers =
            stepped.otherRow(y) ? stepped.otherRow(y) : none.data();
        const std::uint64_t* expectedOthers =
            expected.otherRow(y) ? expected.otherRow(y) : none.data();
        for (int w = 0; w < expected.words(); ++w) {
            if (stepped.liveRow(y)[w] != expected.liveRow(y)[w] ||
                steppedOthers[w] != expectedOthers[w])
                return ::testing::AssertionFailure() << "row " << y << " differs in word " << w;
            for (int bit = 0; bit < 64; ++bit)
                if ((expectedOthers[w] >> bit) & 1u) {
                    const int x = w * 64 + bit;
                    if (stepped.board(x, y) != expected.board(x, y))
                        return ::testing::AssertionFailure()
                               << "board(" << x << ", " << y << ") is " << stepped.board(x, y)
                               << ", expected " << expected.board(x, y);
                }
        }
    }
    return ::testing::AssertionSuccess();
}

constexpr int kInPlaceGenerations = 40;

// `stepInPlace` against computeNext + copyNext of a copy, generation by generation: on a board-only
// copy (no next generation's planes, as a replay), or on full grids whose generations are made in
// turn in place, by computeNext, and in place after their next generation's planes are given back.
void expectInPlaceLikeComputeNext(const BoardCase& board, bool boardOnly,
                                  const std::function<std::int32_t(Grids&)>& stepInPlace,
                                  const Rule& rule = Rule{}, int generations = kInPlaceGenerations)
{
    SCOPED_TRACE(std::string(board.name) +
                 (boardOnly ? ", board only" : ", in turn with computeNext"));
    Grids expected(static_cast<std::int16_t>(board.side - 1));
    expected.setRule(rule);
    fillRandomly(board, [&](int x, int y, Cell value) { expected.setBoard(x, y, value); });
    Grids stepped = boardOnly ? expected.boardOnly() : expected;
    stepped.setRule(rule);
    for (int g = 1; g <= generations; ++g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        expected.computeNext();
        const bool changed = expected.hasChanged();
        const std::int32_t live = expected.copyNext();
        if (!boardOnly && g % 3 == 1) {
            stepped.computeNext();
            ASSERT_EQ(stepped.hasChanged(), changed);
            ASSERT_EQ(stepped.copyNext(), live);
        } else {
            if (!boardOnly && g % 3 == 2)
                stepped.releaseNextPlanes();
            ASSERT_EQ(stepInPlace(stepped), live);
            ASSERT_FALSE(stepped.hasChanged());
        }
        ASSERT_EQ(stepped.hasLife(), expected.hasLife());
        ASSERT_TRUE(sameBoards(stepped, expected));
    }
}

// Rules whose functions of the sum differ in every way the kernel can get wrong: the presets,
// births at 0 (every dead cell far from life is born), and rules drawn at random.
std::vector<Rule> rulesToCompare()
{
    std::vector<Rule> rules;
    for (const char* text :
         {"B3/S23", "B36/S23", "B3678/S34678", "B2/S", "B3/S012345678", "B1357/S1357", "B368/S245",
          "B35678/S5678", "B0123478/S01234678", "B0/S8", "B0/S", "B012345678/S012345678"})
        rules.push_back(parseRule(text).rule);
    std::mt19937 rng(18);
    for (int i = 0; i < 4; ++i)
        rules.push_back(Rule{std::uint16_t(rng() & 511), std::uint16_t(rng() & 511)});
    std::vector<Rule> onBoth;
    for (Rule rule : rules)
        for (const Topology topology : {Topology::Torus, Topology::Plane}) {
            rule.topology = topology;
            onBoth.push_back(rule);
        }
    return onBoth;
}

// Boards for the table of rules: one cell, a row within a word, across words, and across vector
// strips (a first and a last one, and one between on vectors of four words), some cells holding
// other values.
// clang-format off
constexpr BoardCase kRuleBoards[] = {
    {"oneCell", 1, 0.0},  {"threeCells", 3, 0.2},   {"oneWord", 64, 0.05},
    {"wordAndACell", 65, 0.0}, {"pastTwoVectors", 520, 0.01},
};
// clang-format on
constexpr int kRuleGenerations = 5;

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

// One reference, and the fast engine on each instruction set in turn, generation by generation.
TEST_F(KernelPaths, EveryRuleOnEveryInstructionSetAgreesWithTheReference)
{
    const std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
    for (const Rule& rule : rulesToCompare()) {
        SCOPED_TRACE(ruleWithTopology(rule, 0));
        for (const BoardCase& board : kRuleBoards) {
            SCOPED_TRACE(board.name);
            const auto boardMax = static_cast<std::int16_t>(board.side - 1);
            ReferenceGrids reference(boardMax);
            reference.setRule(rule);
            std::vector<Grids> fast(targets.size(), Grids(boardMax));
            fillRandomly(board, [&](int x, int y, Cell value) {
                reference.setBoard(x, y, value);
                for (Grids& grids : fast)
                    grids.setBoard(x, y, value);
            });
            for (Grids& grids : fast)
                grids.setRule(rule);
            for (int g = 1; g <= kRuleGenerations; ++g) {
                SCOPED_TRACE("generation " + std::to_string(g));
                reference.computeNext();
                for (std::size_t t = 0; t < targets.size(); ++t) {
                    SCOPED_TRACE(hwy::TargetName(targets[t]));
                    hwy::SetSupportedTargetsForTest(targets[t]);
                    fast[t].computeNext();
                    ASSERT_TRUE(sameCells(fast[t], reference, true));
                    ASSERT_EQ(fast[t].hasChanged(), reference.hasChanged());
                }
                const std::int32_t live = reference.copyNext();
                for (Grids& grids : fast) {
                    ASSERT_EQ(grids.copyNext(), live);
                    ASSERT_EQ(grids.hasLife(), reference.hasLife());
                }
            }
        }
    }
}

TEST_F(KernelPaths, EveryRuleOnThreadsAndInPlaceIsLikeOneThread)
{
    BandWorkers workers(3);
    for (const Rule& rule : rulesToCompare()) {
        SCOPED_TRACE(ruleWithTopology(rule, 0));
        for (const BoardCase& board : kRuleBoards) {
            expectLikeTheReference(
                board, [&](Grids& grids) { grids.computeNext(workers); }, rule, kRuleGenerations);
            for (const bool boardOnly : {true, false}) {
                expectInPlaceLikeComputeNext(
                    board, boardOnly, [](Grids& grids) { return grids.stepInPlace(); }, rule,
                    kRuleGenerations);
                expectInPlaceLikeComputeNext(
                    board, boardOnly, [&](Grids& grids) { return grids.stepInPlace(workers); },
                    rule, kRuleGenerations);
            }
        }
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

TEST_F(KernelPaths, InPlaceOnEveryInstructionSetIsLikeComputeNext)
{
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        for (const BoardCase& board : kBoards)
            for (const bool boardOnly : {true, false})
                expectInPlaceLikeComputeNext(board, boardOnly,
                                             [](Grids& grids) { return grids.stepInPlace(); });
    }
}

// The pieces' first and last rows wait for every thread; more threads than rows leave some without.
TEST_F(KernelPaths, InPlaceBandsOnThreadsAreLikeComputeNext)
{
    for (const int threads : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        BandWorkers workers(threads);
        for (const BoardCase& board : kBoards)
            for (const bool boardOnly : {true, false})
                expectInPlaceLikeComputeNext(
                    board, boardOnly, [&](Grids& grids) { return grids.stepInPlace(workers); });
    }
}

// A pool whose helpers wait to start until released, so that until then the calling thread does
// every piece itself, one after another; helpers past `started` cannot start at all.
class HeldHelpers {
public:
    HeldHelpers(int threads, int started)
        : m_workers(threads, [this, started](std::function<void()> body) {
              if (m_tried++ == started)
                  throw std::system_error(
                      std::make_error_code(std::errc::resource_unavailable_try_again));
              return std::jthread([this, body = std::move(body)] {
                  m_released.wait(false);
                  body();
              });
          })
    {
    }
    ~HeldHelpers() { release(); }

    BandWorkers& workers() { return m_workers; }
    void release()
    {
        m_released = true;
        m_released.notify_all();
    }

private:
    int m_tried = 0;
    std::atomic<bool> m_released{false};
    BandWorkers m_workers;
};

struct InPlaceSharingCase {
    const char* name;
    int side;
    int threads;
    int started;  // helpers the system starts
};

// clang-format off
constexpr InPlaceSharingCase kInPlaceSharings[] = {
    {"aRowAPiece",                   5, 5, 4},
    {"twoPiecesEachOthersNeighbours", 2, 2, 1},
    {"twoRowsAPiece",                8, 4, 3},
    {"piecesOfUnequalRows",          7, 3, 2},
    {"fewerRowsThanThreads",         5, 6, 5},
    {"threadsThatFailedToStart",     9, 6, 2},
    {"manyBandsAPiece",            777, 3, 2},
};
// clang-format on

// A piece's first and last rows are written back only once both its neighbours, which read them,
// are done: the calling thread alone doing the pieces one after another for the first generations
// finds a row written back too early, and so do the threads together after that.
TEST_F(KernelPaths, InPlaceSharingsOfTheRowsAreLikeComputeNext)
{
    constexpr int kHeldGenerations = 3;
    for (const InPlaceSharingCase& c : kInPlaceSharings)
        for (const bool boardOnly : {true, false}) {
            SCOPED_TRACE(c.name);
            HeldHelpers helpers(c.threads, c.started);
            ASSERT_EQ(helpers.workers().threads(), std::min(c.threads, c.started + 1));
            int steps = 0;
            expectInPlaceLikeComputeNext({c.name, c.side, 0.1}, boardOnly, [&](Grids& grids) {
                if (++steps > kHeldGenerations)
                    helpers.release();
                return grids.stepInPlace(helpers.workers());
            });
        }
}

// A board whose planes are blocks mapped on their own, in pieces of many bands on each thread.
TEST_F(KernelPaths, InPlaceOnABigBoardIsLikeComputeNext)
{
    const int side = 4096;
    Grids expected(static_cast<std::int16_t>(side - 1));
    std::mt19937_64 rng(4096);
    std::vector<std::uint64_t> row(std::size_t(expected.words()));
    for (int y = 0; y < side; ++y) {
        for (std::uint64_t& word : row)
            word = rng();
        expected.setLiveRow(y, row.data());
    }
    for (int i = 0; i < 5000; ++i)
        expected.setBoard(int(rng() % side), int(rng() % side), Cell(2 + rng() % 8));
    BandWorkers workers(3);
    Grids stepped = expected.boardOnly();
    for (int g = 1; g <= 3; ++g) {
        expected.computeNext(workers);
        const std::int32_t live = expected.copyNext();
        ASSERT_EQ(stepped.stepInPlace(workers), live) << "generation " << g;
        ASSERT_TRUE(sameBoards(stepped, expected)) << "generation " << g;
    }
}

// A value other than 1 that dies out gives its planes back in place; one written later, and its
// step by computeNext, are as on grids that never gave them back.
TEST_F(KernelPaths, OtherValuesGoneInPlaceComeBackWithAnEdit)
{
    ReferenceGrids reference(63);
    Grids grids(63);
    const auto set = [&](int x, int y, Cell value) {
        grids.setBoard(x, y, value);
        reference.setBoard(x, y, value);
    };
    set(10, 10, 5);  // alone: gone in one generation
    for (const int x : {30, 31, 32})
        set(x, 30, 1);
    grids.computeNext();
    grids.copyNext();
    grids.releaseNextPlanes();
    reference.computeNext();
    reference.copyNext();
    EXPECT_EQ(grids.board(10, 10), 0);
    ASSERT_EQ(grids.stepInPlace(), 3);
    EXPECT_EQ(grids.otherRow(10), nullptr);
    reference.computeNext();
    reference.copyNext();
    set(40, 40, 7);  // kept one generation by its two live neighbours
    set(41, 40, 1);
    set(40, 41, 1);
    EXPECT_TRUE(grids.hasChanged());
    for (int g = 0; g < 3; ++g) {
        grids.computeNext();
        reference.computeNext();
        ASSERT_TRUE(sameCells(grids, reference, true)) << "generation " << g;
        ASSERT_EQ(grids.hasChanged(), reference.hasChanged());
        ASSERT_EQ(grids.copyNext(), reference.copyNext());
    }
}

}  // namespace
}  // namespace zellwerk
