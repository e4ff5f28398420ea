// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SelectionOverlay: the outline of the selected rectangle of cells, drawn in the one-pixel gaps
// around it over the board surface. Like the paste overlay it is a widget of its own on top of the
// surface, so the board's image keeps its pixels, and it lets every mouse event through.

#include <QWidget>

#include "pattern.h"

namespace zellwerk {

class SelectionOverlay : public QWidget {
    Q_OBJECT
public:
    explicit SelectionOverlay(QWidget* surface);

    // Shows the outline around `box` (not empty) on a board of `areaSize`-pixel cells.
    void showBox(const CellBox& box, int areaSize);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zellwerk
