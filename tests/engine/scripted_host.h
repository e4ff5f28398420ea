// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A RunLoopHost for tests: a virtual millisecond clock that moves only when the loop rests or a
// scripted event or generation takes time, scripted events at given clock times, and a log of what
// the loop asked of the window. Nothing sleeps.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_loop.h"

namespace zellwerk::test {

class ScriptedHost : public RunLoopHost {
public:
    // How the event handling spends a wait it is allowed: all of it (a host that sleeps until the
    // next generation is due), or one millisecond per call (a host that keeps polling).
    enum class Rest { AsAllowed, OneMs };

    // The loop's flag, so that a runaway loop can be ended (see kPollLimit).
    explicit ScriptedHost(bool& running) : m_running(&running) {}

    // Virtual time, counted from 0 in 64 bits; the clock shows it modulo 2^32.
    std::uint64_t time = 0;
    Rest rest = Rest::AsAllowed;
    std::uint64_t generationCost = 0;  // ms each displayAll takes
    std::uint64_t stepCost = 0;  // ms each generation takes before it is told (generationMade)
    // The generation (counted from the run's start) at which endsRunAt ends the run; 0: none.
    std::size_t endsRunAfter = 0;
    std::vector<std::int32_t> counts;  // the live count told of each generation (generationMade)
    std::string genText;               // lblGen: the last generation shown

    // An event that arrives at `at` (virtual time); an event may itself take time (a modal box).
    void at(std::uint64_t when, std::function<void()> action)
    {
        m_events.emplace(when, std::move(action));
    }

    struct Poll {
        std::uint64_t time;             // virtual time when handleEvents was called
        std::uint32_t allowed;          // how long it was allowed to rest
        std::size_t generationsBefore;  // generations made before this poll
    };
    std::vector<std::string> log;                 // the window calls, in order
    std::vector<std::uint64_t> generationStarts;  // virtual time at each generation's start
    std::vector<Poll> polls;
    bool pollLimitHit = false;

    std::uint32_t now() override { return static_cast<std::uint32_t>(time); }

    void handleEvents(std::uint32_t maxWaitMs) override
    {
        polls.push_back({time, maxWaitMs, generationStarts.size()});
        log.push_back("events");
        if (polls.size() > kPollLimit) {
            pollLimitHit = true;
            *m_running = false;
            return;
        }
        if (runPending())
            return;
        const std::uint64_t wake =
            time + (rest == Rest::AsAllowed ? maxWaitMs : std::min(maxWaitMs, 1u));
        if (!m_events.empty() && m_events.begin()->first <= wake) {
            time = std::max(time, m_events.begin()->first);
            runPending();
        } else {
            time = wake;
        }
    }

    void runningChanged(bool running) override
    {
        log.push_back(running ? "controls run" : "controls idle");
    }
    void showGeneration(std::int64_t generation) override
    {
        if (log.empty() || log.back() != "controls run")  // not the reset that starts a run
            generationStarts.push_back(time);
        genText = std::to_string(generation);
        log.push_back("gen " + genText);
    }
    void showLiveCount(std::int32_t count) override
    {
        log.push_back("count " + std::to_string(count));
    }
    void displayAll() override
    {
        log.push_back(*m_running ? "display" : "display, stopping");
        time += generationCost;
    }
    void generationMade(std::int32_t liveCount) override
    {
        counts.push_back(liveCount);
        time += stepCost;
    }
    bool endsRunAt(const Grids& /*grids*/) override { return counts.size() == endsRunAfter; }

private:
    // Far more polls than any test needs; a loop that stalls is stopped here instead of hanging.
    static constexpr std::size_t kPollLimit = 2'000'000;

    bool runPending()
    {
        bool any = false;
        while (!m_events.empty() && m_events.begin()->first <= time) {
            auto action = std::move(m_events.begin()->second);
            m_events.erase(m_events.begin());
            action();
            any = true;
        }
        return any;
    }

    bool* m_running;
    std::multimap<std::uint64_t, std::function<void()>> m_events;
};

}  // namespace zellwerk::test
