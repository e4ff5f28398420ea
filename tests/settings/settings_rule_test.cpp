// SPDX-License-Identifier: GPL-3.0-or-later
// The Rule key of Config.ini: written only for a rule other than Conway's on the torus, so a file of
// defaults stays the seven keys byte for byte; read back as it was written; a value that names no
// rule is not read and its line stays as the user wrote it.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "case_names.h"
#include "qt_printers.h"
#include "recording_sink.h"
#include "settings.h"
#include "temp_files.h"

namespace zellwerk {

// Rules in failure messages as their setting text.
inline void PrintTo(const Rule& r, std::ostream* out) { *out << ruleSetting(r); }

namespace {

using test::PrintTo;

const QByteArray kDefaultFile =
    "Size=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=0\r\nWait=500";
const Rule kHighLife{(1u << 3) | (1u << 6), (1u << 2) | (1u << 3), Topology::Torus};

class RuleKey : public ::testing::Test {
protected:
    QString path() const { return m_folder.path("Config.ini"); }
    void save(const Rule& rule)
    {
        AppState state;
        state.grids.setRule(rule);
        saveSettings(state, path());
    }
    AppState loaded(const QByteArray& file)
    {
        m_folder.write("Config.ini", file);
        AppState state;
        loadSettings(state, path());
        return state;
    }
    // The file after a start and a close that left the rule as `rule`.
    QByteArray savedAfterLoading(const QByteArray& file, const std::optional<Rule>& rule = {})
    {
        AppState state = loaded(file);
        if (rule)
            state.grids.setRule(*rule);
        saveSettings(state, path());
        return m_folder.read("Config.ini").value_or("(no file)");
    }

    test::TempFolder m_folder;
    test::RecordingSink m_sink;
};

TEST_F(RuleKey, ConwaysTorusIsNotWritten)
{
    save(Rule{});
    EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile);
    EXPECT_EQ(savedAfterLoading(kDefaultFile), kDefaultFile);
    EXPECT_TRUE(m_sink.messages.empty());
}

struct WrittenCase {
    const char* name;
    Rule rule;
    const char* line;
};

// clang-format off
const std::vector<WrittenCase> kWrittenCases = {
    {"HighLife",            kHighLife,                                               "Rule=B36/S23"},
    {"Conway's, the plane", Rule{1u << 3, (1u << 2) | (1u << 3), Topology::Plane},   "Rule=B3/S23:P"},
    {"no survivals",        Rule{1u << 2, 0, Topology::Torus},                       "Rule=B2/S"},
    {"B0, the plane",       Rule{0x1ff, 0x1fe, Topology::Plane},                     "Rule=B012345678/S12345678:P"},
};
// clang-format on

// Appended after the seven, and read back as the same rule.
TEST_F(RuleKey, AnotherRuleIsWrittenAndReadBack)
{
    for (const WrittenCase& c : kWrittenCases) {
        save(c.rule);
        EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile + "\r\n" + c.line) << c.name;
        AppState state;
        loadSettings(state, path());
        EXPECT_EQ(state.grids.rule(), c.rule) << c.name;
        m_folder.write("Config.ini", "");
    }
    EXPECT_TRUE(m_sink.messages.empty());
}

TEST_F(RuleKey, ReadInAnySpellingTheRuleTakes)
{
    EXPECT_EQ(loaded(" Rule = b36/s23 ").grids.rule(), kHighLife);
    EXPECT_EQ(loaded("Rule=23/36").grids.rule(), kHighLife);
    EXPECT_EQ(loaded("Rule=S23/B36:p").grids.rule().topology, Topology::Plane);
    EXPECT_EQ(loaded(kDefaultFile).grids.rule(), Rule{});
}

// In place, as the other keys; back to Conway's torus the line goes and every other stays.
TEST_F(RuleKey, RewrittenInPlaceAndRemovedForConwaysTorus)
{
    const QByteArray file = "# mine\r\nRule=B3/S23:P\r\nWait=100\r\nOther=x";
    EXPECT_EQ(savedAfterLoading(file, kHighLife),
              "# mine\r\nRule=B36/S23\r\nWait=100\r\nOther=x\r\nSize=60\r\nAreaSize=8\r\nAreaR=0"
              "\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=1");
    EXPECT_EQ(savedAfterLoading(file, Rule{}),
              "# mine\r\nWait=100\r\nOther=x\r\nSize=60\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192"
              "\r\nAreaB=0\r\nAutoChangeSize=1");
}

struct BadCase {
    const char* name;
    const char* line;
};

// clang-format off
const std::vector<BadCase> kBadCases = {
    {"a count past 8",         "Rule=B9/S23"},
    {"no rule",                "Rule=Conway"},
    {"empty",                  "Rule="},
    {"another topology",       "Rule=B36/S23:Q"},
    {"a board's size",         "Rule=B36/S23:T60,60"},
    {"not valid UTF-8",        "Rule=B3\x90\xDD/S23"},
};
// clang-format on

// Not read (the rule stays Conway's torus, no message), and written back byte for byte while the
// rule stays so; a rule chosen afterwards takes the line's place.
TEST_F(RuleKey, AValueThatNamesNoRuleIsIgnoredAndItsLineKept)
{
    for (const BadCase& c : kBadCases) {
        const QByteArray file =
            "Size=60\r\n" + QByteArray(c.line) +
            "\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0\r\nAutoChangeSize=0"
            "\r\nWait=500";
        EXPECT_EQ(loaded(file).grids.rule(), Rule{}) << c.name;
        EXPECT_EQ(savedAfterLoading(file), file) << c.name;
        EXPECT_EQ(savedAfterLoading(file, kHighLife),
                  "Size=60\r\nRule=B36/S23\r\nAreaSize=8\r\nAreaR=0\r\nAreaG=192\r\nAreaB=0"
                  "\r\nAutoChangeSize=0\r\nWait=500")
            << c.name;
    }
    EXPECT_TRUE(m_sink.messages.empty());
}

TEST_F(RuleKey, AfterStopOnRepeat)
{
    AppState state;
    state.grids.setRule(kHighLife);
    state.stopOnRepeat = true;
    saveSettings(state, path());
    EXPECT_EQ(m_folder.read("Config.ini"), kDefaultFile + "\r\nStopOnRepeat=1\r\nRule=B36/S23");
}

}  // namespace
}  // namespace zellwerk
