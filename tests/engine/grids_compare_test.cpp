// SPDX-License-Identifier: GPL-3.0-or-later
// The fast engine against the reference over many random boards and generations, with edits,
// resizes and clears in between: every result and every cell must agree at every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "grids.h"
#include "reference_grids.h"

namespace zellwerk {
namespace {

// How a random board is filled: the share of live cells among the plain ones, and the share of
// cells that hold some other value (2 to 9, negatives, the extremes).
struct Mix {
    // Applies only to cells not already given another value: with {0.8, 0.3}, 30% are other
    // values, 56% are live and 14% are dead.
    double live;
    double other;
};

constexpr Mix kMixes[] = {{0.5, 0.02}, {0.3, 0.0}, {0.12, 0.1}, {0.8, 0.3}};
constexpr Cell kOtherValues[] = {2, 3, 4, 5, 6, 7, 8, 9, -1, -2, -9, -32768, 32767};

// Source of random cells and positions for one board. All of it comes from one generator, so each
// call moves the sequence on for the calls after it.
class RandomBoards {
public:
    RandomBoards(std::uint64_t seed, Mix mix) : m_rng(seed), m_mix(mix) {}

    Cell cell()
    {
        // The first draw decides whether the cell holds another value; only a plain cell takes a
        // second one to choose between 1 and 0.
        const double u = m_unit(m_rng);
        if (u < m_mix.other)
            return kOtherValues[m_rng() % std::size(kOtherValues)];
        return m_unit(m_rng) < m_mix.live ? Cell{1} : Cell{0};
    }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 m_rng;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
    Mix m_mix;
};

// Holds the two engines side by side. Changes go through set, fill and resize so that both get the
// same ones; a change made to one alone would show up as a false disagreement.
struct Pair {
    Grids fast;
    ReferenceGrids reference;

    void set(int x, int y, Cell value)
    {
        fast.setBoard(x, y, value);
        reference.setBoard(x, y, value);
    }
    // Writes every cell, zeros included, so nothing of an earlier board remains.
    void fill(RandomBoards& random)
    {
        for (int y = 0; y < fast.side(); ++y)
            for (int x = 0; x < fast.side(); ++x)
                set(x, y, random.cell());
    }
    // Takes a side of at least 1, while the engines take the highest index: a side of 64 is passed
    // on as 63.
    void resize(int side)
    {
        fast.resizeBoard(static_cast<std::int16_t>(side - 1));
        reference.resizeBoard(static_cast<std::int16_t>(side - 1));
    }
};

::testing::AssertionResult sameCells(const Pair& p, bool next)
{
    // The sides must match first, because the loops below read both boards up to the fast one's
    // side.
    if (p.fast.side() != p.reference.side())
        return ::testing::AssertionFailure()
               << "side " << p.fast.side() << " vs " << p.reference.side();
    for (int y = 0; y < p.fast.side(); ++y) {
        for (int x = 0; x < p.fast.side(); ++x) {
            const Cell fast = next ? p.fast.nextBoard(x, y) : p.fast.board(x, y);
            const Cell reference = next ? p.reference.nextBoard(x, y) : p.reference.board(x, y);
            if (fast != reference)
                return ::testing::AssertionFailure()
                       << (next ? "nextBoard" : "board") << "(" << x << ", " << y << ") is " << fast
                       << ", the reference has " << reference;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameCounts(const Pair& p)
{
    if (p.fast.hasLife() != p.reference.hasLife())
        return ::testing::AssertionFailure() << "hasLife is " << p.fast.hasLife();
    if (p.fast.countLive() != p.reference.countLive())
        return ::testing::AssertionFailure() << "countLive is " << p.fast.countLive()
                                             << ", the reference has " << p.reference.countLive();
    return ::testing::AssertionSuccess();
}

// The next generation is compared before copyNext makes it the board, so a wrong computation is
// told apart from a wrong copy. An ASSERT here leaves only this function; the caller has to check
// for a fatal failure itself.
void expectOneGenerationAlike(Pair& p)
{
    p.fast.computeNext();
    p.reference.computeNext();
    ASSERT_TRUE(sameCells(p, true));
    ASSERT_EQ(p.fast.hasChanged(), p.reference.hasChanged());
    ASSERT_EQ(p.fast.copyNext(), p.reference.copyNext());
    ASSERT_TRUE(sameCounts(p));
    ASSERT_TRUE(sameCells(p, false));
}

class GridsCompare : public ::testing::TestWithParam<int> {};

// Plays each random board for 60 generations in both engines and disturbs it on the way. The sides
// include 63, 64 and 65, just around the 64 cells that one word of a row holds.
TEST_P(GridsCompare, AgreesWithTheReference)
{
    const int side = GetParam();
    // Small boards have few states, so they get more boards and the large ones fewer.
    const int boards = side <= 5 ? 40 : side <= 65 ? 12 : 6;
    constexpr int kGenerations = 60;
    for (int b = 0; b < boards; ++b) {
        const Mix mix = kMixes[b % std::size(kMixes)];
        // There are at most 40 boards to a side, so steps of 1000 keep the seeds of different
        // sides apart: side 2 uses 2000 to 2039, side 3 starts at 3000.
        RandomBoards random(static_cast<std::uint64_t>(side) * 1000 + b, mix);
        Pair p{Grids(static_cast<std::int16_t>(side - 1)),
               ReferenceGrids(static_cast<std::int16_t>(side - 1))};
        p.fill(random);
        ASSERT_TRUE(sameCounts(p));
        ASSERT_TRUE(sameCells(p, false));
        for (int g = 1; g <= kGenerations; ++g) {
            SCOPED_TRACE("side " + std::to_string(side) + ", board " + std::to_string(b) +
                         ", generation " + std::to_string(g));
            if (g % 7 == 3) {  // edits between generations, as the mouse and the commands make
                // Edits grow with the area: one for side 1, 80 for side 63, 801 for side 200.
                const int edits = 1 + p.fast.side() * p.fast.side() / 50;
                for (int e = 0; e < edits; ++e)
                    p.set(random.below(p.fast.side()), random.below(p.fast.side()), random.cell());
            }
            // The new side runs from 1 to twice the old side plus one, capped at 400, so boards
            // both shrink and grow. For side 1 it is 1 to 3.
            if (g == 25)
                p.resize(1 + random.below(std::min(2 * side + 1, 400)));
            if (g == 40)
                p.resize(side);
            // The next generation is compared as well, before any computeNext at the new size:
            // what a resize leaves there must also agree.
            if (g == 25 || g == 40) {
                ASSERT_TRUE(sameCounts(p));
                ASSERT_TRUE(sameCells(p, false));
                ASSERT_TRUE(sameCells(p, true));
            }
            // The empty board is checked by its counts, then filled again so that the last
            // generations have something to play.
            if (g == 50) {
                p.fast.clearBoard();
                p.reference.clearBoard();
                ASSERT_TRUE(sameCounts(p));
                p.fill(random);
            }
            expectOneGenerationAlike(p);
            // Stops at the first disagreement; later generations would only repeat it.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sides, GridsCompare, ::testing::Values(1, 2, 3, 5, 63, 64, 65, 127, 200),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "side" + std::to_string(info.param);
                         });
// clang-format on

}  // namespace
}  // namespace zellwerk
