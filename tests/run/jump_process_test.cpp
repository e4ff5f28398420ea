// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run --generations far beyond what stepping could make: the board reached once it
// repeats, checked against boards stepped to a generation of the same place in the period, and
// the counts it takes and refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_bytes.h"
#include "run_files.h"
#include "run_process.h"
#include "temp_dir.h"

namespace zellwerk {
namespace {

using test::Cells;
using test::fixture;
using test::kProgram;
using test::lifeFile;
using test::ProcessResult;
using test::readBytes;
using test::runProcess;

constexpr std::int64_t kFar = 1'000'000'000'000;

ProcessResult run(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kProgram);
    ProcessResult result = runProcess(arguments);
    EXPECT_FALSE(result.timedOut) << "zellwerk-run did not end";
    EXPECT_EQ(result.signal, 0) << "zellwerk-run ended by a signal";
    return result;
}

std::string summary(std::int64_t generations, int live)
{
    return "世代 " + std::to_string(generations) + "、生存セル " + std::to_string(live) +
           "、停止理由: 指定の世代数に達しました\n";
}

class JumpRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_temp.path().empty()); }
    std::string path(const std::string& name) const { return (m_temp.path() / name).string(); }

    test::TempDir m_temp;
};

// The glider of glider.life moves by (1, 1) every 4 generations around the 60-cell torus: after
// 10^12 generations by 250,000,000,000 mod 60 = 40 cells each way.
TEST_F(JumpRunTest, AGliderMovesByItsShiftTimesThePeriods)
{
    const Cells start = {{58, 57}, {59, 58}, {57, 59}, {58, 59}, {59, 59}};
    for (const std::int64_t extra : {0, 1, 2, 3}) {
        SCOPED_TRACE(extra);
        const ProcessResult far = run({"--generations", std::to_string(kFar + extra),
                                       fixture("glider.life"), path("far.life")});
        ASSERT_EQ(far.exitCode, 0) << far.err;
        EXPECT_EQ(far.err, summary(kFar + extra, 5));
        // The same place in the period, stepped: generation 160 + extra has moved by 40 cells.
        const ProcessResult near = run({"--generations", std::to_string(160 + extra),
                                        fixture("glider.life"), path("near.life")});
        ASSERT_EQ(near.exitCode, 0) << near.err;
        EXPECT_EQ(readBytes(path("far.life")), readBytes(path("near.life")));
        if (extra == 0) {
            Cells moved;
            for (const auto& [x, y] : start)
                moved.insert({(x + 40) % 60, (y + 40) % 60});
            EXPECT_EQ(readBytes(path("far.life")), lifeFile(60, moved));
        }
    }
}

// A random half-live 200-cell soup repeats from generation 3557 with period 2: generation 10^12
// is the board of 3558, and 10^12 + 1 that of 3557.
TEST_F(JumpRunTest, ASoupReachesTheBoardOfItsPlaceInThePeriod)
{
    const ProcessResult cycle =
        run({"--until-cycle", "--json", fixture("soup-200.rle"), path("cycle.rle")});
    ASSERT_EQ(cycle.exitCode, 0) << cycle.err;
    ASSERT_NE(cycle.out.find("\"since\":3557,\"period\":2,\"dx\":0,\"dy\":0"), std::string::npos)
        << cycle.out;
    struct Case {
        std::int64_t far, near;
    };
    for (const Case c : {Case{kFar, 3558}, Case{kFar + 1, 3557}, Case{3600, 3558}}) {
        SCOPED_TRACE(c.far);
        const ProcessResult far =
            run({"--generations", std::to_string(c.far), fixture("soup-200.rle"), path("far.rle")});
        ASSERT_EQ(far.exitCode, 0) << far.err;
        const ProcessResult near = run(
            {"--generations", std::to_string(c.near), fixture("soup-200.rle"), path("near.rle")});
        ASSERT_EQ(near.exitCode, 0) << near.err;
        EXPECT_EQ(readBytes(path("far.rle")), readBytes(path("near.rle")));
        EXPECT_EQ(far.err.substr(far.err.find("、")), near.err.substr(near.err.find("、")));
    }
}

// --until-stop still ends where the run ends by itself, however far the bound.
TEST_F(JumpRunTest, UntilStopEndsAtTheRunsEndWithAFarBound)
{
    const ProcessResult result = run({"--until-stop", "--generations", "1000000000000000000",
                                      fixture("dying.life"), path("out.life")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "世代 2、生存セル 0、停止理由: 生きたセルがなくなりました\n");
    const ProcessResult blinker = run({"--until-stop", "--generations", "1000000000000000001",
                                       fixture("blinker.life"), path("blinker.life")});
    ASSERT_EQ(blinker.exitCode, 0) << blinker.err;
    EXPECT_EQ(blinker.err, summary(1'000'000'000'000'000'001, 3));
    EXPECT_EQ(readBytes(path("blinker.life")), lifeFile(5, {{2, 1}, {2, 2}, {2, 3}}));
}

// Counts up to the largest 64-bit number are taken; one past it, or more digits, is refused.
TEST_F(JumpRunTest, CountsUpToTheLargest64BitNumber)
{
    struct Case {
        const char* count;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        {"1000000000000000000", true},
        {"9223372036854775807", true},
        {"9223372036854775808", false},
        {"99999999999999999999999", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const ProcessResult result =
            run({"--generations", c.count, fixture("blinker.life"), path("out.life")});
        if (c.taken) {
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.err, std::string("世代 ") + c.count +
                                      "、生存セル 3、停止理由: 指定の世代数に達しました\n");
        } else {
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.err, std::string("zellwerk-run: 世代数「") + c.count +
                                      "」が正しくありません。0 以上の整数を指定してください。\n"
                                      "詳しくは zellwerk-run --help\n");
        }
    }
}

}  // namespace
}  // namespace zellwerk
