// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FloatingPattern: a pasted pattern held over the board before it is placed, and where it would go.
// It stays inside the board: a pattern is only held over a board at least as large.

#include <optional>

#include <QPoint>
#include <QRect>

#include "grids.h"
#include "pattern.h"

namespace zellwerk {

struct FloatingPattern {
    Pattern pattern;
    QPoint topLeft;            // the board cell its top-left cell would go to
    std::optional<Rule> rule;  // the rule its text names, which the board takes when it is placed

    // The pattern's middle on `cell`, moved as little as it takes to lie inside a board of `side`
    // cells.
    void centreOn(QPoint cell, int side);
    // The board cells it covers.
    QRect cells() const { return QRect(topLeft, QSize(pattern.width, pattern.height)); }
};

// Sets the pattern's live cells at its place on the board; every other cell keeps its value.
void placeLiveCells(const FloatingPattern& floating, Grids& grids);

}  // namespace zellwerk
