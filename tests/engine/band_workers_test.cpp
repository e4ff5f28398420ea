// SPDX-License-Identifier: GPL-3.0-or-later
// The pool that shares a job out in pieces: every piece done once, over its own items, job after
// job, also when the system starts fewer threads than asked; and a thread held up in its piece does
// not hold up the pieces of its share.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "band_workers.h"

namespace zellwerk {
namespace {

struct ShareCase {
    const char* name;
    int threads;
    int count;
    int pieces;          // asked for
    int expectedPieces;  // after rounding up to a multiple of the threads and the cap
};

// clang-format off
constexpr ShareCase kShares[] = {
    {"oneThreadInOrder", 1, 10, 3, 3},
    {"onePiecePerThread", 4, 100, 4, 4},
    {"roundedUpToTheThreads", 3, 100, 7, 9},
    {"atMostTheCapPerThread", 2, 1000, 100, 2 * BandWorkers::kMostPiecesPerThread},
    {"fewerItemsThanPieces", 5, 3, 10, 10},
    {"noItems", 3, 0, 6, 6},
};
// clang-format on

// Shares count items in pieces job after job: each of expectedPieces pieces runs once, over the
// items after the piece before it, and together they cover every item.
void expectEveryPieceOnceInOrder(BandWorkers& workers, int count, int pieces, int expectedPieces,
                                 int jobs)
{
    for (int job = 0; job < jobs; ++job) {
        std::vector<std::atomic<int>> runs(std::size_t(expectedPieces) + 1);
        std::vector<std::pair<int, int>> ranges(runs.size());
        std::atomic<int> outOfRange{0};
        workers.share(count, pieces, [&](int piece, int begin, int end) {
            if (piece < 0 || piece >= expectedPieces) {
                ++outOfRange;
                return;
            }
            ++runs[std::size_t(piece)];
            ranges[std::size_t(piece)] = {begin, end};
        });
        ASSERT_EQ(outOfRange.load(), 0) << "job " << job;
        int next = 0;
        for (int piece = 0; piece < expectedPieces; ++piece) {
            ASSERT_EQ(runs[std::size_t(piece)].load(), 1) << "job " << job << ", piece " << piece;
            ASSERT_EQ(ranges[std::size_t(piece)].first, next)
                << "job " << job << ", piece " << piece;
            next = ranges[std::size_t(piece)].second;
            ASSERT_GE(next, ranges[std::size_t(piece)].first);
        }
        ASSERT_EQ(next, count) << "job " << job;
    }
}

TEST(BandWorkers, EveryPieceIsDoneOnceOverItsOwnItemsJobAfterJob)
{
    for (const ShareCase& c : kShares) {
        SCOPED_TRACE(c.name);
        BandWorkers workers(c.threads);
        expectEveryPieceOnceInOrder(workers, c.count, c.pieces, c.expectedPieces, 500);
    }
}

// The system refuses a thread after `started` have started: a limit on processes (EAGAIN) or no
// memory for it.
struct StartFailureCase {
    const char* name;
    int threads;
    int started;
    bool outOfMemory;
};

// clang-format off
constexpr StartFailureCase kStartFailures[] = {
    {"noneStarts", 4, 0, false},
    {"someStart", 6, 2, false},
    {"noMemoryForTheSecond", 5, 1, true},
};
// clang-format on

TEST(BandWorkers, ThreadsThatCannotStartLeaveThePoolToThoseThatDid)
{
    for (const StartFailureCase& c : kStartFailures) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        BandWorkers workers(c.threads, [&](std::function<void()> body) {
            if (calls++ == c.started) {
                if (c.outOfMemory)
                    throw std::bad_alloc();
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::jthread(std::move(body));
        });
        EXPECT_EQ(calls, c.started + 1) << "no thread is tried after the first refused";
        ASSERT_EQ(workers.threads(), c.started + 1);
        const int pieces = 2 * workers.threads();
        expectEveryPieceOnceInOrder(workers, 100, pieces, pieces, 200);
    }
}

// Piece 0 waits until every other piece is done. Its thread owns pieces 0 to 3, so the job ends
// only if other threads take pieces 1 to 3. A fault shows as the wait running out, not a hang.
TEST(BandWorkers, AHeldUpThreadsPiecesAreDoneByTheOthers)
{
    constexpr int kThreads = 3;
    constexpr int kPieces = kThreads * 4;
    BandWorkers workers(kThreads);
    for (int job = 0; job < 50; ++job) {
        std::mutex mutex;
        std::condition_variable othersDone;
        int done = 0;
        bool waitRanOut = false;
        workers.share(kPieces, kPieces, [&](int piece, int, int) {
            std::unique_lock lock(mutex);
            if (piece == 0) {
                waitRanOut = !othersDone.wait_for(lock, std::chrono::seconds(20),
                                                  [&] { return done == kPieces - 1; });
                return;
            }
            if (++done == kPieces - 1)
                othersDone.notify_all();
        });
        ASSERT_FALSE(waitRanOut) << "job " << job;
    }
}

}  // namespace
}  // namespace zellwerk
