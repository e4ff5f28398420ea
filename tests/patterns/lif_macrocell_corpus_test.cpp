// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz corpora of the Life 1.05/1.06 and macrocell readers through the same checks as the fuzz
// targets: every crash or broken promise found once stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "community_check.h"
#include "reliability_support.h"

namespace zellwerk {
namespace {

using test::corpusCaseName;
using test::corpusFiles;
using test::readFile;

class LifReaderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(LifReaderCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkLifReader(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, LifReaderCorpus, ::testing::ValuesIn(corpusFiles("lif_reader")),
                         [](const auto& info) { return corpusCaseName(info.param); });

class MacrocellReaderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(MacrocellReaderCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkMacrocellReader(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, MacrocellReaderCorpus,
                         ::testing::ValuesIn(corpusFiles("macrocell_reader")),
                         [](const auto& info) { return corpusCaseName(info.param); });

}  // namespace
}  // namespace zellwerk
