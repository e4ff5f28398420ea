// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese fonts of the right kind, Qt's own Japanese texts and message boxes wide enough for their
// titles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QLocale>

#include "japanese_fonts.h"
#include "japanese_translation.h"
#include "message_box_sink.h"
#include "test_application.h"

namespace zellwerk {
namespace {

// Checks the Japanese side of the user interface: which fonts are asked for and found, whether
// Qt's own texts and dates come out in Japanese, and whether message boxes are as wide as their
// titles need. Tests that use fonts, translations or widgets call test::application() first,
// because Qt needs the application object for these. The locale is state shared by the whole
// process, so the test that changes it puts it back.
TEST(JapaneseFonts, WindowsFontsAskedForFirst)
{
    EXPECT_EQ(japaneseFontFamilies(JapaneseFontKind::Monospaced).value(0),
              QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(japaneseFontFamilies(JapaneseFontKind::Proportional).value(0),
              QStringLiteral("ＭＳ Ｐゴシック"));
}

struct FontCase {
    const char* name;
    JapaneseFontKind kind;
    // Whether "i" and "W" must be equally wide; false demands that they differ, so a monospaced
    // font fails the proportional case.
    bool fixedPitch;
};

class JapaneseFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(JapaneseFontTest, AnInstalledFontOfTheSameKind)
{
    test::application();
    const FontCase& c = GetParam();
    const QString family = installedJapaneseFontFamily(c.kind);
    ASSERT_FALSE(family.isEmpty()) << "no Japanese font installed (fonts-noto-cjk)";
    EXPECT_TRUE(japaneseFontFamilies(c.kind).contains(family));
    const QFont font = japaneseFont(c.kind, 16);
    // family() returns the name that was requested, even if Qt substitutes another font; the
    // widths measured below come from the font really used.
    EXPECT_EQ(font.family(), family);
    EXPECT_EQ(font.pixelSize(), 16);
    // Latin letters of one width in the monospaced kind.
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')) ==
                  metrics.horizontalAdvance(QLatin1Char('W')),
              c.fixedPitch);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, JapaneseFontTest,
    ::testing::Values(FontCase{"Monospaced", JapaneseFontKind::Monospaced, true},
                      FontCase{"Proportional", JapaneseFontKind::Proportional, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(JapaneseTranslation, StandardButtonsSpeakJapanese)
{
    QCoreApplication& app = test::application();
    ASSERT_TRUE(installJapaneseTranslation(app));
    // translate() returns the source text when it finds no translation, so a missing catalogue
    // shows up here as "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
}

TEST(JapaneseTranslation, LocaleIsJapaneseWhateverTheSystemSays)
{
    test::application();
    // A default-constructed QLocale copies the current default, which is restored at the end; the
    // checks between are EXPECT, so a failure does not skip that.
    const QLocale before;
    useJapaneseLocale();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 22), QLocale::ShortFormat),
              QStringLiteral("2026/12/22"));
    QLocale::setDefault(before);
}

// The window manager cuts a title wider than the box ("バージ… 情報").
TEST(MessageBoxes, WideEnoughForTheirTitle)
{
    test::application();
    for (const QString& title : {QStringLiteral("バージョン情報"), QStringLiteral("Zellwerk"),
                                 QStringLiteral("とても長いタイトルのメッセージボックスの例")}) {
        auto box = makeMessageBox(QStringLiteral("Zellwerk ver.0.26"), MessageIcon::Information,
                                  title, nullptr);
        // show() returns at once, where exec() would wait for a click, and the width is read only
        // after the box has been laid out for display.
        box->show();
        EXPECT_GE(box->width(), widthForTitle(title)) << title.toStdString();
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->text(), QStringLiteral("Zellwerk ver.0.26"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->close();
    }
    // The loop compares boxes only with widthForTitle itself, so a result that is too small would
    // pass there. This check ties it to the real width of the bold title.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(widthForTitle(QStringLiteral("バージョン情報")),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("バージョン情報")));
}

}  // namespace
}  // namespace zellwerk
