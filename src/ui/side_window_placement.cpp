// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_window_placement.h"

#include <algorithm>

namespace zellwerk {

// Picks a spot beside the main window, then shrinks and shifts it into the available area.
QRect keptOnScreen(QRect frame, const QRect& available)
{
    // Shrinking comes first: a larger frame would put last before the area's corner, and
    // std::clamp is undefined with crossed bounds.
    frame.setSize(frame.size().boundedTo(available.size()));
    // bottomRight() is inclusive, hence the added 1: an area from 0 to 99 and a width of 30 give
    // 70.
    const QPoint last =
        available.bottomRight() - QPoint(frame.width(), frame.height()) + QPoint(1, 1);
    frame.moveTo(std::clamp(frame.left(), available.left(), last.x()),
                 std::clamp(frame.top(), available.top(), last.y()));
    return frame;
}

QRect besideFrame(const QRect& mainFrame, QSize size, const QRect& available)
{
    QRect frame(QPoint(mainFrame.right() + 1, mainFrame.top()), size);
    const bool roomRight = frame.right() <= available.right();
    const bool roomLeft = mainFrame.left() - size.width() >= available.left();
    if (!roomRight && roomLeft)
        frame.moveRight(mainFrame.left() - 1);
    return keptOnScreen(frame, available);
}

}  // namespace zellwerk
