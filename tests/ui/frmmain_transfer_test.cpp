// SPDX-License-Identifier: GPL-3.0-or-later
// Cut, copy and paste through the clipboard and a file dropped on the real window: where a pasted
// pattern floats and lands, how it is dropped, the messages for text that is no pattern, the RLE
// text on the clipboard, undo, and Open's path for a drop.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app_info.h"
#include "cell_value.h"
#include "picture_surface.h"
#include "qt_printers.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

using test::CellValue;

const QString kGliderRle = QStringLiteral("#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n");

// The glider's cells with its top-left corner at (x, y).
std::vector<CellValue> gliderAt(int x, int y)
{
    return {{x + 1, y, 1}, {x + 2, y + 1, 1}, {x, y + 2, 1}, {x + 1, y + 2, 1}, {x + 2, y + 2, 1}};
}

std::vector<CellValue> sorted(std::vector<CellValue> cells)
{
    std::sort(cells.begin(), cells.end(), [](const CellValue& a, const CellValue& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    return cells;
}

// The pixel at the middle of cell (x, y) with 8-pixel cells.
QPoint at8(int x, int y) { return QPoint(4 + x * 8 + 3, 4 + y * 8 + 3); }

void movePointer(QWidget* back, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), back->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(back, &move);
}

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_w.window()));
        m_w.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_w.window()));
        m_back = m_w.child<PictureSurface>("back");
        m_overlay = m_w.child<QWidget>("pasteOverlay");
        ASSERT_NE(m_overlay, nullptr);
    }

    AppState& state() { return m_w.state(); }
    void trigger(const char* action) { m_w.child<QAction>(action)->trigger(); }
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        trigger("menuPaste");
    }
    void setBoard(const std::vector<CellValue>& cells)
    {
        test::setCells(state().grids, cells);
        state().liveCount = state().grids.countLive();
        m_w.window().displayAll();
    }
    std::vector<CellValue> cells() { return test::nonZeroCells(state().grids); }
    std::string wrongPixel()
    {
        return test::firstWrongPixel(m_back->image(), state().grids, 8, test::kDefaultLive);
    }

    test::TestWindow m_w;
    test::RecordingSink m_sink;
    PictureSurface* m_back = nullptr;
    QWidget* m_overlay = nullptr;
};

// The pattern follows the pointer, centred on its cell, in an overlay: the board's image keeps
// its pixels until the click, which sets the live cells (others stay) as one undo step and leaves
// the counter alone.
TEST_F(TransferTest, PasteFloatsUnderThePointerAndAClickPlacesIt)
{
    setBoard({{20, 20, 1}, {0, 0, 1}});
    m_w.setGeneration(7);
    paste(kGliderRle);
    movePointer(m_back, at8(20, 20));
    EXPECT_TRUE(m_overlay->isVisible());
    EXPECT_EQ(m_overlay->geometry(), QRect(at8(19, 19) - QPoint(4, 4), at8(21, 21) + QPoint(4, 4)));
    EXPECT_EQ(cells(), sorted({{0, 0, 1}, {20, 20, 1}}));
    EXPECT_EQ(wrongPixel(), "");

    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(20, 20));

    std::vector<CellValue> expected = gliderAt(19, 19);
    expected.insert(expected.end(), {{0, 0, 1}, {20, 20, 1}});
    EXPECT_EQ(cells(), sorted(expected))
        << "(20, 20) stays live: the pattern's dead cells change nothing";
    EXPECT_FALSE(m_overlay->isVisible());
    EXPECT_EQ(state().liveCount, 7);
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QStringLiteral("7"));
    EXPECT_EQ(state().generation, 7);
    EXPECT_EQ(wrongPixel(), "");

    // The click placed; it does not edit, nor does a second click paste again.
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(40, 40));
    EXPECT_EQ(state().grids.board(40, 40), 1);
    trigger("menuUndo");
    trigger("menuUndo");
    EXPECT_EQ(cells(), sorted({{0, 0, 1}, {20, 20, 1}}));
    EXPECT_EQ(state().generation, 7);
    EXPECT_EQ(wrongPixel(), "");
    EXPECT_TRUE(m_sink.messages.empty());
}

// Near an edge the pattern stays whole on the board.
TEST_F(TransferTest, PasteStaysInsideTheBoard)
{
    paste(kGliderRle);
    movePointer(m_back, at8(59, 0));
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(59, 0));
    EXPECT_EQ(cells(), sorted(gliderAt(57, 0)));
}

