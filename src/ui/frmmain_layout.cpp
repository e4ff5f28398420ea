// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the layout of the window for the board and the screen: the board view at the top-left
// of the client area, `back` in a scroll area there when the window would not fit the screen.
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include "frmmain.h"
#include "settings_range.h"

namespace zellwerk {

namespace {

// The window frame's extra width and height, as far as it is known yet.
QSize frameExtent(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

}  // namespace

void frmMain::layOutWindow()
{
    m_fittedFrame = frameExtent(*this);
    m_geometry =
        fittedWindowGeometry(m_state.boardMax, m_state.areaSize, availableClientSize(m_fittedFrame),
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_client->setFixedSize(m_geometry.client);
    m_boardView->place(m_geometry);
    m_fraCommand->move(kFraCommandRect.left(), m_geometry.frameTop);
    layout()->activate();
    keepOnScreen();
}

// A window that grew (Open, the settings dialog, zoom, a frame added late) moves back onto the
// screen's available area, its top-left corner first where it is larger than that area.
void frmMain::keepOnScreen()
{
    const QScreen* shownOn = screen();
    if (!shownOn || !isVisible())
        return;
    const QRect available = shownOn->availableGeometry();
    QRect placed = frameGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    const QPoint topLeft(std::max(placed.left(), available.left()),
                         std::max(placed.top(), available.top()));
    if (topLeft != frameGeometry().topLeft())
        move(topLeft);
}

// The frame is known only once the window is shown, or later when a window manager adds it:
// where it changes what fits, the window is laid out again and kept on the screen.
void frmMain::refitToFrame()
{
    const QSize frame = frameExtent(*this);
    if (frame == m_fittedFrame)
        return;
    m_fittedFrame = frame;
    const WindowGeometry fitted =
        fittedWindowGeometry(m_state.boardMax, m_state.areaSize, availableClientSize(frame),
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (fitted.client == m_geometry.client && fitted.scrollArea == m_geometry.scrollArea)
        return;
    layOutWindow();
    displayAll();
}

// The client area's room on the screen: its available area less the window's frame (as far as
// it is known yet) and the menu bar.
QSize frmMain::availableClientSize(QSize frame) const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return QSize(kMaxPixelExtent, kMaxPixelExtent);
    return shownOn->availableGeometry().size() - frame - QSize(0, menuBar()->sizeHint().height());
}

}  // namespace zellwerk
