// SPDX-License-Identifier: GPL-3.0-or-later
// The window's counters in the Japanese fonts, wide enough for their widest text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "japanese_fonts.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

TEST(JapaneseFonts, CountersUseThem)
{
    test::TestWindow w;
    const QString mono = installedJapaneseFontFamily(JapaneseFontKind::Monospaced);
    const QString proportional = installedJapaneseFontFamily(JapaneseFontKind::Proportional);
    EXPECT_EQ(w.child<QLabel>("lblCount")->font().family(), mono);
    EXPECT_EQ(w.child<QLabel>("lblGen")->font().family(), mono);
    EXPECT_EQ(w.child<QLabel>("lblSpeed")->font().family(), proportional);
    EXPECT_EQ(w.child<QLabel>("lblGen")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(w.child<QLabel>("lblGen")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.child<QLabel>("lblSpeed")->autoFillBackground());
    EXPECT_FALSE(w.child<QLabel>("lblCount")->autoFillBackground());
}

struct CounterCase {
    const char* name;
    const char* widestText;  // the widest text the counter shows in its designed width
    JapaneseFontKind kind;
};

class CounterFontTest : public ::testing::TestWithParam<CounterCase> {};

// A right-aligned counter whose text is wider than the label loses its leading digit.
TEST_P(CounterFontTest, WidestTextFitsAtTheLargestSizeUpToTwelvePoints)
{
    const CounterCase& c = GetParam();
    test::TestWindow w;
    auto* label = w.child<QLabel>(c.name);
    ASSERT_TRUE(label);
    const QString widest = QString::fromLatin1(c.widestText);
    const QFont font = label->font();
    EXPECT_EQ(font.family(), installedJapaneseFontFamily(c.kind));
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(widest), label->contentsRect().width());
    ASSERT_LE(font.pixelSize(), 16);
    if (font.pixelSize() < 16) {
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(widest), label->contentsRect().width());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Labels, CounterFontTest,
    ::testing::Values(CounterCase{"lblSpeed", "5000", JapaneseFontKind::Proportional},
                      CounterCase{"lblGen", "000000", JapaneseFontKind::Monospaced},
                      CounterCase{"lblCount", "0000000", JapaneseFontKind::Monospaced}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zellwerk
