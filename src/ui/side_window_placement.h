// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window that belongs beside the main window goes: whole on the screen's available area.
// Rectangles are outer frames, title bar and borders included.

#include <QRect>
#include <QSize>

namespace zellwerk {

// `frame` moved (and, where it is larger than `available`, made smaller) to lie wholly in
// `available`, as near its place as it fits.
QRect keptOnScreen(QRect frame, const QRect& available);

// A frame of `size` beside `mainFrame`, their top edges level: right of it, or left of it when only
// that side has room; where neither has, moved left (and up) until it fits.
QRect besideFrame(const QRect& mainFrame, QSize size, const QRect& available);

}  // namespace zellwerk
