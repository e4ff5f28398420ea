// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PasteOverlay: the floating pattern shown over the board surface, its live cells' squares in the
// live colour inside an outline around its rectangle. It lies on top of the surface as a widget of
// its own, so the board's image keeps its pixels, and lets every mouse event through to it.

#include <QRgb>
#include <QWidget>

#include "floating_pattern.h"

namespace zellwerk {

class PasteOverlay : public QWidget {
    Q_OBJECT
public:
    explicit PasteOverlay(QWidget* surface);

    // Shows `floating` (which must outlive the overlay's showing it) at its place on a board of
    // `areaSize`-pixel cells.
    void showPattern(const FloatingPattern* floating, int areaSize, QRgb live);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const FloatingPattern* m_floating = nullptr;
    int m_areaSize = 0;
    QRgb m_live = 0;
};

}  // namespace zellwerk
