// SPDX-License-Identifier: GPL-3.0-or-later
// BoardView alone, on a model of its own: the cell under a point, the edits it makes and tells,
// none during a run, and the colours it draws in taken from the model.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QMouseEvent>
#include <QTest>

#include "board_view.h"
#include "picture_surface.h"
#include "test_application.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// A point on `back` and the cell expected there at a given cell size, none when the point belongs
// to no cell. Positions may be fractional: 11.5 is taken as pixel 12, the first of cell 1 at 8 px,
// since 4 + 8 = 12.
struct HitCase {
    const char* name;
    QPointF at;
    int areaSize;
    std::optional<QPoint> cell;
};

// clang-format off
const HitCase kHits[] = {
    {"the top-left margin belongs to cell 0", {0, 0}, 8, QPoint(0, 0)},
    {"a square's pixel", {4 + 2 * 8 + 3, 4 + 5 * 8}, 8, QPoint(2, 5)},
    {"a gap belongs to the cell before it", {4 + 8 - 1, 4}, 8, QPoint(0, 0)},
    {"rounded to the nearest pixel, halves to even", {11.5, 12.5}, 8, QPoint(1, 1)},
    {"a half below rounds down", {10.5, 4}, 8, QPoint(0, 0)},
    {"past the last cell", {4 + 10 * 8, 4}, 8, std::nullopt},
    {"left of the margin's few pixels", {-12, 4}, 8, std::nullopt},
    {"cell size 30", {4 + 9 * 30 + 29, 4}, 30, QPoint(9, 0)},
};
// clang-format on

class BoardViewTest : public ::testing::Test {
protected:
    BoardViewTest()
    {
        test::application();
        model.boardMax = 9;
        // The grid has a size of its own beside boardMax, so both are set to 9 before the view is
        // laid out for 10 cells a side.
        model.grids.resizeBoard(9);
        view.place(windowGeometry(model.boardMax, model.areaSize));
        view.showColours();
        // The signals go into one list as text, so a test can compare their order as well as their
        // content.
        QObject::connect(&view, &BoardView::editBegun, [this] { told.push_back("begun"); });
        QObject::connect(&view, &BoardView::cellEdited, [this](int x, int y, Cell from, Cell to) {
            told.push_back("cell " + std::to_string(x) + "," + std::to_string(y) + " " +
                           std::to_string(from) + ">" + std::to_string(to));
        });
        QObject::connect(&view, &BoardView::editMoved, [this] { told.push_back("moved"); });
        QObject::connect(&view, &BoardView::editEnded, [this] { told.push_back("ended"); });
    }

    PictureSurface* back() { return view.findChild<PictureSurface*>(QStringLiteral("back")); }
    // The middle pixel of a cell's 7 px square, right only at the cell size of 8.
    static QPoint at(int x, int y) { return QPoint(4 + x * 8 + 3, 4 + y * 8 + 3); }
    void move(QPoint to, Qt::MouseButtons held)
    {
        // A move has no button that caused it, hence NoButton; the buttons held down go in the
        // next argument. sendEvent delivers at once, so what the move tells is in `told` when
        // move() returns.
        QMouseEvent event(QEvent::MouseMove, QPointF(to), back()->mapToGlobal(QPointF(to)),
                          Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(back(), &event);
    }

    // Declared before the view that works on it: members are destroyed in reverse order, so the
    // model outlives the view.
    AppState model;
    BoardView view{model, nullptr};
    std::vector<std::string> told;
};

TEST_F(BoardViewTest, FindsTheCellUnderAPoint)
{
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(c.name);
        // Only the model changes here, so cellAt must take the cell size from it at the call,
        // without a new layout.
        model.areaSize = static_cast<std::int16_t>(c.areaSize);
        EXPECT_EQ(view.cellAt(c.at), c.cell);
    }
}

TEST_F(BoardViewTest, ADragEditsTheModelAndTellsEachChange)
{
    model.grids.setBoard(3, 3, 1);
    model.liveCount = 1;
    view.drawAll();
    QTest::mousePress(back(), Qt::LeftButton, {}, at(2, 3));
    move(at(3, 3), Qt::LeftButton);  // already live: no change to tell
    move(at(4, 3), Qt::LeftButton);
    QTest::mouseRelease(back(), Qt::LeftButton, {}, at(4, 3));
    // The move over (3, 3) is told as moved with no cell before it, since the left button leaves a
    // live cell as it is.
    EXPECT_EQ(told, (std::vector<std::string>{"begun", "cell 2,3 0>1", "moved", "cell 4,3 0>1",
                                              "moved", "ended"}));
    // One cell was live from the start, and the drag adds (2, 3) and (4, 3).
    EXPECT_EQ(model.liveCount, 3);
    EXPECT_EQ(test::firstWrongPixel(back()->image(), model.grids, 8, test::kDefaultLive), "");
}

TEST_F(BoardViewTest, NothingIsEditedOrToldDuringARun)
{
    // This flag alone must stop the press as well as the move.
    model.running = true;
    QTest::mousePress(back(), Qt::LeftButton, {}, at(2, 3));
    move(at(4, 3), Qt::LeftButton);
    QTest::mouseRelease(back(), Qt::LeftButton, {}, at(4, 3));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(model.grids.hasLife());
    EXPECT_EQ(model.liveCount, 0);
}

TEST_F(BoardViewTest, DrawsInTheModelsLiveColourAndItsSwatchesShowTheColours)
{
    model.areaR = 200;
    model.areaG = 10;
    model.areaB = 20;
    model.grids.setBoard(1, 1, 1);
    view.showColours();
    view.drawAll();
    EXPECT_EQ(test::firstWrongPixel(back()->image(), model.grids, 8, qRgb(200, 10, 20)), "");
    EXPECT_EQ(view.findChild<PictureSurface*>(QStringLiteral("orange"))->backgroundColor(),
              QColor(200, 10, 20));
    EXPECT_EQ(view.findChild<PictureSurface*>(QStringLiteral("gray"))->backgroundColor(),
              QColor(test::kDead));
}

}  // namespace
}  // namespace zellwerk
