// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz corpora of the RLE and plaintext readers through the same checks as the fuzz targets:
// every crash or broken promise found once stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "community_check.h"
#include "reliability_support.h"

namespace zellwerk {
namespace {

using test::corpusCaseName;
using test::corpusFiles;
using test::readFile;

class RleReaderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(RleReaderCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkRleReader(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RleReaderCorpus, ::testing::ValuesIn(corpusFiles("rle_reader")),
                         [](const auto& info) { return corpusCaseName(info.param); });

class PlaintextReaderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(PlaintextReaderCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkPlaintextReader(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaintextReaderCorpus,
                         ::testing::ValuesIn(corpusFiles("plaintext_reader")),
                         [](const auto& info) { return corpusCaseName(info.param); });

}  // namespace
}  // namespace zellwerk
