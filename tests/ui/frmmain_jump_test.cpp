// SPDX-License-Identifier: GPL-3.0-or-later
// 実行 → 指定の世代へ進む in the real window: the generation typed, refused or taken, the board and
// counters reached, キャンセル before and during the jump, and undo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "edit_history.h"
#include "generation_jump_dialog.h"
#include "generation_step.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

// Runs `answer` on the jump dialog once it shows, from inside its own event loop.
void whenJumpDialog(std::function<void(GenerationJumpDialog*)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<GenerationJumpDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(0, dialog, [answer, target = QPointer<GenerationJumpDialog>(dialog)] {
            if (target)
                answer(target);
        });
    });
    poll->start(5);
}

template <class T>
T* in(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

void type(GenerationJumpDialog* dialog, const QString& text)
{
    in<QLineEdit>(dialog, "txtGeneration")->setText(text);
    in<QPushButton>(dialog, "cmdJumpOk")->click();
}

Grids stepped(Grids grids, std::int64_t generations)
{
    for (std::int64_t g = 0; g < generations; ++g)
        makeStep(grids);
    return grids;
}

class JumpTest : public ::testing::Test {
protected:
    void set(std::initializer_list<QPoint> cells)
    {
        for (QPoint p : cells)
            w.state().grids.setBoard(p.x(), p.y(), 1);
        w.state().liveCount = w.state().grids.countLive();
        w.window().displayAll();
    }
    // Opens the dialog with Ctrl+Shift+N's action, answers it and returns once it has closed.
    void jump(std::function<void(GenerationJumpDialog*)> answer)
    {
        whenJumpDialog(std::move(answer));
        w.child<QAction>("menuJump")->trigger();
    }
    QString gen() { return w.child<QLabel>("lblGen")->text(); }
    QString count() { return w.child<QLabel>("lblCount")->text(); }
    BoardImage board() { return captureBoard(w.state().grids); }

    test::TestWindow w;
};

// A glider goes round the 60-cell torus every 240 generations: 10^12 leaves it where generation
// 160 has it, and undo and redo go between the two boards and counters.
TEST_F(JumpTest, GoesToTheGenerationTypedAsOneUndoStep)
{
    set({{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}});
    const BoardImage start = board();
    const BoardImage expected = captureBoard(stepped(w.state().grids, 160));
    test::RecordingSink sink;
    jump([](GenerationJumpDialog* dialog) { type(dialog, QStringLiteral("1000000000000")); });
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(gen(), QStringLiteral("1000000000000"));
    EXPECT_EQ(count(), QStringLiteral("5"));
    EXPECT_TRUE(board() == expected);
    w.child<QAction>("menuUndo")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("0"));
    EXPECT_TRUE(board() == start);
    w.child<QAction>("menuRedo")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("1000000000000"));
    EXPECT_TRUE(board() == expected);
    // The series goes on from there, and 開始時に戻す brings back the glider's first board.
    w.child<QAction>("menuStep")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("1000000000001"));
    w.child<QAction>("menuBackToStart")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("0"));
    EXPECT_TRUE(board() == start);
}

// Bad text gets its message and the dialog stays open for another try; blanks and full-width
// digits are taken.
TEST_F(JumpTest, RefusesBadTextAndKeepsAsking)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    w.setGeneration(41);
    const Grids startGrids = w.state().grids;
    const BoardImage start = board();
    struct Case {
        QString text;
        QString message;
    };
    const QString notANumber =
        QStringLiteral("」は世代の数ではありません。0 から 9 の数字だけで入力してください。");
    const QString tooLarge = QStringLiteral("世代は 1000000000000000000 までです。");
    const QString notLater = QStringLiteral("今の世代 41 より後の世代を入力してください。");
    // clang-format off
    const std::vector<Case> cases = {
        {"", "進む先の世代を入力してください。"},
        {"   ", "進む先の世代を入力してください。"},
        {"abc", "「abc" + notANumber},
        {"12a", "「12a" + notANumber},
        {"-5", "「-5" + notANumber},
        {"1e9", "「1e9" + notANumber},
        {"1 000", "「1 000" + notANumber},
        {"1000000000000000001", tooLarge},
        {"99999999999999999999", tooLarge},
        {"41", notLater},
        {"7", notLater},
    };
    // clang-format on
    test::RecordingSink sink;
    std::vector<bool> stayedOpen;
    jump([&](GenerationJumpDialog* dialog) {
        for (const Case& c : cases) {
            type(dialog, c.text);
            stayedOpen.push_back(dialog->isVisible());
        }
        type(dialog, QStringLiteral("  ４４ "));
    });
    ASSERT_EQ(sink.messages.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sink.messages[i].text, cases[i].message) << cases[i].text.toStdString();
        EXPECT_EQ(sink.messages[i].icon, MessageIcon::Exclamation);
        EXPECT_EQ(sink.messages[i].title, QStringLiteral("指定の世代へ進む"));
        EXPECT_TRUE(stayedOpen[i]);
    }
    EXPECT_EQ(gen(), QStringLiteral("44"));
    EXPECT_TRUE(board() == captureBoard(stepped(startGrids, 3)));
    w.child<QAction>("menuUndo")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("41"));
    EXPECT_TRUE(board() == start);
}

