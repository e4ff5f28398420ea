// SPDX-License-Identifier: GPL-3.0-or-later
#include "paste_overlay.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "board_drawing.h"
#include "board_geometry.h"

namespace zellwerk {

namespace {

constexpr QRgb kOutlineColour = qRgb(0, 0, 255);

}  // namespace

PasteOverlay::PasteOverlay(QWidget* surface) : QWidget(surface)
{
    setObjectName(QStringLiteral("pasteOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Pixels that paintEvent leaves alone keep showing the surface beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

// The widget spans the pattern's squares and the one-pixel gaps around them, where the outline is.
void PasteOverlay::showPattern(const FloatingPattern* floating, int areaSize, QRgb live)
{
    // Only the pointer is kept, and each paint reads the pattern through it.
    m_floating = floating;
    m_areaSize = areaSize;
    m_live = live;
    setGeometry(outlinedCells(floating->cells(), areaSize));
    show();
    raise();
    // An unchanged geometry causes no repaint by itself, though the pattern or colour may differ.
    update();
}

void PasteOverlay::paintEvent(QPaintEvent* event)
{
    // Until showPattern has run, m_areaSize is still 0 and could not be divided by below.
    if (!m_floating)
        return;
    QPainter painter(this);
    const QPoint origin = pos();
    const Pattern& pattern = m_floating->pattern;
    // Only the squares of the part to paint.
    const QRect area = event->rect().translated(origin);
    const QPoint at = m_floating->topLeft;
    // Pixels become board cells, then pattern cells. With 10-pixel cells, an area starting 57
    // pixels past the margin starts in board column 5, which is column 2 of a pattern placed at
    // column 3. The clamps keep the indices inside the pattern.
    const int firstX = std::max(0, (area.left() - kBoardMargin) / m_areaSize - at.x());
    const int firstY = std::max(0, (area.top() - kBoardMargin) / m_areaSize - at.y());
    const int lastX =
        std::min(pattern.width - 1, (area.right() - kBoardMargin) / m_areaSize - at.x());
    const int lastY =
        std::min(pattern.height - 1, (area.bottom() - kBoardMargin) / m_areaSize - at.y());
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x)
            if (pattern.at(x, y) == 1)
                painter.fillRect(cellSquare(at.x() + x, at.y() + y, m_areaSize).translated(-origin),
                                 QColor(m_live));
    painter.setPen(QColor(kOutlineColour));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so it is shrunk to
    // keep the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zellwerk
