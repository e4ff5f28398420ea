// SPDX-License-Identifier: GPL-3.0-or-later
// EditHistory: undo and redo in order, one step per mouse edit, and the bound on its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit_history.h"

namespace zellwerk {
namespace {

// A window reduced to the generation counter: each step is the counter it goes back to.
class CounterDocument {
public:
    explicit CounterDocument(EditHistory& history) : m_history(history) {}

    // A command: the state before it is the step, then the counter moves on.
    void command(std::int64_t next, std::size_t padding = 0)
    {
        m_history.record(state(m_present, padding));
        m_present = next;
    }
    bool undo() { return m_history.undo(go()); }
    bool redo() { return m_history.redo(go()); }
    std::int64_t present() const { return m_present; }

    // A state with `padding` bytes of cells, to fill the bound.
    static SavedState state(std::int64_t generation, std::size_t padding = 0)
    {
        SavedState saved;
        saved.generation = generation;
        saved.cells.ones.assign(padding, 0);
        return saved;
    }

private:
    EditHistory::Go go()
    {
        return [this](HistoryStep step) -> HistoryStep {
            HistoryStep back = state(m_present);
            m_present = std::get<SavedState>(step).generation;
            return back;
        };
    }

    EditHistory& m_history;
    std::int64_t m_present = 0;
};

TEST(EditHistory, UndoAndRedoRetraceTheCommands)
{
    EditHistory history;
    CounterDocument doc(history);
    EXPECT_FALSE(doc.undo());
    EXPECT_FALSE(doc.redo());
    for (std::int64_t next : {1, 2, 3})
        doc.command(next);
    EXPECT_TRUE(doc.undo());
    EXPECT_EQ(doc.present(), 2);
    EXPECT_TRUE(doc.undo());
    EXPECT_EQ(doc.present(), 1);
    EXPECT_TRUE(doc.redo());
    EXPECT_EQ(doc.present(), 2);
    EXPECT_EQ(history.undoSteps(), 2u);
    EXPECT_EQ(history.redoSteps(), 1u);

    doc.command(99);  // a new command forgets what could be redone
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(doc.redo());
    EXPECT_TRUE(doc.undo());
    EXPECT_EQ(doc.present(), 2);
}

TEST(EditHistory, KeepsHundredsOfStepsOfTheDefaultBoard)
{
    EditHistory history;
    CounterDocument doc(history);
    // A random default board (60 x 60) is a 450-byte bitmap.
    for (int i = 1; i <= 500; ++i)
        doc.command(i, 450);
    EXPECT_EQ(history.undoSteps(), 500u);
    for (int i = 499; i >= 0; --i) {
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(doc.present(), i);
    }
    EXPECT_FALSE(history.canUndo());
}

// The bytes one padded state step counts for.
std::size_t bytesPerStep(std::size_t padding)
{
    EditHistory history;
    history.record(CounterDocument::state(0, padding));
    return history.bytes();
}

TEST(EditHistory, OneMouseEditIsOneStep)
{
    EditHistory history;
    history.beginCellEdit();
    for (std::uint32_t i = 0; i < 3; ++i)
        history.addCellChange(60, {i, 0, 1});
    history.beginCellEdit();
    history.addCellChange(60, {7, 1, 0});
    history.record(CounterDocument::state(0));
    // Changes after another step, without a new press, are a step of their own.
    history.addCellChange(60, {8, 0, 1});
    EXPECT_EQ(history.undoSteps(), 4u);

    std::vector<std::size_t> sizes;
    const auto note = [&](HistoryStep step) -> HistoryStep {
        if (auto* edit = std::get_if<CellChanges>(&step)) {
            sizes.push_back(edit->changes.size());
            return reversed(*edit);
        }
        return step;
    };
    while (history.undo(note)) {
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 3}));
}

TEST(EditHistory, ReversedEditUndoesInReverseOrder)
{
    const CellChanges edit{60, {{5, 0, 1}, {6, 0, 4}, {5, 1, 0}}};
    const CellChanges back = reversed(edit);
    ASSERT_EQ(back.changes.size(), 3u);
    EXPECT_EQ(back.side, 60);
    EXPECT_EQ(back.changes[0].index, 5u);
    EXPECT_EQ(back.changes[0].from, 0);
    EXPECT_EQ(back.changes[0].to, 1);
    EXPECT_EQ(back.changes[1].index, 6u);
    EXPECT_EQ(back.changes[1].from, 4);
    EXPECT_EQ(back.changes[1].to, 0);
}

