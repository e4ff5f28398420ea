// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of the real window: 実行 → 規則… as one undo step, the caption that names the rule, the
// rule read from Config.ini at start, a rule brought by an opened file or a pasted pattern (with
// the board, one undo step) and kept by a file that names none, refused during a run, and one
// generation under another rule.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board_view.h"
#include "case_names.h"
#include "pattern_files.h"
#include "pattern_text.h"
#include "picture_surface.h"
#include "qt_printers.h"
#include "rule_dialog.h"
#include "ui_test_support.h"
#include "window_caption.h"

namespace zellwerk {

// Rules in failure messages as their setting text.
inline void PrintTo(const Rule& r, std::ostream* out) { *out << ruleSetting(r); }

namespace {

using test::PrintTo;

const Rule kConway{};
const Rule kHighLife{(1u << 3) | (1u << 6), (1u << 2) | (1u << 3), Topology::Torus};
const Rule kSeedsPlane{1u << 2, 0, Topology::Plane};

// Answers the rule dialog once it shows, from inside its own event loop; the watch ends with
// `owner` when no dialog shows.
void whenRuleDialog(QObject* owner, std::function<void(RuleDialog&)> answer)
{
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<RuleDialog*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

void typeRule(RuleDialog& dialog, const QString& text, bool plane)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtRule"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkPlane"))->setChecked(plane);
}

void press(RuleDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

class WindowRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.child<QScrollBar>("hscSpeed")->setValue(10);
        w.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window()));
    }
    void trigger(const char* name) { w.child<QAction>(name)->trigger(); }
    bool enabled(const char* name) { return w.child<QAction>(name)->isEnabled(); }
    const Rule& rule() { return w.state().grids.rule(); }
    QString caption() { return w.window().windowTitle(); }
    // 規則… answered with `text` and the plane check, then OK.
    void chooseRule(const QString& text, bool plane = false)
    {
        whenRuleDialog(&w.window(), [text, plane](RuleDialog& dialog) {
            typeRule(dialog, text, plane);
            press(dialog, "cmdOK");
        });
        trigger("menuRule");
    }
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        w.state().liveCount = w.state().grids.countLive();
        w.window().displayAll();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    test::TestWindow w;
    test::RecordingSink m_sink;
    QTemporaryDir m_files;
};

struct CaptionCase {
    const char* name;
    Rule rule;
    const char* caption;
};

// clang-format off
const std::vector<CaptionCase> kCaptionCases = {
    {"Conway's torus: as before",  kConway,                                      "ZELLWERK ver0.26"},
    {"another rule",               kHighLife,                                    "ZELLWERK ver0.26 B36/S23"},
    {"Conway's on the plane",      Rule{1u << 3, (1u << 2) | (1u << 3), Topology::Plane},
                                                                                 "ZELLWERK ver0.26 B3/S23:P"},
    {"no survivals, the plane",    kSeedsPlane,                                  "ZELLWERK ver0.26 B2/S:P"},
    {"a B0 rule",                  Rule{0x1ff, 0, Topology::Torus},              "ZELLWERK ver0.26 B012345678/S"},
};
// clang-format on

TEST(WindowCaption, EndsWithTheRuleWhenNotConwaysTorus)
{
    for (const CaptionCase& c : kCaptionCases)
        EXPECT_EQ(windowCaption(c.rule), QString::fromLatin1(c.caption)) << c.name;
}

// The rule alone is the step: the cells and the counter stay, undo and redo bring the rule and the
// caption back and forth.
TEST_F(WindowRuleTest, OkSetsTheRuleAsOneUndoStep)
{
    set({{3, 3}, {4, 3}});
    w.setGeneration(5);
    chooseRule(QStringLiteral("B36/S23"));
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    EXPECT_EQ(w.state().grids.countLive(), 2);
    EXPECT_EQ(w.state().generation, 5);
    ASSERT_TRUE(enabled("menuUndo"));

    chooseRule(QStringLiteral("B2/S"), true);
    EXPECT_EQ(rule(), kSeedsPlane);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B2/S:P"));

    trigger("menuUndo");
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    trigger("menuUndo");
    EXPECT_EQ(rule(), kConway);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26"));
    EXPECT_FALSE(enabled("menuUndo"));
    EXPECT_EQ(w.state().grids.board(3, 3), 1);
    trigger("menuRedo");
    trigger("menuRedo");
    EXPECT_EQ(rule(), kSeedsPlane);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B2/S:P"));
    EXPECT_TRUE(m_sink.messages.empty());
}

