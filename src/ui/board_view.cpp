// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_view.h"

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include "board_geometry.h"
#include "cell_editing.h"
#include "controls.h"
#include "numbers.h"
#include "paste_overlay.h"
#include "picture_surface.h"
#include "selection_overlay.h"
#include "view_gestures.h"

namespace zellwerk {

namespace {

// Shows the model's board in a picture surface and turns mouse, wheel and key input into cell
// edits, a selection, a floating pattern or scrolling. Mouse events on `back` pass through
// selectionMouseEvent by way of the event filter; those it does not consume can reach mouseDown,
// mouseMove and mouseUp, which move a held pattern or edit the model directly and signal the
// owner. m_held, m_selectionAnchor and m_ignoreUntilUp decide which use a button press has, and a
// running model blocks edits and new selections. Scrolling works only after place has put `back`
// into the scroll area.
constexpr QRgb kDeadColour = qRgb(224, 224, 224);

std::int32_t nearestPixel(double position) { return saturateToInt32(roundHalfEven(position)); }

PictureSurface* makeSwatch(QWidget* parent, const char* name, const QRect& rect)
{
    PictureSurface* swatch = makePicture(parent, name, rect, QColor(255, 255, 255));
    swatch->hide();
    return swatch;
}

}  // namespace

BoardView::BoardView(AppState& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("boardView"));
    m_back = new PictureSurface(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setBackgroundColor(QColor(255, 255, 255));
    m_back->setGeometry(designRect(120, 120, 2895, 2895));
    connect(m_back, &PictureSurface::mouseDown, this, &BoardView::mouseDown);
    connect(m_back, &PictureSurface::mouseMove, this, &BoardView::mouseMove);
    connect(m_back, &PictureSurface::mouseUp, this, &BoardView::mouseUp);
    // When the image covers another part of the surface, its cells have to be drawn anew, so a
    // scroll ends in drawAll.
    connect(m_back, &PictureSurface::imageMoved, this, &BoardView::drawAll);
    auto* gestures = new ViewGestures(
        m_back, {[this] { return scrolls(); }, [this] { return shownArea().topLeft(); },
                 [this](QPoint at) { scrollTo(at); },
                 [this](QWheelEvent& event) { return scrollByWheel(event); }});
    connect(gestures, &ViewGestures::zoomRequested, this, &BoardView::zoomRequested);

    // Qt calls the filter installed last first, so this one sees an event before filters that were
    // put on `back` earlier.
    m_back->installEventFilter(this);

    m_selectionOverlay = new SelectionOverlay(m_back);
    m_overlay = new PasteOverlay(m_back);
    // Escape is enabled only while a pattern is held, so at other times the key stays free for the
    // rest of the window.
    m_dropHeld = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_dropHeld->setContext(Qt::WindowShortcut);
    m_dropHeld->setEnabled(false);
    connect(m_dropHeld, &QShortcut::activated, this, &BoardView::dropHeldPattern);
    createArrowKeys();

    m_gray = makeSwatch(this, "gray", kGrayRect);
    m_orange = makeSwatch(this, "orange", kOrangeRect);
    showColours();
}

BoardColours BoardView::colours() const
{
    return {kDeadColour, qRgb(m_model.areaR, m_model.areaG, m_model.areaB)};
}

std::optional<QPoint> BoardView::cellAt(QPointF position) const
{
    return cellAtPixel(nearestPixel(position.x()), nearestPixel(position.y()), m_model.areaSize,
                       m_model.boardMax);
}

void BoardView::showColours()
{
    m_gray->setBackgroundColor(QColor(colours().dead));
    m_orange->setBackgroundColor(QColor(colours().live));
}

void BoardView::drawAll()
{
    m_back->refresh(drawBoard(m_model.grids, m_model.areaSize, colours(), m_back->image(),
                              m_back->imageOrigin()));
}

void BoardView::drawCell(int x, int y)
{
    // The namespace is spelled out because the member drawCell hides the free function of the same
    // name.
    m_back->refresh(zellwerk::drawCell(m_model.grids, x, y, m_model.areaSize, colours(),
                                       m_back->image(), m_back->imageOrigin()));
}

// `back` at the top-left, or in the scroll area there when the geometry says so; its image
// covers only what the scroll area shows. The selection keeps its part on the board.
void BoardView::place(const WindowGeometry& geometry)
{
    // Cell size and board side may both have changed. A held pattern is dropped, while the
    // selection goes through select again, which clips it to the new side, outlines it at the new
    // cell size, or clears it when nothing of it is left on the board.
    dropHeldPattern();
    if (m_selection)
        select(*m_selection);
    m_back->setToolTip(QString());
    const int side = geometry.boardSide;
    // The arrow key handlers dereference m_scroll, which stays null until a board first needs
    // scrolling, so they may be enabled only for a scrolled geometry.
    for (QShortcut* arrowKey : m_arrowKeys)
        arrowKey->setEnabled(geometry.scrolled);
    if (!geometry.scrolled) {
        resize(side, side);
        if (m_scroll && m_scroll->widget() == m_back) {
            // takeWidget hands ownership of `back` to the caller, so it is given back to this view
            // as its parent. setParent hides a widget, hence the show after it. The empty scroll
            // area is kept for the next large board.
            m_scroll->takeWidget();
            m_back->setParent(this);
            m_back->show();
            m_scroll->hide();
        }
        m_back->move(0, 0);
        m_back->setSurfaceSize(side, side);
        return;
    }
    resize(geometry.scrollArea);
    if (!m_scroll)
        createScrollArea();
    m_scroll->setGeometry(QRect(QPoint(0, 0), geometry.scrollArea));
    m_scroll->setHorizontalScrollBarPolicy(geometry.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(geometry.verticalBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    // Set before the bars are touched below, because their valueChanged handler builds the shown
    // area from m_viewport.
    m_viewport = geometry.viewport;
    // The shown part is given explicitly: a bar already at 0 emits no valueChanged on setValue(0),
    // so the handler cannot be relied on to set it.
    m_back->setSurfaceSize(side, side, QRect(QPoint(0, 0), m_viewport));
    // The scroll area becomes the owner and parent of `back` here; the check avoids setting it
    // again when one scrolled board follows another.
    if (m_scroll->widget() != m_back)
        m_scroll->setWidget(m_back);
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->show();
}

void BoardView::createScrollArea()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("backScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    // Scrolling moves the image to the part now shown, which is then drawn again.
    const auto showScrolledPart = [this] {
        const QPoint at(m_scroll->horizontalScrollBar()->value(),
                        m_scroll->verticalScrollBar()->value());
        m_back->setShownArea(QRect(at, m_viewport));
    };
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, showScrolledPart);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, showScrolledPart);
}

// The existence of m_scroll is not enough, since the scroll area outlives a return to a board
// shown whole; what counts is whether it contains `back` now.
bool BoardView::scrolls() const { return m_scroll && m_scroll->widget() == m_back; }

QRect BoardView::shownArea() const
{
    if (!scrolls())
        return QRect(QPoint(0, 0), m_back->size());
    return QRect(
        QPoint(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value()),
        m_viewport);
}

void BoardView::scrollTo(QPoint topLeft)
{
    if (!scrolls())
        return;
    // Each bar limits the value to its own range, so a target beyond the edge ends at the edge. A
    // bar that really changes triggers the redraw through valueChanged.
    m_scroll->horizontalScrollBar()->setValue(topLeft.x());
    m_scroll->verticalScrollBar()->setValue(topLeft.y());
}

void BoardView::createArrowKeys()
{
    // The bar is looked up when a key is pressed, not here: this runs in the constructor, before a
    // scroll area exists. The connection below copies this lambda and the array entry, as both
    // locals are gone by then.
    const auto scrollBar = [this](Qt::Orientation orientation) {
        return orientation == Qt::Horizontal ? m_scroll->horizontalScrollBar()
                                             : m_scroll->verticalScrollBar();
    };
    struct ArrowKey {
        Qt::Key key;
        Qt::Orientation orientation;
        QAbstractSlider::SliderAction action;
    };
    // clang-format off
    const ArrowKey keys[] = {
        {Qt::Key_Left, Qt::Horizontal, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Up, Qt::Vertical, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, Qt::Vertical, QAbstractSlider::SliderSingleStepAdd},
    };
    // clang-format on
    for (const ArrowKey& arrow : keys) {
        auto* shortcut = new QShortcut(QKeySequence(arrow.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this,
                [scrollBar, arrow] { scrollBar(arrow.orientation)->triggerAction(arrow.action); });
        m_arrowKeys.push_back(shortcut);
    }
}

bool BoardView::scrollByWheel(QWheelEvent& event)
{
    if (!scrolls())
        return false;
    const QPoint turn = event.angleDelta();
    // The axis with the larger turn wins and a tie goes to the vertical bar: (120, 30) scrolls
    // sideways, (0, 120) and (120, 120) scroll up or down.
    QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? m_scroll->horizontalScrollBar()
                                                              : m_scroll->verticalScrollBar();
    QCoreApplication::sendEvent(bar, &event);
    return true;
}

void BoardView::holdPattern(Pattern pattern, std::optional<Rule> rule)
{
    // Replaces a pattern already held. Its position is only a placeholder until centreOn sets it,
    // which must come before the overlay shows it.
    m_held = FloatingPattern{std::move(pattern), QPoint(), rule};
    const std::optional<QPoint> cell = cellAt(m_back->mapFromGlobal(QCursor::pos()));
    const int side = m_model.grids.side();
    // With the pointer off the board the middle cell is used, rounded down: on 60 cells per side
    // that is (29, 29).
    m_held->centreOn(cell ? *cell : QPoint((side - 1) / 2, (side - 1) / 2), side);
    m_dropHeld->setEnabled(true);
    showHeldPattern();
    emit heldPatternChanged();
}

void BoardView::dropHeldPattern()
{
    // Remembered before the reset, so that the signal comes only when a pattern was really held,
    // and listeners already find heldPattern() null. place can therefore call this
    // unconditionally.
    const bool held = m_held.has_value();
    m_held.reset();
    m_dropHeld->setEnabled(false);
    m_overlay->hide();
    if (held)
        emit heldPatternChanged();
}

void BoardView::showHeldPattern()
{
    m_overlay->showPattern(&*m_held, m_model.areaSize, colours().live);
}

void BoardView::turnHeldPattern(Turn turn)
{
    if (!m_held)
        return;
    const QRect cells = m_held->cells();
    // The middle is taken before the pattern is replaced, because the turned one may have other
    // dimensions. An even extent rounds down: 4 cells from column 10 have their middle at 10 + 3 /
    // 2 = 11.
    const QPoint middle(cells.left() + (cells.width() - 1) / 2,
                        cells.top() + (cells.height() - 1) / 2);
    m_held->pattern = turnedPattern(m_held->pattern, turn);
    m_held->centreOn(middle, m_model.grids.side());
    showHeldPattern();
}

void BoardView::select(const CellBox& box)
{
    // The clipped copy is made first, since `box` may refer to m_selection itself, as it does when
    // place calls this.
    const CellBox part = clippedToBoard(box, m_model.grids.side());
    if (part.width == 0) {
        clearSelection();
        return;
    }
    const bool changed = m_selection != part;
    m_selection = part;
    // The outline is shown again even for an unchanged box, because the cell size may differ; only
    // the signal depends on a change. An empty m_selection compares unequal to any box.
    m_selectionOverlay->showBox(part, m_model.areaSize);
    if (changed)
        emit selectionChanged();
}

void BoardView::clearSelection()
{
    m_selectionOverlay->hide();
    if (m_selection) {
        m_selection.reset();
        emit selectionChanged();
    }
}

QPoint BoardView::cellNear(QPointF position) const
{
    // The last pixel that still belongs to a cell. With a margin of 4, 60 cells of 10 pixels end
    // at 4 + 600 - 1 = 603, and (603 - 4) / 10 gives column 59; one pixel more would be off the
    // board.
    const int last = kBoardMargin + m_model.grids.side() * m_model.areaSize - 1;
    const auto onBoard = [last](double at) {
        return std::clamp(nearestPixel(at), kBoardMargin, last);
    };
    return cellAtPixel(onBoard(position.x()), onBoard(position.y()), m_model.areaSize,
                       m_model.grids.boardMax())
        .value_or(QPoint());
}

bool BoardView::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here, so the surface emits no mouse signal for it and no edit
    // begins.
    if (watched == m_back && selectionMouseEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A Shift drag with the left button selects the rectangle from the cell it began on to the cell
// under the pointer; the surface does not see its events, so nothing is edited.
bool BoardView::selectionMouseEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && !m_selectionAnchor) {
        // A drag may not start while m_ignoreUntilUp is set: the release would be consumed here
        // and mouseUp could not clear the flag.
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ShiftModifier) ||
            m_held || m_model.running || m_ignoreUntilUp)
            return false;
        m_selectionAnchor = cellNear(mouse->position());
    }
    if (!m_selectionAnchor)
        return false;
    // Copied, because a release clears the anchor before the final box is selected.
    const QPoint from = *m_selectionAnchor;
    const QPoint to = cellNear(mouse->position());
    // On a release, buttons() no longer contains the button let go. Releasing another button while
    // the left one is down therefore keeps the drag going.
    if (type == QEvent::MouseButtonRelease && !(mouse->buttons() & Qt::LeftButton))
        m_selectionAnchor.reset();
    // Both end cells belong to the box, hence the + 1, and the drag may go either way: from column
    // 7 to column 3 gives x = 3 and width 5. A press alone selects one cell.
    select(CellBox{std::min(from.x(), to.x()), std::min(from.y(), to.y()),
                   std::abs(to.x() - from.x()) + 1, std::abs(to.y() - from.y()) + 1});
    return true;
}

