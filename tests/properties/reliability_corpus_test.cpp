// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz corpus of Properties (load, set a key, store into a copy, load the copy) through the same
// check as the fuzz target: every crash or broken promise found once stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "properties_check.h"
#include "reliability_support.h"

namespace zellwerk {
namespace {

using test::corpusCaseName;
using test::corpusFiles;
using test::readFile;

class PropertiesCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(PropertiesCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkPropertiesStore(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PropertiesCorpus,
                         ::testing::ValuesIn(corpusFiles("properties_store")),
                         [](const auto& info) { return corpusCaseName(info.param); });

}  // namespace
}  // namespace zellwerk
