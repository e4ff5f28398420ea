// SPDX-License-Identifier: GPL-3.0-or-later
// cycle_memory_bench: the peak resident memory of a run watched for its repeat on a board of 8192
// cells a side, one thread, the start board kept in a temporary file (TMPDIR, else /tmp):
//
//   cycle_memory_bench glider|digits [thinned]
//   cycle_memory_bench memory
//
// glider: one glider, which comes back moved at generation 4. digits: a blinker among lone digits
// 2 to 9 (gone after one generation), a cycle from generation 1. thinned: a memory of two
// generations, full at once, so that the first repeating generation is searched for again by
// replaying the run. Prints the ending as JSON and the peak (VmHWM) before and after the run.
// memory: the StateMemory of a long run alone, 2^21 generations of distinct hashes, each looked up
// and then remembered as the watch does: its default capacity filled and thinned. Prints the peak
// and the time per generation.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "kept_board.h"
#include "run_analysis.h"

namespace {

using namespace zellwerk;

constexpr int kSide = 8192;

// The process's peak resident memory so far, in kB.
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

void setLive(Grids& grids, int x, int y, const char* rows[], int count)
{
    for (int dy = 0; dy < count; ++dy)
        for (int dx = 0; rows[dy][dx] != '\0'; ++dx)
            if (rows[dy][dx] == 'O')
                grids.setBoard(x + dx, y + dy, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string board = argc > 1 ? argv[1] : "";
    const bool thinned = argc > 2 && std::string(argv[2]) == "thinned";
    if (board == "memory") {
        constexpr std::int64_t kGenerations = std::int64_t{1} << 21;
        const long before = peakKiB();
        StateMemory memory;
        std::uint64_t hash = 1;
        std::size_t found = 0;
        const auto started = std::chrono::steady_clock::now();
        for (std::int64_t g = 0; g < kGenerations; ++g) {
            hash = hash * 6364136223846793005u + 1442695040888963407u;
            found += memory.generationsWith(hash).size();
            memory.remember(hash, g);
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - started;
        std::printf("%zu generations held, stride %lld, %zu found again, %.1f ns a generation\n"
                    "peak before %ld kB, after %ld kB\n",
                    memory.size(), static_cast<long long>(memory.stride()), found,
                    took.count() / double(kGenerations), before, peakKiB());
        return 0;
    }
    if (board != "glider" && board != "digits") {
        std::fputs(
            "usage: cycle_memory_bench glider|digits [thinned], or cycle_memory_bench memory\n",
            stderr);
        return 2;
    }
    Grids grids(kSide - 1);
    if (board == "glider") {
        const char* glider[] = {".O.", "..O", "OOO"};
        setLive(grids, 100, 100, glider, 3);
    } else {
        for (int y = 0; y < kSide; y += 4)
            for (int x = 0; x < kSide; x += 4)
                grids.setBoard(x, y, Cell(2 + (x / 4 + y / 4) % 8));
        const char* blinker[] = {"OOO"};
        setLive(grids, 201, 201, blinker, 1);
    }
    const long before = peakKiB();
    BandWorkers workers(1);
    const RunAnalysis analysis = analyseRun(
        grids, 100, workers, thinned ? 2 : StateMemory::kDefaultCapacity, temporaryFolder());
    std::printf("%s\npeak before the run %ld kB, after %ld kB\n", analysisJson(analysis).c_str(),
                before, peakKiB());
    return 0;
}
