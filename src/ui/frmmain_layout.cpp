// frmMain: the layout of the window for the board and the screen: `back` at the top-left of the
// client area, or in a scroll area there when the window would not fit the screen.
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "frmmain.h"
#include "picture_surface.h"
#include "settings_range.h"

namespace zellwerk {

namespace {

// The window frame's extra width and height, as far as it is known yet.
QSize frameExtent(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

}  // namespace

void frmMain::layOutWindow()
{
    m_fittedFrame = frameExtent(*this);
    m_geometry = fittedWindowGeometry(m_state.boardMax, m_state.areaSize,
                                      availableClientSize(m_fittedFrame),
                                      style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_client->setFixedSize(m_geometry.client);
    placeBack(m_geometry);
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
    const WindowGeometry fitted = fittedWindowGeometry(
        m_state.boardMax, m_state.areaSize, availableClientSize(frame),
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
    return shownOn->availableGeometry().size() - frame -
           QSize(0, menuBar()->sizeHint().height());
}

// `back` at the top-left of the client area, or in the scroll area there when the geometry says
// so; its image covers only what the scroll area shows.
void frmMain::placeBack(const WindowGeometry& geometry)
{
    const int side = geometry.boardSide;
    if (!geometry.scrolled) {
        if (m_backScroll && m_backScroll->widget() == m_back) {
            m_backScroll->takeWidget();
            m_back->setParent(m_client);
            m_back->show();
            m_backScroll->hide();
        }
        m_back->move(0, 0);
        m_back->setSurfaceSize(side, side);
        return;
    }
    if (!m_backScroll)
        createBackScroll();
    m_backScroll->setGeometry(QRect(QPoint(0, 0), geometry.scrollArea));
    m_backScroll->setHorizontalScrollBarPolicy(geometry.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
    m_backScroll->setVerticalScrollBarPolicy(geometry.verticalBar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    m_backViewport = geometry.viewport;
    m_back->setSurfaceSize(side, side, QRect(QPoint(0, 0), m_backViewport));
    if (m_backScroll->widget() != m_back)
        m_backScroll->setWidget(m_back);
    m_backScroll->horizontalScrollBar()->setValue(0);
    m_backScroll->verticalScrollBar()->setValue(0);
    m_backScroll->show();
}

void frmMain::createBackScroll()
{
    m_backScroll = new QScrollArea(m_client);
    m_backScroll->setObjectName(QStringLiteral("backScroll"));
    m_backScroll->setFrameShape(QFrame::NoFrame);
    m_backScroll->setWidgetResizable(false);
    // Scrolling moves the image to the part now shown, which is then drawn again.
    const auto showScrolledPart = [this] {
        const QPoint at(m_backScroll->horizontalScrollBar()->value(),
                        m_backScroll->verticalScrollBar()->value());
        m_back->setShownArea(QRect(at, m_backViewport));
    };
    connect(m_backScroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, showScrolledPart);
    connect(m_backScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, showScrolledPart);
}

}  // namespace zellwerk
