// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many threads share out the generations of a run, in the window and in zellwerk-run alike.

#include <memory>

namespace zellwerk {

class BandWorkers;

// `requested` when above 0, else every thread of the processor for boards of 512 x 512 cells and
// more, and one below.
int generationThreads(int requested, int side);

// The threads of generationThreads(0, side) for a run on a board of that side; null when that is
// the calling thread alone.
std::unique_ptr<BandWorkers> generationWorkers(int side);

}  // namespace zellwerk
