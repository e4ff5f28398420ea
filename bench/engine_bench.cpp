// SPDX-License-Identifier: GPL-3.0-or-later
// One full generation as the run loop makes it (computeNext, hasChanged, copyNext, hasLife) on a
// board that starts random and half live, for the fast engine and the plain reference, and the
// fast engine's generation shared out among threads, and the same written over the board itself
// (stepInPlace, as a replay steps). Items processed are cell updates, so items_per_second is cell
// updates per second. At the end, each fast figure as a ratio to the reference (or to one thread,
// or to computeNext on as many threads, or to Conway's rule) measured in the same run; with
// repetitions, of the medians. Other rules than Conway's have rows of their own.

#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "band_workers.h"
#include "generation_kernel.h"
#include "grids.h"
#include "reference_grids.h"
#include "rule.h"

namespace zellwerk {
namespace {

template <class G>
void fillRandom(G& grids, int side)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            grids.setBoard(x, y, static_cast<Cell>(rng() & 1));
}

template <class G, class Step>
void generations(benchmark::State& state, G& grids, int side, Step step)
{
    fillRandom(grids, side);
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(grids.hasChanged());
        benchmark::DoNotOptimize(grids.copyNext());
        benchmark::DoNotOptimize(grids.hasLife());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

template <class G>
void oneGeneration(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    G grids(static_cast<std::int16_t>(side - 1));
    generations(state, grids, side, [&] { grids.computeNext(); });
}

void threadedGeneration(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    BandWorkers workers(static_cast<int>(state.range(1)));
    Grids grids(static_cast<std::int16_t>(side - 1));
    generations(state, grids, side, [&] { grids.computeNext(workers); });
}

// A replayed board's generation: in place, on a board-only copy without next generation's planes.
void inPlaceGeneration(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    BandWorkers workers(static_cast<int>(state.range(1)));
    Grids filled(static_cast<std::int16_t>(side - 1));
    fillRandom(filled, side);
    Grids grids = filled.boardOnly();
    for (auto _ : state)
        benchmark::DoNotOptimize(grids.stepInPlace(workers));
    state.SetItemsProcessed(state.iterations() * side * side);
}

// One generation by a rule other than the default, by families that differ in what the kernel
// does: Conway's own path, rules by the rule's masks (births at 0 or at 1 and 2 among them, and
// survival at most counts), and Conway's rule on the bounded plane.
struct RuleFamily {
    const char* name;
    const char* rule;
};

// clang-format off
constexpr RuleFamily kRuleFamilies[] = {
    {"conway", "B3/S23"},                 {"conwayPlane", "B3/S23:P"},
    {"highLife", "B36/S23"},              {"dayAndNight", "B3678/S34678"},
    {"birthAt0", "B0123478/S01234678"},   {"birthAt0Few", "B0/S8"},
    {"seeds", "B2/S"},                    {"replicator", "B1357/S1357"},
    {"lifeWithoutDeath", "B3/S012345678"}, {"diamoeba", "B35678/S5678"},
    {"morleyPlane", "B368/S245:P"},
};
// clang-format on

void ruleGeneration(benchmark::State& state, Rule rule)
{
    const int side = static_cast<int>(state.range(0));
    Grids grids(static_cast<std::int16_t>(side - 1));
    grids.setRule(rule);
    generations(state, grids, side, [&] { grids.computeNext(); });
}

void registerRuleFamilies()
{
    for (const RuleFamily& family : kRuleFamilies)
        benchmark::RegisterBenchmark((std::string("generation/rule/") + family.name).c_str(),
                                     ruleGeneration, parseRule(family.rule).rule)
            ->Arg(200)
            ->Arg(1024)
            ->Arg(4096)
            ->Arg(16384);
}

// The sides: the default board, the largest the settings dialog offers, typed sizes, and one far
// beyond the cache.
void sides(benchmark::internal::Benchmark* b)
{
    for (int side : {60, 200, 1024, 4096, 16384})
        b->Arg(side);
}

// The runner's large boards on 1, 2, 4, ... threads and on every thread of the processor.
void sidesAndThreads(benchmark::internal::Benchmark* b)
{
    const int most = BandWorkers::processorThreads();
    for (int side : {4096, 8192}) {
        for (int threads = 1; threads < most; threads *= 2)
            b->Args({side, threads});
        b->Args({side, most});
    }
}

BENCHMARK_TEMPLATE(oneGeneration, Grids)->Name("generation/fast")->Apply(sides);
BENCHMARK_TEMPLATE(oneGeneration, ReferenceGrids)
    ->Name("generation/reference")
    ->Apply(sides)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(threadedGeneration)
    ->Name("generation/threads")
    ->Apply(sidesAndThreads)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(inPlaceGeneration)
    ->Name("generation/inPlace")
    ->Apply(sidesAndThreads)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The console report, then every fast figure against its baseline from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || !run.counters.count("items_per_second"))
                continue;
            // With repetitions, each figure's median stands for it.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.repetitions > 1 && !median)
                continue;
            m_rates[run.run_name.str()] = run.counters.at("items_per_second");
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nOne core, fast engine (%s) against the reference:\n",
                    kernelInstructionSet());
        for (int side : {60, 200, 1024, 4096, 16384})
            ratio("generation/fast/" + std::to_string(side),
                  "generation/reference/" + std::to_string(side), "reference");
        std::printf("\nEach rule against Conway's on the torus, one core:\n");
        const std::string rulePrefix = "generation/rule/";
        for (const auto& [name, rate] : m_rates)
            if (name.rfind(rulePrefix, 0) == 0)
                ratio(name, rulePrefix + "conway" + name.substr(name.rfind('/')), "Conway's");
        std::printf("\nThreads against one thread (speed-up / threads):\n");
        // Names: generation/threads/<side>/<threads>/real_time.
        const std::string prefix = "generation/threads/";
        const std::string suffix = "/real_time";
        for (const auto& [name, rate] : m_rates) {
            if (name.rfind(prefix, 0) != 0 || !name.ends_with(suffix))
                continue;
            const std::string sideAndThreads =
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            const auto slash = sideAndThreads.find('/');
            const int threads = std::stoi(sideAndThreads.substr(slash + 1));
            const auto one = m_rates.find(prefix + sideAndThreads.substr(0, slash) + "/1" + suffix);
            if (one != m_rates.end())
                std::printf("  %-40s %6.2f G/s  %5.2fx  %4.2f per thread\n", name.c_str(),
                            rate / 1e9, rate / one->second, rate / one->second / threads);
        }
        std::printf("\nIn place (a replay) against computeNext and copyNext on as many threads:\n");
        for (const auto& [name, rate] : m_rates)
            if (name.rfind(prefix, 0) == 0)
                ratio("generation/inPlace/" + name.substr(prefix.size()), name, "computeNext");
    }

