// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Japanese fonts of the windows: the Windows fonts they were designed with when installed,
// otherwise an installed Japanese font of the same kind.

#include <QFont>
#include <QStringList>

namespace zellwerk {

enum class JapaneseFontKind {
    Monospaced,    // "ＭＳ ゴシック"
    Proportional,  // "ＭＳ Ｐゴシック"
};

// The families asked for, best first.
QStringList japaneseFontFamilies(JapaneseFontKind kind);

// The first of japaneseFontFamilies(kind) that is installed; empty when none is.
QString installedJapaneseFontFamily(JapaneseFontKind kind);

// A regular font of that kind and pixel size. With no Japanese font installed it is the
// toolkit's default font of that kind (fixed pitch for Monospaced).
QFont japaneseFont(JapaneseFontKind kind, int pixelSize);

}  // namespace zellwerk