TEST(EditHistory, BoundDropsTheOldestStepsFirst)
{
    constexpr std::size_t kStep = 1000;
    const std::size_t perStep = bytesPerStep(kStep);
    EditHistory history(perStep * 10 + perStep / 2);
    for (int i = 0; i < 25; ++i)
        history.record(CounterDocument::state(i, kStep));
    EXPECT_LE(history.bytes(), history.maxBytes());
    EXPECT_EQ(history.undoSteps(), 10u);

    std::vector<std::int64_t> undone;
    while (history.undo([&](HistoryStep step) -> HistoryStep {
        undone.push_back(std::get<SavedState>(step).generation);
        return CounterDocument::state(-1);  // a small way back
    })) {
    }
    EXPECT_EQ(undone.front(), 24);
    EXPECT_EQ(undone.back(), 15);
    EXPECT_LE(history.bytes(), history.maxBytes());
}

TEST(EditHistory, RedoStepsFarthestFromThePresentGoWhenUndoHasNoneLeft)
{
    const std::size_t perStep = bytesPerStep(1000);
    EditHistory history(perStep * 3);
    for (int i = 0; i < 3; ++i)
        history.record(CounterDocument::state(i, 1000));
    // Each undo keeps a way back as large as the step it took.
    int step = 0;
    while (history.undo(
        [&](HistoryStep) -> HistoryStep { return CounterDocument::state(100 + step++, 1000); })) {
        EXPECT_LE(history.bytes(), history.maxBytes());
    }
    EXPECT_EQ(history.redoSteps(), 3u);
    std::vector<std::int64_t> redone;
    while (history.redo([&](HistoryStep s) -> HistoryStep {
        redone.push_back(std::get<SavedState>(s).generation);
        return CounterDocument::state(-1);
    })) {
    }
    EXPECT_EQ(redone, (std::vector<std::int64_t>{102, 101, 100}));
}

TEST(EditHistory, AStepLargerThanTheBoundIsNotKept)
{
    EditHistory history(10000);
    history.record(CounterDocument::state(1, 10));
    history.beginCellEdit();
    history.addCellChange(60, {1, 0, 1});
    history.record(CounterDocument::state(2, 20000));
    EXPECT_FALSE(history.canUndo()) << "older steps may not lead back past the missing one";
    EXPECT_EQ(history.bytes(), 0u);
    // An open mouse edit that grows past the bound goes too, and the next change starts afresh.
    history.beginCellEdit();
    for (std::uint32_t i = 0; i < 2000; ++i)
        history.addCellChange(60, {i, 0, 1});
    EXPECT_LE(history.bytes(), history.maxBytes());
    EXPECT_TRUE(history.canUndo());
}

// A start board that many steps refer to counts once against the bound, and stops counting when
// the last of them goes.
TEST(EditHistory, SharedStartCountsOnce)
{
    EditHistory history;
    SavedState startBoard = CounterDocument::state(0, 1000);
    const auto start = std::make_shared<const SavedState>(std::move(startBoard));
    const auto step = [&](std::int64_t generation) {
        SavedState saved = CounterDocument::state(generation, 10);
        saved.start = start;
        return saved;
    };
    history.record(step(1));
    const std::size_t one = history.bytes();
    ASSERT_GE(one, 1000u);
    history.record(step(2));
    history.record(CellChanges{60, {{5, 0, 1}}, start, nullptr});
    EXPECT_LT(history.bytes(), 2 * one) << "the start counted once";

    const auto back = [](HistoryStep s) { return s; };
    while (history.undo(back)) {
    }
    history.record(CounterDocument::state(9));
    EXPECT_LT(history.bytes(), 1000u) << "no step refers to the start any more";
}

// An edit undone leads back to the start before it, redone to the one after it.
TEST(EditHistory, ReversedEditSwapsItsStarts)
{
    const auto start = std::make_shared<const SavedState>();
    const CellChanges edit{60, {{5, 0, 1}}, start, nullptr};
    const CellChanges back = reversed(edit);
    EXPECT_EQ(back.startBefore, nullptr);
    EXPECT_EQ(back.startAfter, start);
}

}  // namespace
}  // namespace zellwerk
