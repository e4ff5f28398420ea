// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rule: a Life-like rule (the neighbour counts at which a dead cell is born and a live cell
// survives) and the board's topology, with its text in the common notation.
//
// Accepted text, letters in any case and blanks ignored: `B3/S23` (also without the slash),
// `S23/B3`, the older survivals-first `23/3`, each optionally followed by `:T<n>[,<n>]` (a torus)
// or `:P<n>[,<n>]` (the bounded plane: every cell outside the board is dead). One size stands for
// a square; the board is square, so two different sizes are refused; no size at all (`:P`) means
// the board's own. The canonical text lists the
// counts in ascending order: `B36/S23`, `B3/S23:P100,100`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zellwerk {

enum class Topology { Torus, Plane };

struct Rule {
    // Bit n set: n live neighbours (0 to 8) give a birth, or keep a live cell.
    std::uint16_t births = 1u << 3;
    std::uint16_t survivals = (1u << 2) | (1u << 3);
    Topology topology = Topology::Torus;

    // Conway's rule on the torus: the default, and the only rule older files know.
    bool isConwayTorus() const { return *this == Rule{}; }
    bool bornAt(int neighbours) const { return (births >> neighbours) & 1u; }
    bool survivesAt(int neighbours) const { return (survivals >> neighbours) & 1u; }
    bool operator==(const Rule&) const = default;
};

// What is wrong with a rule's text.
enum class RuleFault {
    None,
    Malformed,    // not of the B/S, S/B or S/B-digits form
    BadCount,     // a neighbour count past 8 (`piece` is the digit)
    BadTopology,  // a suffix other than :T or :P (`piece` is the suffix)
    BadSize,      // a size that is not a number from 1 up (`piece` is the suffix)
    NotSquare,    // two different sizes (`piece` is the suffix)
};

struct ParsedRule {
    Rule rule;
    int side = 0;  // the suffix's size; 0 when the text gives none
    RuleFault fault = RuleFault::None;
    std::string piece;  // the part of the text the fault lies in

    bool ok() const { return fault == RuleFault::None; }
};

// The rule and size the text names; on a fault, `rule` and `side` mean nothing.
ParsedRule parseRule(std::string_view text);

// `B36/S23`: the counts alone, without the topology.
std::string ruleCounts(const Rule& rule);
// `B36/S23:T60,60` or `B36/S23:P60,60`: the counts and the topology at the board's side.
std::string ruleWithTopology(const Rule& rule, int side);
// The text shown and kept for a rule chosen apart from any board: the counts, and `:P` for the
// plane (`B36/S23`, `B3/S23:P`).
std::string ruleSetting(const Rule& rule);

}  // namespace zellwerk