// Cancel, and OK on the rule already played, make no step.
TEST_F(WindowRuleTest, CancelOrTheSameRuleMakesNoStep)
{
    whenRuleDialog(&w.window(), [](RuleDialog& dialog) {
        typeRule(dialog, QStringLiteral("B36/S23"), true);
        press(dialog, "cmdCancel");
    });
    trigger("menuRule");
    EXPECT_EQ(rule(), kConway);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26"));
    chooseRule(QStringLiteral("23/3"));
    EXPECT_EQ(rule(), kConway);
    EXPECT_FALSE(enabled("menuUndo"));
}

// A refused text leaves the dialog open; what OK takes after it is the window's rule.
TEST_F(WindowRuleTest, ARefusedTextKeepsTheDialogOpen)
{
    bool stayedOpen = false;
    whenRuleDialog(&w.window(), [&](RuleDialog& dialog) {
        typeRule(dialog, QStringLiteral("B9/S23"), false);
        press(dialog, "cmdOK");
        stayedOpen = dialog.isVisible();
        typeRule(dialog, QStringLiteral("B36/S23"), false);
        press(dialog, "cmdOK");
    });
    trigger("menuRule");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_TRUE(m_sink.messages[0].text.contains(QStringLiteral("「9」は近傍の数")));
    EXPECT_EQ(rule(), kHighLife);
}

// 開始時に戻す brings back the rule the series started under with its board.
TEST_F(WindowRuleTest, BackToTheStartBringsItsRule)
{
    chooseRule(QStringLiteral("B36/S23"));
    set({{10, 9}, {10, 10}, {10, 11}});
    trigger("menuStep");
    chooseRule(QStringLiteral("B2/S"), true);
    trigger("menuBackToStart");
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    EXPECT_EQ(w.state().grids.board(10, 9), 1);
    EXPECT_EQ(w.state().generation, 0);
    trigger("menuUndo");
    EXPECT_EQ(rule(), kSeedsPlane);
}

