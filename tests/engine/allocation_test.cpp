// SPDX-License-Identifier: GPL-3.0-or-later
// A run's generations allocate nothing once the first has made the next generation's planes, on
// one thread and on several: every allocation of the process is counted.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "band_workers.h"
#include "grids.h"

// The replacements below pair malloc with free; the compiler, seeing both inline, takes them for
// a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zellwerk {
namespace {

class GenerationsAllocate : public ::testing::TestWithParam<int> {};

TEST_P(GenerationsAllocate, NothingAfterTheFirst)
{
    const int threads = GetParam();
    Grids grids(1023);
    for (int y = 0; y < grids.side(); y += 3)
        for (int x = (y * 7) % 5; x < grids.side(); x += 4)
            grids.setBoard(x, y, 1);
    BandWorkers workers(threads);
    grids.computeNext(workers);
    grids.copyNext();
    const long before = allocations.load();
    for (int generation = 0; generation < 20; ++generation) {
        grids.computeNext(workers);
        grids.hasChanged();
        grids.copyNext();
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, GenerationsAllocate, ::testing::Values(1, 4));

}  // namespace
}  // namespace zellwerk
