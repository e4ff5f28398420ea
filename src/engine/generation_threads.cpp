// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation_threads.h"

#include "band_workers.h"

namespace zellwerk {

// Picks how many threads step a board, and creates workers only when that is more than one.
int generationThreads(int requested, int side)
{
    constexpr int kSharedFromSide = 512;
    // A positive request wins whatever the side; zero or less leaves the choice to the size.
    if (requested > 0)
        return requested;
    return side >= kSharedFromSide ? BandWorkers::processorThreads() : 1;
}

std::unique_ptr<BandWorkers> generationWorkers(int side)
{
    const int threads = generationThreads(0, side);
    // Null means no sharing out: side 511 gives one thread, hence no workers.
    return threads > 1 ? std::make_unique<BandWorkers>(threads) : nullptr;
}

}  // namespace zellwerk
