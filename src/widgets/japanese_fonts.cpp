// SPDX-License-Identifier: GPL-3.0-or-later
#include "japanese_fonts.h"

#include <QFontDatabase>

namespace zellwerk {

// Chooses a font by trying a kind's family names in order against the installed ones. When none
// matches, a system or default font stands in, and size, weight and slant are set in either case.
// The font database needs a running QGuiApplication.
QStringList japaneseFontFamilies(JapaneseFontKind kind)
{
    if (kind == JapaneseFontKind::Monospaced) {
        // Order is preference. Some fonts stand under both a Japanese and a Latin name, as the
        // database may list either.
        return {QStringLiteral("ＭＳ ゴシック"),
                QStringLiteral("MS Gothic"),
                QStringLiteral("Noto Sans Mono CJK JP"),
                QStringLiteral("IPAGothic"),
                QStringLiteral("IPAゴシック"),
                QStringLiteral("TakaoGothic"),
                QStringLiteral("VL Gothic")};
    }
    return {QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
            QStringLiteral("IPA Pゴシック"),    QStringLiteral("TakaoPGothic"),
            QStringLiteral("VL PGothic")};
}

QString installedJapaneseFontFamily(JapaneseFontKind kind)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : japaneseFontFamilies(kind)) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

QFont japaneseFont(JapaneseFontKind kind, int pixelSize)
{
    QFont font;
    const QString family = installedJapaneseFontFamily(kind);
    // With no match, a proportional request keeps the default-constructed font, which is the
    // application's.
    if (!family.isEmpty())
        font.setFamily(family);
    else if (kind == JapaneseFontKind::Monospaced)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // These follow the choice of family because systemFont replaces the whole font, its size and
    // style included.
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace zellwerk
