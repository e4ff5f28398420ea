// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the main window and the settings dialog make alike: each named as the design names
// it and placed in pixels.

#include <QPoint>
#include <QRect>
#include <QString>

#include "japanese_fonts.h"

#include <QColor>

class QLabel;
class QPushButton;
class QWidget;

namespace zellwerk {

class PictureSurface;

// A push button with its caption in `rect`.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& rect);

// A caption label with its top-left corner at `topLeft`, as large as its text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);

// A right-aligned number label in `rect`, in the font of `fontKind` at 16 pixels (12 points at 96
// dots per inch). `designed` is its designed contents, as wide as the widest it shows: the font is
// made smaller only as far as needed for it to fit, since a fallback font's digits can be wider
// than the designed font's and the leading digit would be cut off.
QLabel* makeNumberLabel(QWidget* parent, const char* name, const QString& designed,
                        const QRect& rect, JapaneseFontKind fontKind);

// A picture surface in `rect` whose image is filled with `background`.
PictureSurface* makePicture(QWidget* parent, const char* name, const QRect& rect,
                            const QColor& background);

}  // namespace zellwerk