// A run drops the held pattern; cut and paste wait for its end, copy does not.
TEST_F(TransferTest, ARunDropsThePastedPatternAndDisablesCutAndPaste)
{
    setBoard({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
    paste(kGliderRle);
    ASSERT_TRUE(m_overlay->isVisible());
    bool cutEnabled = true, pasteEnabled = true, copyEnabled = false, held = true;
    QTimer::singleShot(80, &m_w.window(), [&] {
        cutEnabled = m_w.child<QAction>("menuCut")->isEnabled();
        pasteEnabled = m_w.child<QAction>("menuPaste")->isEnabled();
        copyEnabled = m_w.child<QAction>("menuCopy")->isEnabled();
        held = m_overlay->isVisible();
        m_w.child<QPushButton>("cmdStop")->click();
    });
    m_w.child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(cutEnabled);
    EXPECT_FALSE(pasteEnabled);
    EXPECT_TRUE(copyEnabled);
    EXPECT_FALSE(held);
    EXPECT_TRUE(m_w.child<QAction>("menuPaste")->isEnabled());
}

enum class Cancel { Escape, RightClick };

class PasteCancelTest : public TransferTest, public ::testing::WithParamInterface<Cancel> {};

// Nothing is placed, no undo step made, and the mouse edits cells again.
TEST_P(PasteCancelTest, LeavesTheBoardAsItWas)
{
    setBoard({{10, 10, 1}});
    paste(kGliderRle);
    movePointer(m_back, at8(10, 10));
    if (GetParam() == Cancel::Escape)
        QTest::keyClick(&m_w.window(), Qt::Key_Escape);
    else
        QTest::mouseClick(m_back, Qt::RightButton, {}, at8(10, 10));

    EXPECT_FALSE(m_overlay->isVisible());
    EXPECT_EQ(cells(), (std::vector<CellValue>{{10, 10, 1}})) << "the right click edits nothing";
    EXPECT_FALSE(m_w.child<QAction>("menuUndo")->isEnabled());
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(30, 30));
    EXPECT_EQ(cells(), sorted({{10, 10, 1}, {30, 30, 1}}));
    EXPECT_EQ(wrongPixel(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, PasteCancelTest,
                         ::testing::Values(Cancel::Escape, Cancel::RightClick),
                         [](const auto& info) {
                             return info.param == Cancel::Escape ? "Escape" : "RightClick";
                         });

struct BadTextCase {
    const char* name;
    QString text;
    QString message;
};

class PasteRefusalTest : public TransferTest, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(PasteRefusalTest, SaysWhyAndHoldsNothing)
{
    const BadTextCase& c = GetParam();
    state().boardMax = 2;
    m_w.window().init();
    paste(c.text);
    EXPECT_EQ(m_sink.messages, (std::vector<test::RecordedMessage>{
                                   {c.message, MessageIcon::Exclamation, appTitle()}}));
    EXPECT_FALSE(m_overlay->isVisible());
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(1, 1));
    EXPECT_EQ(cells(), (std::vector<CellValue>{{1, 1, 1}})) << "the click edits as ever";
}

const QString kNoPattern =
    QStringLiteral("パターンとして読めるものがありません。貼り付けられるのは RLE、"
                   "プレーンテキスト、Life 1.05/1.06、マクロセルのテキストです。");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteRefusalTest,
    ::testing::Values(BadTextCase{"Words", QStringLiteral("a glider, please"), kNoPattern},
                      BadTextCase{"Empty", QString(), kNoPattern},
                      BadTextCase{"OnlyDeadCells", QStringLiteral("...\n..."), kNoPattern},
                      BadTextCase{"BadRle", QStringLiteral("x = 1, y = 1\nq!"),
                                  QStringLiteral("RLE の 2 行目: 記号「q」は読めません（使えるのは b, o, $, ! と数）。")},
                      BadTextCase{"LargerThanTheBoard", QStringLiteral("OOOO"),
                                  QStringLiteral("パターン（幅 4、高さ 1）が盤面（一辺 3）より大きいため置けません。")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Plaintext is told from RLE by its content.
TEST_F(TransferTest, PastesPlaintext)
{
    paste(QStringLiteral("!Name: Glider\n.O\n..O\nOOO\n"));
    movePointer(m_back, at8(5, 5));
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(5, 5));
    EXPECT_EQ(cells(), sorted(gliderAt(4, 4)));
}

const QString kCopiedGlider =
    QStringLiteral("#N Zellwerk\nx = 3, y = 3, rule = B3/S23:T60,60\nbo$2bo$3o!\n");

// The live cells' bounding box as RLE, read back from the clipboard; the board stays.
TEST_F(TransferTest, CopyPutsTheLiveCellsAsRleOnTheClipboard)
{
    setBoard(gliderAt(10, 12));
    trigger("menuCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kCopiedGlider.toStdString());
    if (QGuiApplication::clipboard()->supportsSelection()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), kCopiedGlider);
    }
    EXPECT_EQ(cells(), sorted(gliderAt(10, 12)));
    EXPECT_FALSE(m_w.child<QAction>("menuUndo")->isEnabled());

    // What was copied pastes back as it was.
    state().grids.clearBoard();
    trigger("menuPaste");
    movePointer(m_back, at8(31, 31));
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(31, 31));
    EXPECT_EQ(cells(), sorted(gliderAt(30, 30)));
}

// A counter other than 0 goes first, as Golly's `#CXRLE Gen=` line; pasting that text reads the
// glider as before and leaves the counter alone.
TEST_F(TransferTest, CopyCarriesTheCounter)
{
    setBoard(gliderAt(10, 12));
    state().generation = 1371;
    trigger("menuCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("#CXRLE Gen=1371\n") + kCopiedGlider);
    state().grids.clearBoard();
    state().generation = 5;
    trigger("menuPaste");
    movePointer(m_back, at8(31, 31));
    QTest::mouseClick(m_back, Qt::LeftButton, {}, at8(31, 31));
    EXPECT_EQ(cells(), sorted(gliderAt(30, 30)));
    EXPECT_EQ(state().generation, 5);
}

// Save's refusal for RLE; the clipboard and the board stay.
TEST_F(TransferTest, CopyAndCutRefuseDigitsAboveOne)
{
    for (const char* command : {"menuCopy", "menuCut"}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_sink.messages.clear();
        setBoard({{1, 1, 1}, {4, 2, 3}});
        trigger(command);
        ASSERT_EQ(m_sink.messages.size(), 1u) << command;
        EXPECT_EQ(m_sink.messages[0].text,
                  QStringLiteral("RLE に書けるのは死んだセル（0）と生きたセル（1）だけです。"
                                 "セル (4, 2) は 3 です。"))
            << command;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_EQ(cells(), sorted({{1, 1, 1}, {4, 2, 3}}));
    }
}

TEST_F(TransferTest, CutCopiesThenClearsAsOneUndoStep)
{
    setBoard(gliderAt(10, 12));
    trigger("menuCut");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kCopiedGlider);
    EXPECT_TRUE(cells().empty());
    EXPECT_EQ(m_w.child<QLabel>("lblCount")->text(), QStringLiteral("0"));
    EXPECT_EQ(wrongPixel(), "");
    trigger("menuUndo");
    EXPECT_EQ(cells(), sorted(gliderAt(10, 12)));
    EXPECT_EQ(wrongPixel(), "");
}

// A URL list as a file manager drags it: the first local file opens as Open opens it, once the
// drop is over, as one undo step.
TEST_F(TransferTest, ADroppedFileOpensAsOpenWould)
{
    QTemporaryDir dir;
    const QString glider = dir.filePath(QStringLiteral("glider.rle"));
    const QString other = dir.filePath(QStringLiteral("row.cells"));
    for (const auto& [path, text] :
         {std::pair{glider, kGliderRle}, std::pair{other, QStringLiteral("OOO")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    m_w.setGeneration(4);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/a.rle")), QUrl::fromLocalFile(glider),
                  QUrl::fromLocalFile(other)});
    const QPoint at = m_w.window().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_w.window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_w.window(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();

    EXPECT_TRUE(m_sink.messages.empty());
    EXPECT_EQ(cells(), sorted(gliderAt(28, 28)));
    EXPECT_EQ(state().generation, 4);
    EXPECT_EQ(wrongPixel(), "");
    trigger("menuUndo");
    EXPECT_TRUE(cells().empty());
}

// A drag without a local file is not taken, and a file Open refuses is refused with its message.
TEST_F(TransferTest, DropsOpenCannotTake)
{
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.rle"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_w.window(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.rle"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(missing)});
    QDragEnterEvent fileEnter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
    QApplication::sendEvent(&m_w.window(), &fileEnter);
    EXPECT_TRUE(fileEnter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_w.window(), &drop);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_TRUE(m_sink.messages[0].text.startsWith(missing + u'\n'))
        << qPrintable(m_sink.messages[0].text);
}

}  // namespace
}  // namespace zellwerk
