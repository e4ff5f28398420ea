// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PictureSurface: a widget that shows a persistent off-screen image of its own.
//
// The image is in the format the screen uses (Format_RGB32), so painting copies it without a
// conversion, and it covers only the part of the surface that can be shown (the shown area, the
// whole surface unless its owner says otherwise): memory follows what is on screen, not the size
// of the surface. An image wider or higher than kMaxImageSide, or one that cannot be allocated,
// is null: drawing into it is skipped by its users and painting shows the background colour.
//
// Mouse events carry the button bit set of the board's editing (1 left, 2 right, 4 middle) and the
// position in pixels. While a button is held, movement keeps being reported outside the surface.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QWidget>

#include "board_geometry.h"
class QPainter;

namespace zellwerk {

class PictureSurface : public QWidget {
    Q_OBJECT
public:
    // The largest width and height of the image: the 16-bit pixel extent.
    static constexpr int kMaxImageSide = kMaxPixelExtent;

    explicit PictureSurface(QWidget* parent = nullptr);

    // Sets the background colour (white until set) and fills the whole image with it.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // Sizes the surface; the image covers the shown area within it, given in surface pixels,
    // and is filled with the background colour.
    void setSurfaceSize(int width, int height);
    void setSurfaceSize(int width, int height, const QRect& shownArea);
    // Moves the image to another shown area. When that changes the part the image covers, the
    // image is filled with the background and imageMoved is emitted for its owner to draw again.
    void setShownArea(const QRect& shownArea);
    // Fills the image with the background colour.
    void clear();
    // Shows the changed part of the image (in surface pixels) on screen.
    void refresh(const QRegion& changed);

    // The persistent image, for drawing; its top-left pixel is imageOrigin() of the surface.
    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }
    QPoint imageOrigin() const { return m_imageArea.topLeft(); }

signals:
    void mouseDown(int button, QPointF position);
    void mouseMove(int buttons, QPointF position);
    void mouseUp(int button, QPointF position);
    void imageMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool copyToPaintDevice(QPainter& painter, const QRegion& region) const;
    // Allocates the image for the part of the surface the shown area covers.
    void allocateImage(const QRect& imageArea);

    QRgb m_background = qRgb(255, 255, 255);
    QRect m_imageArea;
    QImage m_image;
};

// The button bit set of one Qt button or of a set of held buttons: 1 left, 2 right, 4 middle.
int buttonBits(Qt::MouseButtons buttons);

}  // namespace zellwerk
