// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PopulationHistory: the live count per generation of the current (or last) run, for the graph.
//
// Memory is bounded for runs of any length: when kMaxPoints are kept, every other one is dropped
// and from then on only every second (fourth, ...) generation is kept. The latest generation and
// the highest and lowest counts, with the first generation each was reached, are always exact.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zellwerk {

struct PopulationPoint {
    std::int64_t generation = 0;
    std::int32_t count = 0;

    bool operator==(const PopulationPoint&) const = default;
};

class PopulationHistory {
public:
    static constexpr std::size_t kMaxPoints = 2048;

    // A new run (or series of single generations) from `generation` with `count` live cells.
    void begin(std::int64_t generation, std::int32_t count);
    // The next generation of it: one after the latest.
    void add(std::int32_t count);

    bool empty() const { return !m_latest; }
    // The kept points, oldest first, always ending with the latest generation.
    std::vector<PopulationPoint> points() const;
    std::optional<PopulationPoint> latest() const { return m_latest; }
    std::optional<PopulationPoint> highest() const { return m_highest; }
    std::optional<PopulationPoint> lowest() const { return m_lowest; }
    // Goes up by one with every change, so a view redraws only when there is something new.
    std::uint64_t revision() const { return m_revision; }

private:
    void keep(PopulationPoint point);

    std::vector<PopulationPoint> m_kept;
    std::int64_t m_first = 0;   // the generation the run began at
    std::int64_t m_stride = 1;  // a generation is kept when (generation - m_first) % m_stride == 0
    std::optional<PopulationPoint> m_latest;
    std::optional<PopulationPoint> m_highest;
    std::optional<PopulationPoint> m_lowest;
    std::uint64_t m_revision = 0;
};

}  // namespace zellwerk
