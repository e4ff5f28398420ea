// Japanese fonts of the right kind and Qt's own Japanese texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "clscommondialog_file_list.h"
#include "japanese_fonts.h"
#include "japanese_translation.h"
#include "message_box_sink.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

TEST(JapaneseFonts, WindowsFontsAskedForFirst)
{
    // value(0) returns an empty string for an empty list, so a missing family fails the
    // comparison. The names use full-width letters, which are different characters from ASCII
    // "MS".
    EXPECT_EQ(japaneseFontFamilies(JapaneseFontKind::Monospaced).value(0),
              QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(japaneseFontFamilies(JapaneseFontKind::Proportional).value(0),
              QStringLiteral("ＭＳ Ｐゴシック"));
}

struct FontCase {
    const char* name;
    JapaneseFontKind kind;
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
    EXPECT_EQ(font.family(), family);
    EXPECT_EQ(font.pixelSize(), 16);
    // Latin letters of one width in the monospaced kind.
    const QFontMetrics metrics(font);
    // Comparing the equality itself with the flag tests both ways: equal widths are demanded of
    // the monospaced font and different widths of the proportional one.
    EXPECT_EQ(
        metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')),
        c.fixedPitch);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JapaneseFontTest,
    ::testing::Values(FontCase{"Monospaced", JapaneseFontKind::Monospaced, true},
                      FontCase{"Proportional", JapaneseFontKind::Proportional, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JapaneseFonts, CountersUseThem)
{
    test::TestWindow w;
    const QString mono = installedJapaneseFontFamily(JapaneseFontKind::Monospaced);
    const QString proportional = installedJapaneseFontFamily(JapaneseFontKind::Proportional);
    EXPECT_EQ(w.child<QLabel>("lblCount")->font().family(), mono);
    EXPECT_EQ(w.child<QLabel>("lblGen")->font().family(), mono);
    EXPECT_EQ(w.child<QLabel>("lblSpeed")->font().family(), proportional);
    EXPECT_EQ(w.child<QLabel>("lblGen")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // alignment() is a set of flags, so the right-aligned bit is tested alone and the vertical
    // bits do not matter.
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
    // Together with the check one pixel up, this pins the size as the largest that fits: if 13 was
    // chosen, the text must fit at 13 and overflow at 14.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(widest), label->contentsRect().width());
    // Twelve points are 16 pixels at 96 dots per inch: 12 * 96 / 72 = 16.
    ASSERT_LE(font.pixelSize(), 16);
    // At 16 the cap set the size, so a larger font might still fit and nothing is checked.
    if (font.pixelSize() < 16) {
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(widest), label->contentsRect().width());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, CounterFontTest,
    ::testing::Values(CounterCase{"lblSpeed", "5000", JapaneseFontKind::Proportional},
                      CounterCase{"lblGen", "000000", JapaneseFontKind::Monospaced},
                      CounterCase{"lblCount", "0000000", JapaneseFontKind::Monospaced}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JapaneseTranslation, StandardButtonsSpeakJapanese)
{
    QCoreApplication& app = test::application();
    ASSERT_TRUE(installJapaneseTranslation(app));
    // Qt looks up standard button texts in this context; without the translation the call returns
    // the source text "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
}

TEST(JapaneseTranslation, LocaleIsJapaneseWhateverTheSystemSays)
{
    test::application();
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow. EXPECT failures do not leave the test early, so the restore still
    // runs.
    const QLocale before;
    useJapaneseLocale();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 22), QLocale::ShortFormat), QStringLiteral("2026/12/22"));
    QLocale::setDefault(before);
}

// Qt's list takes these from the system locale; the chooser shows them in Japanese.
TEST(JapaneseFileList, FolderTypeSizesAndDatesInJapanese)
{
    test::application();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const auto writeFile = [&](const char* name, qsizetype bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    writeFile("small.life", 5);
    writeFile("large.life", 2500);

    QFileSystemModel files;
    // The model reads folders in a background thread and signals when done. The spy is made before
    // setRootPath so that no signal goes unrecorded.
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    files.setRootPath(dir.path());
    ASSERT_TRUE(loaded.wait(5000));
    JapaneseFileList list;
    list.setSourceModel(&files);
    // Looks up the row in Qt's model, maps it through the proxy and returns the display text.
    // Columns are those of QFileSystemModel: 0 name, 1 size, 2 type, 3 date modified.
    const auto shown = [&](const char* name, int column) {
        const QModelIndex source = files.index(dir.filePath(QLatin1String(name)), column);
        return list.mapFromSource(source).data().toString();
    };

    EXPECT_EQ(shown("sub", 2), QStringLiteral("フォルダー"));
    EXPECT_EQ(shown("sub", 1), QString());
    EXPECT_EQ(shown("small.life", 1), QStringLiteral("5 バイト"));
    // Sizes are counted in steps of 1024: 2500 / 1024 = 2.44, shown as 2.4.
    EXPECT_EQ(shown("large.life", 1), QStringLiteral("2.4 KB"));
    // The time comes from the model itself, so the expected text is built from the same value that
    // the list formats.
    const QDateTime modified = files.lastModified(files.index(dir.filePath(QStringLiteral("small.life"))));
    EXPECT_EQ(shown("small.life", 3),
              QLocale(QLocale::Japanese, QLocale::Japan).toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(shown("small.life", 3).contains(u'/'));
    EXPECT_EQ(shown("small.life", 0), QStringLiteral("small.life"));
}

// The window manager cuts a title wider than the box ("バージ… 情報").
TEST(MessageBoxes, WideEnoughForTheirTitle)
{
    test::application();
    // The last title is longer than the message text, so there the title and not the text decides
    // the width.
    for (const QString& title : {QStringLiteral("バージョン情報"), QStringLiteral("Zellwerk"),
                                 QStringLiteral("とても長いタイトルのメッセージボックスの例")}) {
        auto box = makeMessageBox(QStringLiteral("Zellwerk ver.0.26"), MessageIcon::Information, title,
                                  nullptr);
        // show() returns at once, unlike exec(), so the box can be measured while open and then
        // closed.
        box->show();
        EXPECT_GE(box->width(), widthForTitle(title)) << title.toStdString();
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->text(), QStringLiteral("Zellwerk ver.0.26"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->close();
    }
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The result must exceed the bare width of the title in bold, which leaves room for what else
    // the title bar holds.
    EXPECT_GT(widthForTitle(QStringLiteral("バージョン情報")),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("バージョン情報")));
}

}  // namespace
}  // namespace zellwerk