// キャンセル before the jump changes nothing and makes no undo step.
TEST_F(JumpTest, CancelBeforeTheJumpChangesNothing)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    const BoardImage start = board();
    jump([](GenerationJumpDialog* dialog) {
        in<QLineEdit>(dialog, "txtGeneration")->setText(QStringLiteral("1000"));
        in<QPushButton>(dialog, "cmdJumpCancel")->click();
    });
    EXPECT_EQ(gen(), QStringLiteral("0"));
    EXPECT_TRUE(board() == start);
    EXPECT_FALSE(w.child<QAction>("menuUndo")->isEnabled());
}

// A half-live soup of 1024 cells a side is far from repeating after the first slice: キャンセル
// then leaves the board at the generation the dialog showed, one undo step away from the start.
TEST_F(JumpTest, CancelDuringTheJumpKeepsTheGenerationReached)
{
    w.state().boardMax = 1023;
    w.state().areaSize = 2;
    w.window().init();
    std::mt19937 random(5);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            w.state().grids.setBoard(x, y, Cell(random() % 2));
    w.state().liveCount = w.state().grids.countLive();
    const Grids start = w.state().grids;
    QString shownAtCancel;
    int progressAtCancel = -1;
    jump([&](GenerationJumpDialog* dialog) {
        type(dialog, QStringLiteral("1000000000000000000"));
        auto* poll = new QTimer(dialog);
        QObject::connect(poll, &QTimer::timeout, [&, dialog, poll] {
            const QString shown = in<QLabel>(dialog, "lblJumpProgress")->text();
            if (!shown.startsWith(QStringLiteral("世代 ")))
                return;
            poll->stop();
            shownAtCancel = shown;
            progressAtCancel = in<QProgressBar>(dialog, "prgJump")->value();
            in<QPushButton>(dialog, "cmdJumpCancel")->click();
        });
        poll->start(0);
    });
    ASSERT_TRUE(shownAtCancel.startsWith(QStringLiteral("世代 ")));
    const QString reached = shownAtCancel.mid(3);
    EXPECT_GT(reached.toLongLong(), 0);
    EXPECT_EQ(progressAtCancel, 0);
    EXPECT_EQ(gen(), reached);
    const Grids expected = stepped(start, reached.toLongLong());
    EXPECT_TRUE(board() == captureBoard(expected));
    EXPECT_EQ(count(), QString::number(expected.countLive()));
    w.child<QAction>("menuUndo")->trigger();
    EXPECT_EQ(gen(), QStringLiteral("0"));
    EXPECT_TRUE(board() == captureBoard(start));
}

// A run locks the jump as it locks a single generation; it is back once the run has ended.
TEST_F(JumpTest, IsDisabledDuringARun)
{
    set({{10, 9}, {10, 10}, {10, 11}});
    w.child<QScrollBar>("hscSpeed")->setValue(10);
    bool enabledDuring = true;
    QTimer::singleShot(50, &w.window(), [&] {
        enabledDuring = w.child<QAction>("menuJump")->isEnabled();
        w.child<QPushButton>("cmdStop")->click();
    });
    w.child<QPushButton>("cmdStart")->click();
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(w.child<QAction>("menuJump")->isEnabled());
}

// A board that dies on the way stops where a run stops, and the counter says where.
TEST_F(JumpTest, ABoardThatDiesStopsThere)
{
    set({{10, 10}, {11, 10}});
    jump([](GenerationJumpDialog* dialog) { type(dialog, QStringLiteral("1000000000000")); });
    EXPECT_EQ(gen(), QStringLiteral("1"));
    EXPECT_EQ(count(), QStringLiteral("0"));
    EXPECT_FALSE(w.state().grids.hasLife());
}

}  // namespace
}  // namespace zellwerk
