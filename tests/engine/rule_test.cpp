// SPDX-License-Identifier: GPL-3.0-or-later
// The rule's text: every accepted spelling read to the same counts and topology, the canonical
// text, and each fault named with the piece of text it lies in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "rule.h"

namespace zellwerk {
namespace {

using test::PrintTo;

// One spelling that must be accepted, with everything expected from reading it. Several rows share
// the same expected values because different spellings have to end in one and the same rule.
struct ReadCase {
    const char* name;
    const char* text;
    // Births and survivals each stand in ascending order with repeats dropped, so "B63/S3223" is
    // expected as "B36/S23".
    const char* counts;  // ruleCounts of what was read
    Topology topology;
    // 0 when the text names no size, as in "B36/S23:p"; otherwise the one side of the square
    // board, so ":T60,60" and ":t60" both give 60.
    int side;
};

// clang-format off
const std::vector<ReadCase> kReadCases = {
    {"Conway, B/S",                       "B3/S23",          "B3/S23",     Topology::Torus, 0},
    {"letters in any case, blanks",       " b3 / s23 ",      "B3/S23",     Topology::Torus, 0},
    {"S/B order",                         "S23/B3",          "B3/S23",     Topology::Torus, 0},
    {"survivals-first digits",            "23/3",            "B3/S23",     Topology::Torus, 0},
    {"without the slash",                 "B36S23",          "B36/S23",    Topology::Torus, 0},
    {"counts out of order, repeated",     "B63/S3223",       "B36/S23",    Topology::Torus, 0},
    {"no survivals (Seeds)",              "B2/S",            "B2/S",       Topology::Torus, 0},
    {"no births, digits form",            "012345678/",      "B/S012345678", Topology::Torus, 0},
    {"B0",                                "B0123478/S01234678", "B0123478/S01234678", Topology::Torus, 0},
    {"torus, two sizes",                  "B3/S23:T60,60",   "B3/S23",     Topology::Torus, 60},
    {"torus, one size",                   "B3/S23:t60",      "B3/S23",     Topology::Torus, 60},
    {"plane",                             "B36/S23:P100,100", "B36/S23",   Topology::Plane, 100},
    {"plane, no size: the board's",       "B36/S23:p",       "B36/S23",    Topology::Plane, 0},
};
// clang-format on

class RuleRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RuleRead, GivesTheCountsTopologyAndSize)
{
    const ReadCase& c = GetParam();
    const ParsedRule parsed = parseRule(c.text);
    // Stops the case here on a fault, showing the piece complained about, since the comparisons
    // below only make sense for a rule that was read.
    ASSERT_TRUE(parsed.ok()) << parsed.piece;
    EXPECT_EQ(ruleCounts(parsed.rule), c.counts);
    EXPECT_EQ(parsed.rule.topology, c.topology);
    EXPECT_EQ(parsed.side, c.side);
}

INSTANTIATE_TEST_SUITE_P(Spellings, RuleRead, ::testing::ValuesIn(kReadCases));

// One text that must be refused. The piece is as narrow as the fault allows: the single digit for
// a bad count, the suffix from its colon on for a topology or size fault, and the whole text when
// it is malformed.
struct FaultCase {
    const char* name;
    const char* text;
    RuleFault fault;
    const char* piece;
};

// clang-format off
const std::vector<FaultCase> kFaultCases = {
    {"a count of 9",                "B9/S23",        RuleFault::BadCount,    "9"},
    {"a count of 9, digits form",   "239/3",         RuleFault::BadCount,    "9"},
    {"trailing letter",             "B3/S23x",       RuleFault::Malformed,   "B3/S23x"},
    {"empty",                       "",              RuleFault::Malformed,   ""},
    {"births twice",                "B3/B23",        RuleFault::Malformed,   "B3/B23"},
    {"digits without slash",        "233",           RuleFault::Malformed,   "233"},
    {"an unknown topology",         "B3/S23:Q5",     RuleFault::BadTopology, ":Q5"},
    {"an empty suffix",             "B3/S23:",       RuleFault::BadTopology, ":"},
    {"a size of 0",                 "B3/S23:T0,0",   RuleFault::BadSize,     ":T0,0"},
    {"a size that is not a number", "B3/S23:T6x",    RuleFault::BadSize,     ":T6x"},
    {"a size past int",             "B3/S23:P99999999999", RuleFault::BadSize, ":P99999999999"},
    {"a missing second size",       "B3/S23:P5,",    RuleFault::BadSize,     ":P5,"},
    {"not square",                  "B3/S23:P10,20", RuleFault::NotSquare,   ":P10,20"},
};
// clang-format on

class RuleFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RuleFaults, NameTheFaultAndItsPiece)
{
    const FaultCase& c = GetParam();
    const ParsedRule parsed = parseRule(c.text);
    EXPECT_FALSE(parsed.ok());
    // The kind is compared as well as the piece, because ":T0,0" and ":P10,20" are both whole
    // suffixes and only the fault tells a bad size from unequal sides.
    EXPECT_EQ(parsed.fault, c.fault);
    EXPECT_EQ(parsed.piece, c.piece);
}

INSTANTIATE_TEST_SUITE_P(Texts, RuleFaults, ::testing::ValuesIn(kFaultCases));

TEST(RuleText, CanonicalTextsReadBackToTheSameRule)
{
    Rule plane;
    // Bit n stands for a birth at n live neighbours, so bits 3 and 6 give B36. The survivals keep
    // their default, which is why S23 appears in the texts below.
    plane.births = (1u << 3) | (1u << 6);
    plane.topology = Topology::Plane;
    // The side is passed separately because it is not part of the rule, and it is written out
    // twice, width and height alike.
    EXPECT_EQ(ruleWithTopology(Rule{}, 60), "B3/S23:T60,60");
    EXPECT_EQ(ruleWithTopology(plane, 100), "B36/S23:P100,100");
    EXPECT_EQ(ruleSetting(Rule{}), "B3/S23");
    // The setting form carries no size, and it names the topology only for the plane; the torus is
    // left unsaid.
    EXPECT_EQ(ruleSetting(plane), "B36/S23:P");
    for (const std::string& text :
         {ruleWithTopology(plane, 100), ruleSetting(plane), ruleSetting(Rule{})}) {
        const ParsedRule parsed = parseRule(text);
        ASSERT_TRUE(parsed.ok()) << text;
        // Only "B3/S23" should give the default rule; the other two texts give the plane. The size
        // 100 in the first text lands in the parse result's side, so it does not disturb the
        // comparison of rules.
        EXPECT_EQ(parsed.rule, text == ruleSetting(Rule{}) ? Rule{} : plane) << text;
    }
}

// Each refused text differs from Conway's torus in one respect, first the topology and then the
// births, so a check that looked at only one of them would fail here.
TEST(RuleText, OnlyConwaysRuleOnTheTorusIsTheDefault)
{
    EXPECT_TRUE(parseRule("23/3").rule.isConwayTorus());
    EXPECT_FALSE(parseRule("B3/S23:P").rule.isConwayTorus());
    EXPECT_FALSE(parseRule("B36/S23").rule.isConwayTorus());
}

}  // namespace
}  // namespace zellwerk
