// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BoardView: the board on screen. It owns `back`, the picture surface the board is drawn into,
// the scroll area `backScroll` around it once the board does not fit the screen, and the hidden
// swatches `gray` and `orange` that show the dead and live colours. It draws the board of the
// model it is given (the cells, the cell size and the live colour), finds the cell under a point,
// and edits the cells under the mouse outside a run, telling its owner through its signals. While
// it holds a pasted pattern, the pattern floats under the pointer instead: a left click asks its
// owner to place it, a right click or Escape drops it. A drag with Shift and the left button selects
// a rectangle of cells instead of editing them, shown in an outline; a click outside it removes it.
// Once the board sits in the scroll area, the view scrolls with its bars, the wheel, the arrow keys
// (before the buttons, which otherwise move the focus with them) and a drag with Ctrl
// (ViewGestures).

#include <optional>
#include <vector>

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include "app_state.h"
#include "board_drawing.h"
#include "cell_box_commands.h"
#include "floating_pattern.h"
#include "window_layout.h"

class QScrollArea;
class QShortcut;
class QWheelEvent;

namespace zellwerk {

class PasteOverlay;
class PictureSurface;
class SelectionOverlay;

class BoardView : public QWidget {
    Q_OBJECT
public:
    // Shows and edits the board of `model`, which must outlive the view.
    BoardView(AppState& model, QWidget* parent);

    // The board shown and the side of its cells in pixels.
    const Grids& board() const { return m_model.grids; }
    int cellSize() const { return m_model.areaSize; }
    // Dead cells in light grey, live ones in the model's live colour.
    BoardColours colours() const;
    // The cell under a point of `back`, in its pixels as its mouse events give them (rounded to the
    // nearest pixel); none off the board.
    std::optional<QPoint> cellAt(QPointF position) const;

    // Takes the size and place `geometry` gives the board: `back` at the top-left, alone or in the
    // scroll area. The image is blank until the board is drawn.
    void place(const WindowGeometry& geometry);
    // The swatches take the colours the board is drawn in.
    void showColours();
    // Draws every cell, or one, and shows what changed.
    void drawAll();
    void drawCell(int x, int y);

    // Holds `pattern` (no larger than the board) floating over the board, centred on the cell
    // under the pointer, or on the board's middle when the pointer is elsewhere; cell edits wait.
    // `rule`: the rule the pattern's text names, placed with it.
    void holdPattern(Pattern pattern, std::optional<Rule> rule = std::nullopt);
    // Drops the held pattern; nothing is placed.
    void dropHeldPattern();
    // The pattern held over the board; null when none.
    const FloatingPattern* heldPattern() const { return m_held ? &*m_held : nullptr; }
    // Flips or turns the held pattern a quarter about its middle, kept inside the board.
    void turnHeldPattern(Turn turn);

    // The selected rectangle of cells; none when nothing is selected.
    const std::optional<CellBox>& selection() const { return m_selection; }
    // Selects the part of `box` on the board; nothing when that part is empty.
    void select(const CellBox& box);
    void clearSelection();

    // Whether `back` sits in the scroll area, and the part of it shown (in its pixels): the whole
    // board when it does not.
    bool scrolls() const;
    QRect shownArea() const;
    // The middle of the view, in its own coordinates.
    QPoint viewMiddle() const { return QPoint(shownArea().width() / 2, shownArea().height() / 2); }
    // The view's own coordinates (its top-left is 0, 0) of a point on the screen.
    QPoint viewPositionOf(QPoint global) const { return mapFromGlobal(global); }
    // Scrolls so that `pixel` of `back` shows at `viewPosition` of the view, as far as the scroll
    // bars go; nothing when the board is shown whole.
    void scrollPixelTo(QPoint pixel, QPoint viewPosition) { scrollTo(pixel - viewPosition); }

signals:
    // A button went down on the board: the cell changes that follow make one edit.
    void editBegun();
    // The edit set cell (x, y) from `from` to `to`; the model's board and live count already
    // hold the change.
    void cellEdited(int x, int y, Cell from, Cell to);
    // The mouse moved over the board (a button held or not), or a button was let go.
    void editMoved();
    void editEnded();
    // A left click placed the held pattern where it floated; the view holds it no longer.
    void placeRequested(const FloatingPattern& floating);
    // Ctrl and the wheel over the board: one step of the cell size up (+1) or down (-1) about the
    // pointer at `globalPosition`.
    void zoomRequested(int step, QPoint globalPosition);
    // A pattern is held now, or no longer.
    void heldPatternChanged();
    // The selection was made, changed or removed.
    void selectionChanged();

protected:
    // Shift and the left button on `back` select instead of editing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createScrollArea();
    void createArrowKeys();
    void scrollTo(QPoint topLeft);
    // The wheel as the scroll area takes it over its view; false when the board does not scroll.
    bool scrollByWheel(QWheelEvent& event);
    void mouseDown(int button, QPointF position);
    void mouseMove(int buttons, QPointF position);
    void mouseUp();
    // Applies the buttons to the cell under `position` and redraws it.
    void edit(QPointF position, int buttons);
    // The held pattern moves under `position`, when that is on the board.
    void moveHeldPattern(QPointF position);
    void showHeldPattern();
    // The cell under `position`, or the board's cell nearest to it when it lies off the board.
    QPoint cellNear(QPointF position) const;
    bool selectionMouseEvent(QEvent* event);

    AppState& m_model;
    PictureSurface* m_back = nullptr;
    QScrollArea* m_scroll = nullptr;  // made when a board first does not fit the screen
    QSize m_viewport;                 // the part of `back` the scroll area shows
    PictureSurface* m_gray = nullptr;
    PictureSurface* m_orange = nullptr;
    std::optional<FloatingPattern> m_held;
    PasteOverlay* m_overlay = nullptr;
    QShortcut* m_dropHeld = nullptr;      // Escape, while a pattern is held
    std::vector<QShortcut*> m_arrowKeys;  // enabled while the board scrolls
    bool m_ignoreUntilUp = false;  // the button that placed or dropped a pattern is still down
    std::optional<CellBox> m_selection;
    SelectionOverlay* m_selectionOverlay = nullptr;
    std::optional<QPoint> m_selectionAnchor;  // the cell a Shift drag began on, while it goes on
};

}  // namespace zellwerk
