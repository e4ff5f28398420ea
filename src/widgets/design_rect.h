// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle or a point of a window's design, given in twips, in pixels.

#include <QRect>

#include "board_geometry.h"

namespace zellwerk {

constexpr QRect designRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

constexpr QPoint designPoint(int left, int top)
{
    return QPoint(twipsToPixels(left), twipsToPixels(top));
}

}  // namespace zellwerk
