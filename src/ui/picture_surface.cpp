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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setBackgroundColor(const QColor& color)
{
    m_colors[0] = color.rgb();
    applyColorTable();
    clear();
}

QColor PictureSurface::backgroundColor() const { return QColor(m_colors[0]); }

void PictureSurface::setIndexedColor(int index, const QColor& color)
{
    if (index < 1 || index > 255)
        return;
    while (m_colors.size() <= index)
        m_colors.append(qRgb(0, 0, 0));
    m_colors[index] = color.rgb();
    applyColorTable();
    update();
}

void PictureSurface::setSurfaceSize(int width, int height)
{
    setFixedSize(std::max(width, 0), std::max(height, 0));
    m_image = QImage();  // the old image goes before the new one is allocated
    if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide)
        m_image = QImage(width, height, QImage::Format_Indexed8);
    applyColorTable();
    clear();
}

void PictureSurface::clear()
{
    if (!m_image.isNull())
        m_image.fill(0u);
    update();
}

void PictureSurface::refresh() { update(); }

void PictureSurface::refresh(const QRect& changed)
{
    if (!changed.isEmpty())
        update(changed);
}

void PictureSurface::applyColorTable()
{
    if (!m_image.isNull())
        m_image.setColorTable(m_colors);
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect drawn = exposed & m_image.rect();
    // Only the exposed part is converted for the screen, a band of rows at a time, so that
    // showing a large surface needs little memory beyond the image itself.
    constexpr int bandRows = 256;
    for (int top = drawn.top(); top <= drawn.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, drawn.bottom() + 1 - top);
        const QRect band(drawn.left(), top, drawn.width(), rows);
        painter.drawImage(band.topLeft(), m_image.copy(band));
    }
    const QRegion rest = QRegion(exposed) - QRegion(drawn);
    for (const QRect& r : rest)
        painter.fillRect(r, backgroundColor());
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
