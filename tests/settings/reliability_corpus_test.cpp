// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz corpus of the Config.ini mapping through the same check as the fuzz target: every crash
// or broken promise found once stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "reliability_support.h"
#include "settings_check.h"

namespace zellwerk {
namespace {

using test::corpusCaseName;
using test::corpusFiles;
using test::readFile;

class SettingsCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(SettingsCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkSettingsLoad(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, SettingsCorpus, ::testing::ValuesIn(corpusFiles("settings_load")),
                         [](const auto& info) { return corpusCaseName(info.param); });

}  // namespace
}  // namespace zellwerk