void BoardView::moveHeldPattern(QPointF position)
{
    // Needs a held pattern. Off the board the pattern stays where it last was.
    if (const std::optional<QPoint> cell = cellAt(position)) {
        m_held->centreOn(*cell, m_model.grids.side());
        showHeldPattern();
    }
}

void BoardView::mouseDown(int button, QPointF position)
{
    if (m_model.running)
        return;
    if (m_held) {
        // Set for any button, so the moves and the release that belong to this press do not edit
        // cells once the pattern is gone.
        m_ignoreUntilUp = true;
        moveHeldPattern(position);
        if (button == 1) {
            // Moved out before the drop destroys m_held. The optional still counts as filled after
            // the move, so heldPatternChanged is emitted, and the owner gets placeRequested when
            // the view holds nothing.
            const FloatingPattern placed = std::move(*m_held);
            dropHeldPattern();
            emit placeRequested(placed);
        } else if (button == 2) {
            dropHeldPattern();
        }
        return;
    }
    if (m_selection) {
        const std::optional<QPoint> cell = cellAt(position);
        const CellBox& box = *m_selection;
        // The box covers x up to but not including x + width: with x = 3 and width 5, column 7 is
        // inside and column 8 clears the selection. The click goes on to edit its cell in either
        // case.
        if (!cell || cell->x() < box.x || cell->x() >= box.x + box.width || cell->y() < box.y ||
            cell->y() >= box.y + box.height)
            clearSelection();
    }
    // Emitted before the first change, so that the owner can open a new edit before cellEdited
    // arrives.
    emit editBegun();
    edit(position, button);
}