private:
    void ratio(const std::string& fast, const std::string& baseline, const char* baselineName)
    {
        const auto f = m_rates.find(fast);
        const auto r = m_rates.find(baseline);
        if (f != m_rates.end() && r != m_rates.end())
            std::printf("  %-28s %6.2f G/s, %s %5.2f G/s: %7.2fx\n", fast.c_str(), f->second / 1e9,
                        baselineName, r->second / 1e9, f->second / r->second);
    }

    std::map<std::string, double> m_rates;
};

// ZELLWERK_INSTRUCTION_SET=AVX2 (a name as the context line gives it) runs the step on that
// instruction set instead of the best the processor has: what a processor without the best gets.
bool chooseInstructionSet()
{
    const char* wanted = std::getenv("ZELLWERK_INSTRUCTION_SET");
    if (wanted == nullptr)
        return true;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
        if (std::strcmp(hwy::TargetName(target), wanted) == 0) {
            hwy::SetSupportedTargetsForTest(target);
            return true;
        }
    std::fprintf(stderr, "engine_bench: this processor cannot run the step on %s\n", wanted);
    return false;
}

}  // namespace
}  // namespace zellwerk

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !zellwerk::chooseInstructionSet())
        return 1;
    zellwerk::registerRuleFamilies();
    benchmark::AddCustomContext("engine instruction set", zellwerk::kernelInstructionSet());
    zellwerk::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
