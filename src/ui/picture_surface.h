#pragma once
// PictureSurface: a widget that shows a persistent off-screen image of its own.
//
// The image holds 8-bit colour indices into a small colour table; index 0 is the background
// colour. That keeps a surface of the largest size (kMaxImageSide square) near 1 GiB. A larger
// size, or an image that cannot be allocated, leaves the image null: drawing into it is skipped by
// its users and painting shows the background colour.
//
// Mouse events carry the button bit set of the board's editing (1 left, 2 right, 4 middle) and the
// position in pixels. While a button is held, movement keeps being reported outside the surface.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace zellwerk {

class PictureSurface : public QWidget {
    Q_OBJECT
public:
    // The largest width and height of the image: the 16-bit pixel extent.
    static constexpr int kMaxImageSide = 32767;

    explicit PictureSurface(QWidget* parent = nullptr);

    // Sets colour index 0 and fills the whole image with it.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;
    // Sets a further colour index (1 to 255) of the image; pixels holding it change colour.
    void setIndexedColor(int index, const QColor& color);

    // Sizes the surface and its image; the new image is filled with the background colour.
    void setSurfaceSize(int width, int height);
    // Fills the image with the background colour.
    void clear();
    // Shows the image, or the changed part of it, on screen.
    void refresh();
    void refresh(const QRect& changed);

    // The persistent image, for drawing by colour index. Null when it could not be allocated.
    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

signals:
    void mouseDown(int button, QPointF position);
    void mouseMove(int buttons, QPointF position);
    void mouseUp(int button, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyColorTable();

    QList<QRgb> m_colors{qRgb(255, 255, 255)};
    QImage m_image;
};

// The button bit set of one Qt button or of a set of held buttons: 1 left, 2 right, 4 middle.
int buttonBits(Qt::MouseButtons buttons);

}  // namespace zellwerk
