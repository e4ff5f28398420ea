#pragma once
// The fixed design of the main window and the sizes that depend on the board.
//
// The design is given in twips; inside the window everything is in pixels (board_geometry.h).

#include <QRect>
#include <QSize>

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
};

// The layout for a board of boardMax + 1 cells of areaSize pixels: `back` of side
// S = (boardMax + 1) * areaSize + 8 at the top-left, the frame 4 pixels below it, and an area
// as wide as `back`, or widened when the outer width S + 6 would be less than the frame's width.
constexpr WindowGeometry windowGeometry(int boardMax, int areaSize)
{
    const int side = boardPixelSide(boardMax, areaSize);
    const int frameTop = side + 4;
    const int width = side + 6 < kFraCommandRect.width() ? kWidenedClientWidth : side;
    return {side, frameTop, QSize(width, frameTop + kFraCommandRect.height() + kBottomMargin)};
}

}  // namespace zellwerk
