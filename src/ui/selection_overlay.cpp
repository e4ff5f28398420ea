// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection_overlay.h"

#include <QPainter>

#include "board_drawing.h"

namespace zellwerk {

namespace {

constexpr QRgb kOutlineColour = qRgb(255, 0, 0);

}  // namespace

SelectionOverlay::SelectionOverlay(QWidget* surface) : QWidget(surface)
{
    setObjectName(QStringLiteral("selectionOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

// The widget spans the box's squares and the gaps around them; only its border is painted.
void SelectionOverlay::showBox(const CellBox& box, int areaSize)
{
    setGeometry(outlinedCells(QRect(box.x, box.y, box.width, box.height), areaSize));
    show();
    raise();
    update();
}

void SelectionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(kOutlineColour));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zellwerk
