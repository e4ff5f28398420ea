// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed design of the main window and the sizes that depend on the board.
//
// The design is given in twips; inside the window everything is in pixels (board_geometry.h).

#include <QRect>
#include <QSize>

#include <algorithm>

#include "board_geometry.h"
#include "design_rect.h"

namespace zellwerk {

// Hidden swatches of the dead and live colours.
inline constexpr QRect kGrayRect = designRect(3240, 720, 615, 495);
inline constexpr QRect kOrangeRect = designRect(3240, 120, 615, 495);
// The command frame; init moves its top under the board.
inline constexpr QRect kFraCommandRect = designRect(120, 3360, 6015, 1215);
// Controls inside the frame, relative to it.
inline constexpr QRect kCmdStartRect = designRect(120, 240, 855, 375);
inline constexpr QRect kCmdStopRect = designRect(1080, 240, 855, 375);
inline constexpr QRect kCmdClearRect = designRect(2040, 240, 855, 375);
inline constexpr QRect kCmdRandomRect = designRect(3000, 240, 855, 375);
inline constexpr QRect kCmdHantenRect = designRect(3960, 240, 855, 375);
inline constexpr QRect kLblCountRect = designRect(4920, 360, 975, 255);
inline constexpr QRect kHscSpeedRect = designRect(120, 840, 2055, 255);
inline constexpr QRect kLblSpeedRect = designRect(2280, 840, 495, 255);
inline constexpr QRect kLblGenRect = designRect(3960, 840, 735, 255);

// The client area's width when the board alone would make the window narrower than the frame:
// the outer width of 21 pixels more than the frame, less a border of 3 pixels on each side.
constexpr int kWidenedClientWidth = 401 + 21 - 6;
// Free pixels below the frame.
constexpr int kBottomMargin = 7;

struct WindowGeometry {
    int boardSide = 0;  // width and height of `back`
    int frameTop = 0;   // top of `fraCommand`
    QSize client;       // the area under the menu bar
    // When `back` sits in a scroll area at the top-left: its size, the part of `back` it shows,
    // and which scroll bars it has.
    bool scrolled = false;
    QSize scrollArea;
    QSize viewport;
    bool horizontalBar = false;
    bool verticalBar = false;
};

// The layout for a board of boardMax + 1 cells of areaSize pixels: `back` of side
// S = (boardMax + 1) * areaSize + 8 at the top-left, the frame 4 pixels below it, and an area
// as wide as `back`, or widened when the outer width S + 6 would be less than the frame's width.
constexpr WindowGeometry windowGeometry(int boardMax, int areaSize)
{
    const int side = boardPixelSide(boardMax, areaSize);
    const int frameTop = side + 4;
    const int width = side + 6 < kFraCommandRect.width() ? kWidenedClientWidth : side;
    WindowGeometry g;
    g.boardSide = side;
    g.frameTop = frameTop;
    g.client = QSize(width, frameTop + kFraCommandRect.height() + kBottomMargin);
    return g;
}

// The least width and height of the scroll area's view, however small the screen.
constexpr int kMinViewSide = 64;

// The layout in a client area of at most `available`: windowGeometry when that fits. Otherwise
// `back` sits in a scroll area that takes the largest size fitting beside the frame below it,
// with a scroll bar (scrollBarExtent pixels) along each side the board does not fit, and the
// frame and the client area follow the scroll area as they follow `back` in windowGeometry.
constexpr WindowGeometry fittedWindowGeometry(int boardMax, int areaSize, QSize available,
                                              int scrollBarExtent)
{
    WindowGeometry g = windowGeometry(boardMax, areaSize);
    if (g.client.width() <= available.width() && g.client.height() <= available.height())
        return g;
    const int side = g.boardSide;
    const int maxWidth = std::max(available.width(), kMinViewSide);
    const int maxHeight = std::max(available.height() - (g.client.height() - side), kMinViewSide);
    bool horizontal = false, vertical = false;
    // A bar along one side takes room from the other: twice settles it.
    for (int i = 0; i < 2; ++i) {
        vertical = side > maxHeight - (horizontal ? scrollBarExtent : 0);
        horizontal = side > maxWidth - (vertical ? scrollBarExtent : 0);
    }
    if (!horizontal && !vertical)
        return g;  // the board fits; what does not is not the board's
    const QSize bars(vertical ? scrollBarExtent : 0, horizontal ? scrollBarExtent : 0);
    const QSize area(std::min(side + bars.width(), maxWidth),
                     std::min(side + bars.height(), maxHeight));
    g.scrolled = true;
    g.scrollArea = area;
    g.viewport = area - bars;
    g.horizontalBar = horizontal;
    g.verticalBar = vertical;
    g.frameTop = area.height() + 4;
    const int width =
        area.width() + 6 < kFraCommandRect.width() ? kWidenedClientWidth : area.width();
    g.client = QSize(width, g.frameTop + kFraCommandRect.height() + kBottomMargin);
    return g;
}

}  // namespace zellwerk
