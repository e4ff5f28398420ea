// SPDX-License-Identifier: GPL-3.0-or-later
// PopulationHistory: the counts of a run, bounded for long runs, with exact extremes.
#include <gtest/gtest.h>

#include "population_history.h"

namespace zellwerk {
namespace {

// The count given to begin belongs to the starting generation and each add moves one generation
// on, so one begin and five adds give six points, the last at generation 5.
TEST(PopulationHistory, KeepsEveryGenerationOfAShortRun)
{
    PopulationHistory history;
    EXPECT_TRUE(history.empty());
    history.begin(0, 3);
    for (std::int32_t count : {4, 4, 9, 1, 4})
        history.add(count);
    const std::vector<PopulationPoint> expected = {{0, 3}, {1, 4}, {2, 4}, {3, 9}, {4, 1}, {5, 4}};
    EXPECT_EQ(history.points(), expected);
    EXPECT_EQ(history.highest(), (PopulationPoint{3, 9}));
    EXPECT_EQ(history.lowest(), (PopulationPoint{4, 1}));
    EXPECT_EQ(history.latest(), (PopulationPoint{5, 4}));
}

TEST(PopulationHistory, ANewRunForgetsTheLastOne)
{
    PopulationHistory history;
    history.begin(0, 100);
    history.add(1);
    const std::uint64_t revision = history.revision();
    history.begin(57, 8);  // single generations from a counter of 57
    history.add(9);
    EXPECT_GT(history.revision(), revision);
    EXPECT_EQ(history.points(), (std::vector<PopulationPoint>{{57, 8}, {58, 9}}));
    // The earlier run's extremes, 100 and 1, lie outside 8 and 9, so either of them surviving
    // begin would show here as a wrong highest or lowest.
    EXPECT_EQ(history.highest(), (PopulationPoint{58, 9}));
    EXPECT_EQ(history.lowest(), (PopulationPoint{57, 8}));
}

TEST(PopulationHistory, TheFirstGenerationOfATieIsMarked)
{
    PopulationHistory history;
    history.begin(0, 5);
    for (std::int32_t count : {7, 2, 7, 2})
        history.add(count);
    // From generation 0 the counts are 5, 7, 2, 7, 2: the 7 comes at generations 1 and 3, the 2 at
    // 2 and 4, and an equal count must not move a mark.
    EXPECT_EQ(history.highest(), (PopulationPoint{1, 7}));
    EXPECT_EQ(history.lowest(), (PopulationPoint{2, 2}));
}

TEST(PopulationHistory, LongRunStaysBoundedEvenlySpacedWithExactExtremes)
{
    PopulationHistory history;
    constexpr std::int64_t kGenerations = 1'000'003;
    history.begin(0, 500);
    // Ordinary counts stay within 500 to 506, so the spike and the dip are the only possible
    // extremes.
    for (std::int64_t g = 1; g <= kGenerations; ++g)
        // One spike and one dip at generations the thinning drops.
        history.add(g == 777'777 ? 100'000 : g == 333'333 ? 0 : 500 + std::int32_t(g % 7));
    const std::vector<PopulationPoint> points = history.points();
    EXPECT_LE(points.size(), PopulationHistory::kMaxPoints + 1);
    EXPECT_GE(points.size(), PopulationHistory::kMaxPoints / 2);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front().generation, 0);
    EXPECT_EQ(points.back(), (PopulationPoint{kGenerations, 500 + std::int32_t(kGenerations % 7)}));
    const std::int64_t stride = points[1].generation - points[0].generation;
    // Stops short of the last gap: the latest point must sit at kGenerations exactly, which need
    // not be a whole stride after the point before it.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_EQ(points[i].generation - points[i - 1].generation, stride) << "at " << i;
    EXPECT_EQ(history.highest(), (PopulationPoint{777'777, 100'000}));
    EXPECT_EQ(history.lowest(), (PopulationPoint{333'333, 0}));
}

}  // namespace
}  // namespace zellwerk
