// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace zellwerk {

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent)
{
    // Movement without a held button is reported too; with one held, Qt grabs the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setBackgroundColor(const QColor& color)
{
    m_background = color.rgb();
    clear();
}

QColor PictureSurface::backgroundColor() const { return QColor(m_background); }

void PictureSurface::setSurfaceSize(int width, int height)
{
    setSurfaceSize(width, height, QRect(0, 0, width, height));
}

void PictureSurface::setSurfaceSize(int width, int height, const QRect& shownArea)
{
    setFixedSize(std::max(width, 0), std::max(height, 0));
    allocateImage(rect() & shownArea);
    clear();
}

void PictureSurface::setShownArea(const QRect& shownArea)
{
    const QRect imageArea = rect() & shownArea;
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
    if (!imageArea.isEmpty() && imageArea.width() <= kMaxImageSide &&
        imageArea.height() <= kMaxImageSide)
        m_image = QImage(imageArea.size(), QImage::Format_RGB32);
}

void PictureSurface::clear()
{
    if (!m_image.isNull())
        m_image.fill(m_background);
    update();
}

void PictureSurface::refresh(const QRegion& changed)
{
    if (!changed.isEmpty())
        update(changed);
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect drawn = m_image.isNull() ? QRect() : m_imageArea;
    if (!drawn.isEmpty() && !copyToPaintDevice(painter, event->region() & drawn))
        painter.drawImage(drawn.topLeft(), m_image);  // clipped to the region to repaint
    const QRegion rest = event->region() - QRegion(drawn);
    for (const QRect& r : rest)
        painter.fillRect(r, backgroundColor());
}

namespace {

// Formats that store an opaque pixel in the same four bytes as Format_RGB32, 0xffRRGGBB: the
// X server's backing store uses ARGB32_Premultiplied, the offscreen one RGB32.
bool holdsOpaquePixelsAsRgb32(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

// The region's pixels copied row by row straight into the image the painter draws on, when that
// is an image storing them alike (the window's backing store) and the painter only translates.
// Drawing the image through a clip of many rectangles costs far more: the painter splits it into
// spans and hands them to a pool of threads.
bool PictureSurface::copyToPaintDevice(QPainter& painter, const QRegion& region) const
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    if (!holdsOpaquePixelsAsRgb32(target->format()) || transform.type() > QTransform::TxTranslate)
        return false;
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    constexpr qsizetype kBytesPerPixel = 4;
    for (const QRect& r : region) {
        const QRect to = r.translated(offset) & target->rect();
        const QPoint from = to.topLeft() - offset - m_imageArea.topLeft();
        const auto bytes = std::size_t(to.width() * kBytesPerPixel);
        for (int row = 0; row < to.height(); ++row)
            std::memcpy(target->scanLine(to.top() + row) + to.left() * kBytesPerPixel,
                        m_image.constScanLine(from.y() + row) + from.x() * kBytesPerPixel, bytes);
    }
    return true;
}

void PictureSurface::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(buttonBits(event->button()), event->position());
}

void PictureSurface::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(buttonBits(event->buttons()), event->position());
}

void PictureSurface::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(buttonBits(event->button()), event->position());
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