void BoardView::mouseMove(int buttons, QPointF position)
{
    if (m_model.running)
        return;
    if (m_held) {
        moveHeldPattern(position);
        return;
    }
    if (m_ignoreUntilUp)
        return;
    // With no button down, or several, editedValue gives nothing, and the cell is only redrawn.
    edit(position, buttons);
    emit editMoved();
}

// A click edits without a movement after it, so the owner also hears when the button is let go.
void BoardView::mouseUp()
{
    if (m_model.running)
        return;
    if (m_ignoreUntilUp) {
        m_ignoreUntilUp = false;
        return;
    }
    emit editEnded();
}

void BoardView::edit(QPointF position, int buttons)
{
    const std::optional<QPoint> cell = cellAt(position);
    if (!cell)
        return;
    // Read before the write, since both the live count and the signal need the old value.
    const Cell old = m_model.grids.board(cell->x(), cell->y());
    if (const std::optional<Cell> value = editedValue(old, buttons)) {
        m_model.grids.setBoard(cell->x(), cell->y(), *value);
        m_model.liveCount += liveCountChange(old, *value);
        // A left click on a cell already holding 1 changes nothing and is not reported, so
        // listeners receive real changes only.
        if (*value != old)
            emit cellEdited(cell->x(), cell->y(), old, *value);
    }
    drawCell(cell->x(), cell->y());
}

}  // namespace zellwerk
