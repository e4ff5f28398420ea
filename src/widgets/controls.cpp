// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "picture_surface.h"

namespace zellwerk {

namespace {

// Makes named child widgets of the given parent at pixel positions. Number labels also get a font
// shrunk until their designed text fits.
constexpr int kNumberPixelSize = 16;

QFont fontFitting(QFont font, const QString& contents, int width)
{
    // Measures again after each pixel taken off, since widths need not scale evenly. It stops at 1
    // even if the text is still too wide, because a pixel size must be above 0. A font sized in
    // points reports -1 and comes back unchanged.
    while (font.pixelSize() > 1 && QFontMetrics(font).horizontalAdvance(contents) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& rect)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(topLeft);
    // The size is taken from the text and font of this moment; a later change of either needs
    // another adjustSize.
    label->adjustSize();
    return label;
}

QLabel* makeNumberLabel(QWidget* parent, const char* name, const QString& designed,
                        const QRect& rect, JapaneseFontKind fontKind)
{
    auto* label = new QLabel(designed, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The geometry must be set before this, since the width to fit is read from the label's
    // contents rectangle. The font is fitted to the designed text only, so longer text set later
    // can be cut off.
    label->setFont(fontFitting(japaneseFont(fontKind, kNumberPixelSize), designed,
                               label->contentsRect().width()));
    return label;
}

PictureSurface* makePicture(QWidget* parent, const char* name, const QRect& rect,
                            const QColor& background)
{
    auto* picture = new PictureSurface(parent);
    picture->setObjectName(QLatin1String(name));
    picture->move(rect.topLeft());
    picture->setSurfaceSize(rect.width(), rect.height());
    picture->setBackgroundColor(background);
    return picture;
}

}  // namespace zellwerk
