// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window beside the main window goes: right of it, else left, else as near as fits;
// always whole on the screen's available area.
#include <gtest/gtest.h>

#include "side_window_placement.h"

namespace zellwerk {
namespace {

constexpr QSize kGraph(640, 400);
constexpr QSize kMain(488, 603);
const QRect kScreen(0, 0, 1600, 1000);

// The main window's size is kMain in each case, so a case gives only its top-left corner.
struct BesideCase {
    const char* what;
    QRect available;
    QPoint mainAt;
    QRect expected;
};

// With the main window at x = 100, its right edge gives 100 + 488 = 588, and 588 + 640 still fits
// in 1600. At x = 1000 the right side would need 2128, so the left is taken: 1000 - 640 = 360. At
// x = 556 neither 1684 nor -84 fits, and the frame ends flush right at 1600 - 640 = 960.
TEST(SideWindowPlacement, BesideTheMainWindowWholeOnTheScreen)
{
    // clang-format off
    const BesideCase cases[] = {
        {"room on the right", kScreen, {100, 100}, QRect(588, 100, 640, 400)},
        {"room on the left only", kScreen, {1000, 100}, QRect(360, 100, 640, 400)},
        {"room on neither side: moved left", kScreen, {556, 198}, QRect(960, 198, 640, 400)},
        {"near the bottom: moved up", kScreen, {100, 800}, QRect(588, 600, 640, 400)},
        {"the main window partly off the top", kScreen, {-50, -30}, QRect(438, 0, 640, 400)},
        {"panels at the top and left", QRect(64, 32, 1536, 968), {64, 32}, QRect(552, 32, 640, 400)},
        {"a screen lower than the window: made lower", QRect(0, 0, 800, 300), {0, 0},
         QRect(160, 0, 640, 300)},
    };
    // clang-format on
    for (const BesideCase& c : cases) {
        const QRect frame = besideFrame(QRect(c.mainAt, kMain), kGraph, c.available);
        EXPECT_EQ(frame, c.expected) << c.what;
        EXPECT_TRUE(c.available.contains(frame)) << c.what;
    }
}

// Each direction is corrected by itself and the size is kept while it fits: x = 1500 becomes 1600
// - 640 = 960 and y = 900 becomes 1000 - 400 = 600. A frame larger than the screen is cut down to
// the screen's own rectangle.
TEST(SideWindowPlacement, KeptOnScreenMovesOnlyAsFarAsItMust)
{
    struct Case {
        const char* what;
        QRect frame;
        QRect expected;
    };
    // clang-format off
    const Case cases[] = {
        {"whole on the screen: stays", QRect(300, 200, 640, 400), QRect(300, 200, 640, 400)},
        {"past the right and bottom", QRect(1500, 900, 640, 400), QRect(960, 600, 640, 400)},
        {"past the left and top", QRect(-100, -5, 640, 400), QRect(0, 0, 640, 400)},
        {"larger than the screen", QRect(-10, 20, 2000, 1200), kScreen},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(keptOnScreen(c.frame, kScreen), c.expected) << c.what;
}

}  // namespace
}  // namespace zellwerk
