// SPDX-License-Identifier: GPL-3.0-or-later
// The .life reader's fuzz corpus, and inputs that cross the reader's read boundaries, through the
// same check as the fuzz target: every crash or broken promise found once stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "life_check.h"
#include "reliability_support.h"

namespace zellwerk {
namespace {

using test::corpusCaseName;
using test::corpusFiles;
using test::PrintTo;
using test::readFile;

class LifeReaderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(LifeReaderCorpus, KeepsEveryPromise)
{
    const auto bytes = readFile(QString::fromStdString(GetParam()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fuzzchecks::checkLifeReader(bytes->toStdString()), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, LifeReaderCorpus, ::testing::ValuesIn(corpusFiles("life_reader")),
                         [](const auto& info) { return corpusCaseName(info.param); });

// The reader takes the file in pieces of 64 KiB; these put a line end, a number and a multi-byte
// character across the first boundary.
constexpr std::size_t kReadPiece = 64 * 1024;

struct BoundaryCase {
    const char* name;
    std::string bytes;
};

std::string rows(int side, const std::string& row)
{
    std::string text;
    for (int y = 0; y < side; ++y)
        text += (y ? "\r\n" : "") + row;
    return text;
}

// clang-format off
const BoundaryCase kBoundaryCases[] = {
    {"cr_lf_split", std::string(kReadPiece - 1, 'h') + "\r\n3\r\n" + rows(3, "101")},
    {"side_number_split", std::string(kReadPiece - 3, 'h') + "\r\n 12.5000\r\n" + rows(12, "1x1x1x1x1x1x")},
    {"character_split", std::string(kReadPiece - 8, 'h') + "\r\n4\r\n" + "1\xE3\x81\x82" "1\r\n" + rows(3, "9999")},
    {"long_rows", "Zellwerk Ver.0.26\r\n100\r\n" + rows(100, std::string(70000, '1') + "\r")},
};
// clang-format on

class LifeReaderBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(LifeReaderBoundaries, KeepsEveryPromise)
{
    EXPECT_EQ(fuzzchecks::checkLifeReader(GetParam().bytes), "");
}

INSTANTIATE_TEST_SUITE_P(Pieces, LifeReaderBoundaries, ::testing::ValuesIn(kBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zellwerk
