/*
 * Keeps an off-screen RGB image for the part of a widget given by m_imageArea and paints the
 * background colour everywhere else. setSurfaceSize and setShownArea choose that part, cut to the
 * widget's rectangle, and call allocateImage and then clear, because a new QImage starts with
 * undefined pixels. Drawing changes only the image; refresh or clear then schedules the repaint in
 * which paintEvent copies it to the screen.
 */
#include "picture_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zellwerk {

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent)
{
    // Movement without a held button is reported too; with one held, Qt grabs the mouse.
    setMouseTracking(true);
    // Qt no longer erases the widget before painting, so paintEvent has to cover every pixel of
    // its region.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setBackgroundColor(const QColor& color)
{
    m_colors[0] = color.rgb();
    clear();
}

QColor PictureSurface::backgroundColor() const { return QColor(m_colors[0]); }

void PictureSurface::setIndexedColor(int index, const QColor& color)
{
    if (index < 1 || index > 255)
        return;
    // Skipped indices become black: setting index 3 in a table of one entry also creates 1 and 2.
    while (m_colors.size() <= index)
        m_colors.append(qRgb(0, 0, 0));
    m_colors[index] = color.rgb();
}

QRgb PictureSurface::indexedColor(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors[index] : qRgb(0, 0, 0);
}

void PictureSurface::setSurfaceSize(int width, int height)
{
    setSurfaceSize(width, height, QRect(0, 0, width, height));
}

void PictureSurface::setSurfaceSize(int width, int height, const QRect& shownArea)
{
    // This resizes the widget at once, so rect() below already has the new size.
    setFixedSize(std::max(width, 0), std::max(height, 0));
    allocateImage(rect() & shownArea);
    clear();
}

void PictureSurface::setShownArea(const QRect& shownArea)
{
    const QRect imageArea = rect() & shownArea;
    // An unchanged area keeps its picture; otherwise the drawing is lost, and imageMoved is
    // emitted once the new image is blank.
    if (imageArea == m_imageArea)
        return;
    allocateImage(imageArea);
    clear();
    emit imageMoved();
}

void PictureSurface::allocateImage(const QRect& imageArea)
{
    m_image = QImage();  // the old image goes before the new one is allocated
    m_imageArea = imageArea;
    // An empty or oversized area leaves the image null, although m_imageArea is set.
    if (!imageArea.isEmpty() && imageArea.width() <= kMaxImageSide &&
        imageArea.height() <= kMaxImageSide)
        m_image = QImage(imageArea.size(), QImage::Format_RGB32);
}

void PictureSurface::clear()
{
    if (!m_image.isNull())
        m_image.fill(m_colors[0]);
    update();
}

void PictureSurface::refresh() { update(); }

void PictureSurface::refresh(const QRegion& changed)
{
    if (!changed.isEmpty())
        update(changed);
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The painter is clipped to the region to repaint: only its pixels are copied.
    const QRect drawn = m_image.isNull() ? QRect() : m_imageArea;
    if (!drawn.isEmpty())
        painter.drawImage(drawn.topLeft(), m_image);
    const QRegion rest = event->region() - QRegion(drawn);
    for (const QRect& r : rest)
        painter.fillRect(r, backgroundColor());
}

void PictureSurface::mousePressEvent(QMouseEvent* event)
{
    // A press reports the one button that caused it, while a move reports all those held, so left
    // and right together give 3.
    emit mouseDown(buttonBits(event->button()), event->position());
}

void PictureSurface::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(buttonBits(event->buttons()), event->position());
}

int buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= 1;
    if (buttons & Qt::RightButton)
        bits |= 2;
    if (buttons & Qt::MiddleButton)
        bits |= 4;
    return bits;
}

}  // namespace zellwerk
