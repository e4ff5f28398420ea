// frmMain: the board view, mouse editing and the board commands Clear, Random and Invert.
#include <chrono>

#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>

#include "app_info.h"
#include "board_commands.h"
#include "board_drawing.h"
#include "cell_editing.h"
#include "frmmain.h"
#include "messages.h"
#include "numbers.h"
#include "picture_surface.h"
#include "settings_range.h"

namespace zellwerk {

namespace {

// Turns mouse positions and button clicks into changes of the grids in m_state, then redraws
// through the image of m_back and shows the live count. A press or move passes through editCell,
// which changes at most one cell, reports a real change to the history and repaints that cell;
// Clear, Random and Invert change the whole grid and repaint it all. Both paths return early while
// m_state.running is set, since the run works on the same grids.
std::int32_t nearestPixel(double position) { return saturateToInt32(roundHalfEven(position)); }

}  // namespace

// Runs again from zoomBy and restoreState after a new cell size or board size. It sets no live
// count itself; both callers count the cells afterwards.
void frmMain::init()
{
    // Sizes the layout cannot take never get this far from the settings, the dialog or Open;
    // the same rule keeps any other caller's values drawable.
    bringIntoRange(m_state);
    m_state.grids.resizeBoard(m_state.boardMax);
    m_random.seed(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));

    m_back->setToolTip(QString());
    layOutWindow();

    // m_orange must have its colour before it is copied to kLiveIndex below. Drawing comes last
    // because layOutWindow has resized and cleared the image.
    m_orange->setBackgroundColor(QColor(m_state.areaR, m_state.areaG, m_state.areaB));
    m_back->setIndexedColor(kDeadIndex, m_gray->backgroundColor());
    m_back->setIndexedColor(kLiveIndex, m_orange->backgroundColor());
    m_cmdStop->setEnabled(false);
    displayAll();
}

BoardColours frmMain::boardColours() const
{
    return {m_back->indexedColor(kDeadIndex), m_back->indexedColor(kLiveIndex)};
}

void frmMain::displayAll()
{
    m_back->refresh(drawBoard(m_state.grids, m_state.areaSize, boardColours(), m_back->image(),
                              m_back->imageOrigin()));
}

void frmMain::displayPoint(int x, int y)
{
    m_back->refresh(drawCell(m_state.grids, x, y, m_state.areaSize, boardColours(),
                             m_back->image(), m_back->imageOrigin()));
}

void frmMain::showLiveCount(std::int32_t count) { m_lblCount->setText(QString::number(count)); }

void frmMain::backMouseDown(int button, QPointF position)
{
    if (m_state.running)
        return;
    // Comes before editCell, whose changes are added to the history; moves begin no edit of their
    // own.
    m_history.beginCellEdit();
    editCell(nearestPixel(position.x()), nearestPixel(position.y()), button);
}

void frmMain::backMouseMove(int buttons, QPointF position)
{
    if (m_state.running)
        return;
    editCell(nearestPixel(position.x()), nearestPixel(position.y()), buttons);
    showLiveCount(m_state.liveCount);
}

// A click edits without a movement after it, so the count is also shown when the button is let go.
void frmMain::backMouseUp()
{
    if (m_state.running)
        return;
    showLiveCount(m_state.liveCount);
}

void frmMain::editCell(std::int32_t x, std::int32_t y, int button)
{
    const std::optional<QPoint> cell = cellAtPixel(x, y, m_state.areaSize, m_state.boardMax);
    if (!cell)
        return;
    // Read before setBoard overwrites it: the live count and the undo entry both need the old
    // value.
    const Cell old = m_state.grids.board(cell->x(), cell->y());
    if (const std::optional<Cell> value = editedValue(old, button)) {
        m_state.grids.setBoard(cell->x(), cell->y(), *value);
        m_state.liveCount += liveCountChange(old, *value);
        // A drag reports many positions within one cell. Only a differing value is noted, because
        // noteCellChange also clears m_stepsContinue.
        if (*value != old)
            noteCellChange(cell->x(), cell->y(), old, *value);
    }
    displayPoint(cell->x(), cell->y());
}

// True means the user has been told to stop the run and the caller must return without changing
// anything.
bool frmMain::refusedDuringRun()
{
    if (!m_state.running)
        return false;
    showMessage(QStringLiteral("ストップしてください"), MessageIcon::Exclamation, appTitle());
    return true;
}

void frmMain::cmdClearClick()
{
    if (refusedDuringRun())
        return;
    m_state.grids.clearBoard();
    m_lblCount->setText(QStringLiteral("0"));
    m_state.liveCount = 0;
    displayAll();
}

void frmMain::cmdHantenClick()
{
    if (refusedDuringRun())
        return;
    const std::int32_t count = invertBoard(m_state.grids);
    showLiveCount(count);
    m_state.liveCount = count;
    displayAll();
}

void frmMain::cmdRandomClick()
{
    if (refusedDuringRun())
        return;
    const std::int32_t count = randomizeBoard(m_state.grids, m_random);
    showLiveCount(count);
    m_state.liveCount = count;
    displayAll();
}

}  // namespace zellwerk