TEST_F(WindowRuleTest, RefusedDuringARun)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    bool enabledDuring = true;
    bool dialogShown = false;
    QTimer::singleShot(80, &w.window(), [&] {
        enabledDuring = enabled("menuRule");
        whenRuleDialog(&w.window(), [&](RuleDialog& dialog) {
            dialogShown = true;
            press(dialog, "cmdCancel");
        });
        trigger("menuRule");
        QTimer::singleShot(100, &w.window(), [&] { w.child<QPushButton>("cmdStop")->click(); });
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(enabledDuring);
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(enabled("menuRule"));
    EXPECT_EQ(rule(), kConway);
}

TEST(WindowRuleAtStart, ReadFromConfigIni)
{
    const QByteArray config = "Rule=B36/S23:P";
    test::TestWindow w(&config);
    EXPECT_EQ(w.state().grids.rule(),
              (Rule{kHighLife.births, kHighLife.survivals, Topology::Plane}));
    EXPECT_EQ(w.window().windowTitle(), QStringLiteral("ZELLWERK ver0.26 B36/S23:P"));
}

// A file that names no rule keeps the window's, and undo of the open keeps it too.
TEST_F(WindowRuleTest, OpeningAFileThatNamesNoRuleKeepsTheRule)
{
    chooseRule(QStringLiteral("B36/S23"));
    const QString life =
        writeFile(QStringLiteral("blinker.life"),
                  "Zellwerk Ver.0.26\r\n5\r\n00000\r\n00100\r\n00100\r\n00100\r\n00000");
    w.window().openFile(life);
    EXPECT_EQ(w.state().grids.countLive(), 3);
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    w.window().openFile(writeFile(QStringLiteral("bar.cells"), "OOO\n"));
    EXPECT_EQ(rule(), kHighLife);
    trigger("menuUndo");
    trigger("menuUndo");
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_TRUE(m_sink.messages.empty());
}

// Opening an RLE that names another rule switches to it; undo brings back the board and the rule
// together.
TEST_F(WindowRuleTest, OpeningAnRleWithARuleSwitchesToItAsOneStep)
{
    const QString path = writeFile(QStringLiteral("replicator.rle"),
                                   "x = 5, y = 5, rule = B36/S23\n2b3o$bo2bo$o3bo$o2bob$3o!\n");
    set({{1, 1}});
    w.window().openFile(path);
    EXPECT_EQ(rule(), kHighLife);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B36/S23"));
    EXPECT_EQ(w.state().grids.countLive(), 12);
    trigger("menuUndo");
    EXPECT_EQ(rule(), kConway);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26"));
    EXPECT_EQ(w.state().grids.countLive(), 1);
    trigger("menuRedo");
    EXPECT_EQ(rule(), kHighLife);
}

// A held pattern carrying a rule (as a pasted text naming one gives it) brings it when placed, in
// the placement's undo step; one without a rule keeps the window's.
TEST_F(WindowRuleTest, APlacedPatternBringsItsRule)
{
    auto* view = w.window().findChild<BoardView*>(QStringLiteral("boardView"));
    auto* back = w.child<PictureSurface>("back");
    const PatternRead bar = readPatternText("x = 3, y = 1\n3o!\n");
    ASSERT_TRUE(bar.ok());

    view->holdPattern(bar.pattern, kSeedsPlane);
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(4 + 10 * 8 + 3, 4 + 10 * 8 + 3));
    EXPECT_EQ(w.state().grids.countLive(), 3);
    EXPECT_EQ(rule(), kSeedsPlane);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26 B2/S:P"));

    view->holdPattern(bar.pattern);
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(4 + 30 * 8 + 3, 4 + 30 * 8 + 3));
    EXPECT_EQ(w.state().grids.countLive(), 6);
    EXPECT_EQ(rule(), kSeedsPlane);

    trigger("menuUndo");
    EXPECT_EQ(rule(), kSeedsPlane);
    trigger("menuUndo");
    EXPECT_EQ(w.state().grids.countLive(), 0);
    EXPECT_EQ(rule(), kConway);
    EXPECT_EQ(caption(), QStringLiteral("ZELLWERK ver0.26"));
}

// The clipboard's RLE naming a rule: the whole paste path.
TEST_F(WindowRuleTest, PastingAnRleWithARuleSwitchesToIt)
{
    const QString rle = QStringLiteral("x = 3, y = 1, rule = B36/S23\n3o!\n");
    QGuiApplication::clipboard()->setText(rle);
    trigger("menuPaste");
    QTest::mouseClick(w.child<PictureSurface>("back"), Qt::LeftButton, {},
                      QPoint(4 + 10 * 8 + 3, 4 + 10 * 8 + 3));
    EXPECT_EQ(w.state().grids.countLive(), 3);
    EXPECT_EQ(rule(), kHighLife);
    trigger("menuUndo");
    EXPECT_EQ(rule(), kConway);
    EXPECT_EQ(w.state().grids.countLive(), 0);
}

// Worked by hand: the dead cell (5, 5) has six live neighbours, so HighLife gives it a birth and
// Conway's rule does not.
TEST_F(WindowRuleTest, OneGenerationFollowsTheRule)
{
    set({{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}});
    trigger("menuStep");
    EXPECT_EQ(w.state().grids.board(5, 5), 0) << "Conway's rule: six neighbours give no birth";
    trigger("menuUndo");
    chooseRule(QStringLiteral("B36/S23"));
    trigger("menuStep");
    EXPECT_EQ(w.state().grids.board(5, 5), 1) << "HighLife: six neighbours give a birth";
}

}  // namespace
}  // namespace zellwerk
