// SPDX-License-Identifier: GPL-3.0-or-later
#include "grids.h"

#include <algorithm>
#include <cstring>

#include "band_workers.h"
#include "generation_kernel.h"
#include "in_place_step.h"

namespace zellwerk {

namespace {

using Word = std::uint64_t;
// One bit a cell: column x of a row is bit x % 64 of word x / 64, so column 70 is bit 6 of word 1.
constexpr int kBits = 64;
// The zero words before the first row; the kernel reads the word before each row.
constexpr std::size_t kLeadWords = kRowAlignWords;

// The smallest multiple of `step` that is at least n: with step 8, 3 gives 8, 8 stays 8 and 9
// gives 16.
std::size_t roundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

// The value plane's bytes for a board of `side` cells per side: four bits a cell.
std::size_t valueBytes(int side) { return (std::size_t(side) * std::size_t(side) + 1) / 2; }

}  // namespace

Grids::Grids(std::int16_t boardMax) { create(boardMax); }

// Counts in words, not cells. The value plane is indexed by y * side + x instead, so the two kinds
// of index must not be mixed.
std::size_t Grids::rowStart(int y) const { return kLeadWords + std::size_t(y) * m_stride; }

// Rows, each followed by at least one zero word, and one more aligned block past the last row for
// the kernel's reads beyond a row's end.
std::size_t Grids::planeWords() const { return rowStart(m_side) + kRowAlignWords; }

// Leaves m_rule alone, so a new size keeps the rule in force. A negative boardMax counts as 0,
// which gives one cell.
void Grids::create(std::int16_t boardMax)
{
    m_side = std::max<int>(boardMax, 0) + 1;
    m_words = (m_side + kBits - 1) / kBits;
    // The added 1 keeps at least one padding word after each row, even when m_words is already a
    // multiple of the alignment.
    m_stride = roundUp(std::size_t(m_words) + 1, kRowAlignWords);
    m_board.assign(planeWords(), 0);
    AlignedWords().swap(m_next);  // nextBoard all 0: its planes are made at the first computeNext
    AlignedWords().swap(m_boardOthers);
    AlignedWords().swap(m_nextOthers);
    AlignedWords().swap(m_inPlaceScratch);
    m_values.reset();
    m_mayHoldOthers = false;
    m_nextIsBoard = false;
    m_live = m_nextLive = 0;
    m_nextOthersLeft = false;
    m_changedKnown = true;
    m_changed = false;
}

// Makes both planes together: once m_mayHoldOthers is true, nextBoard reads m_nextOthers too. The
// test looks at m_boardOthers alone, so code that frees planes must not leave that one behind
// without its partner, unless makeNextPlanes or detachNext makes the partner before it is read.
void Grids::makeOtherPlanes()
{
    if (!m_boardOthers.empty())
        return;
    m_boardOthers.assign(planeWords(), 0);
    m_nextOthers.assign(planeWords(), 0);
}

void Grids::resizeBoard(std::int16_t boardMax)
{
    const Grids old = std::move(*this);
    create(boardMax);
    const int overlap = std::min(old.m_side, m_side);
    const int overlapWords = (overlap + kBits - 1) / kBits;
    // Keeps the columns of the last shared word that lie inside the overlap: at 70 cells it is 63,
    // for columns 64 to 69. A multiple of 64 needs the whole word, where the shift formula would
    // give 0 and wipe it.
    const Word overlapMask = overlap % kBits == 0 ? ~Word{0} : (Word{1} << (overlap % kBits)) - 1;
    auto copyOverlap = [&](const AlignedWords& from, AlignedWords& to) {
        for (int y = 0; y < overlap; ++y) {
            const Word* source = from.data() + old.rowStart(y);
            Word* target = to.data() + rowStart(y);
            std::copy(source, source + overlapWords, target);
            target[overlapWords - 1] &= overlapMask;
        }
        return countBits(to.data(), to.size());
    };
    // The count covers the whole plane, padding included, which works because padding words are 0.
    m_live = std::int32_t(copyOverlap(old.m_board, m_board));
    // nextBoard is all 0 now, so without live cells the two grids are equal and the false that
    // create put in m_changed holds. Otherwise hasChanged has to look.
    m_changedKnown = m_live == 0;
    if (!old.m_mayHoldOthers)
        return;
    makeOtherPlanes();
    // Counted anew, as all the cells with other values may have lain outside the overlap.
    m_mayHoldOthers = copyOverlap(old.m_boardOthers, m_boardOthers) > 0;
    if (!m_mayHoldOthers)
        return;
    m_changedKnown = false;
    // The old value plane can't be shared, since its indices depend on the side: cell (3, 2) is 23
    // on a side of 10 but 43 on a side of 20.
    makeValuesOwn();
    for (int y = 0; y < overlap; ++y)
        for (int x = 0; x < overlap; ++x) {
            const std::size_t from = std::size_t(y) * std::size_t(old.m_side) + std::size_t(x);
            if (old.bit(old.m_boardOthers, x, y))
                setOtherValue(std::size_t(y) * std::size_t(m_side) + std::size_t(x),
                              old.otherValue(from));
        }
}

// Takes only values other than 0 and 1, and leaves the cell's bit in m_boardOthers to the caller.
// Value 7 at index 5 goes into the high half of byte 2, as 7 << 4; value -3 there leaves code 0,
// which sends otherValue to `rare`.
void Grids::setOtherValue(std::size_t index, Cell value)
{
    makeValuesOwn();
    const bool direct = value >= 2 && value <= 15;
    std::uint8_t& pair = m_values->codes[index / 2];
    const unsigned shift = index % 2 * 4;
    pair = std::uint8_t((pair & ~(15u << shift)) | (unsigned(direct ? value : 0) << shift));
    if (direct)
        m_values->rare.erase(index);
    else
        m_values->rare[index] = value;
}

// Makes the value plane when there is none, and a copy of its own when it is shared.
void Grids::makeValuesOwn()
{
    if (!m_values)
        m_values = std::make_shared<OtherValues>(
            OtherValues{std::vector<std::uint8_t>(valueBytes(m_side), 0), {}});
    else if (m_values.use_count() > 1)
        m_values = std::make_shared<OtherValues>(*m_values);
}

// The next generation's planes of fresh grids or of a board-only copy, all 0.
void Grids::makeNextPlanes()
{
    // Compares sizes, so planes already in place cost nothing and keep their words.
    if (m_next.size() != m_board.size())
        m_next.assign(planeWords(), 0);
    if (m_mayHoldOthers && m_nextOthers.size() != m_boardOthers.size())
        m_nextOthers.assign(planeWords(), 0);
}

Grids Grids::boardOnlyWithoutPlanes() const
{
    Grids copy;
    copy.m_rule = m_rule;
    copy.m_side = m_side;
    copy.m_words = m_words;
    copy.m_stride = m_stride;
    // The default constructor made planes for a single cell; they don't fit the side just copied,
    // so they go.
    AlignedWords().swap(copy.m_board);
    AlignedWords().swap(copy.m_next);
    if (m_mayHoldOthers)
        copy.m_values = m_values;
    copy.m_mayHoldOthers = m_mayHoldOthers;
    // With this set, nextBoard reads through to the board and the copy needs no next planes of its
    // own.
    copy.m_nextIsBoard = true;
    copy.m_live = copy.m_nextLive = m_live;
    copy.m_nextOthersLeft = m_mayHoldOthers;
    return copy;
}

Grids Grids::boardOnly() const
{
    Grids copy = boardOnlyWithoutPlanes();
    copy.m_board = m_board;
    if (m_mayHoldOthers)
        copy.m_boardOthers = m_boardOthers;
    return copy;
}

std::vector<std::span<const Word>> Grids::boardPlanes() const
{
    std::vector<std::span<const Word>> planes{std::span<const Word>(m_board)};
    if (m_mayHoldOthers)
        planes.emplace_back(m_boardOthers);
    return planes;
}

void Grids::refillBoardPlanes(const std::function<void(std::span<Word>)>& fill)
{
    // The words are filled in the order boardPlanes gives them. m_live is not counted again, so
    // `fill` must put back the very bits that were set aside.
    m_board.assign(planeWords(), 0);
    if (m_mayHoldOthers)
        m_boardOthers.assign(planeWords(), 0);
    fill(m_board);
    if (m_mayHoldOthers)
        fill(m_boardOthers);
}

void Grids::computeRows(BandWorkers* workers)
{
    // Has to come before the pointers below are taken, as it may allocate the planes they point
    // into.
    makeNextPlanes();
    const GenerationPlanes planes{m_board.data() + rowStart(0),
                                  m_mayHoldOthers ? m_boardOthers.data() + rowStart(0) : nullptr,
                                  m_next.data() + rowStart(0),
                                  m_mayHoldOthers ? m_nextOthers.data() + rowStart(0) : nullptr,
                                  m_side,
                                  m_words,
                                  m_stride,
                                  0,
                                  m_rule};
    GenerationTally total;
    if (workers == nullptr || workers->threads() == 1) {
        total = stepRows(planes, 0, m_side);
    } else {
        const int pieces = generationPieces(m_side, workers->threads());
        m_pieceTallies.resize(static_cast<std::size_t>(pieces));
        // One reference captured, so that the job fits std::function's own room: no allocation.
        const struct {
            const GenerationPlanes& planes;
            std::vector<GenerationTally>& tallies;
        } step{planes, m_pieceTallies};
        // Each piece writes its own tally, so the threads need no lock; the tallies are added up
        // only once share has returned.
        workers->share(m_side, pieces, [&step](int piece, int begin, int end) {
            step.tallies[std::size_t(piece)] = stepRows(step.planes, begin, end);
        });
        for (const GenerationTally& tally : m_pieceTallies)
            addTally(total, tally);
    }
    m_nextLive = std::int32_t(total.live);
    m_nextOthersLeft = total.othersLeft;
    m_changed = total.changed;
    m_changedKnown = true;
    m_nextIsBoard = false;
}

void Grids::computeNext() { computeRows(nullptr); }

void Grids::computeNext(BandWorkers& workers) { computeRows(&workers); }

std::int32_t Grids::stepRowsInPlace(BandWorkers* workers)
{
    const BoardPlanes planes{m_board.data() + rowStart(0),
                             m_mayHoldOthers ? m_boardOthers.data() + rowStart(0) : nullptr,
                             m_side,
                             m_words,
                             m_stride,
                             m_rule};
    // Qualified, because the member functions of the same name hide the free function here.
    const GenerationTally tally = zellwerk::stepInPlace(planes, workers, m_inPlaceScratch);
    m_live = m_nextLive = std::int32_t(tally.live);
    if (m_mayHoldOthers && !tally.othersLeft) {  // both other planes all 0: give them back
        AlignedWords().swap(m_boardOthers);
        AlignedWords().swap(m_nextOthers);
        m_mayHoldOthers = false;
    }
    m_nextOthersLeft = m_mayHoldOthers;
    m_nextIsBoard = true;
    m_changed = false;
    m_changedKnown = true;
    return m_live;
}

std::int32_t Grids::stepInPlace() { return stepRowsInPlace(nullptr); }

std::int32_t Grids::stepInPlace(BandWorkers& workers) { return stepRowsInPlace(&workers); }

void Grids::releaseNextPlanes()
{
    // A computed generation that copyNext has not taken over yet exists only in these planes, so
    // it must stay.
    if (!m_nextIsBoard)
        return;
    AlignedWords().swap(m_next);
    AlignedWords().swap(m_nextOthers);
    // Left in place, this plane would make makeOtherPlanes return early at the next such value,
    // with m_nextOthers still empty.
    if (!m_mayHoldOthers)  // all 0: made again with the next value written
        AlignedWords().swap(m_boardOthers);
}

bool Grids::hasChanged() const
{
    if (m_changedKnown)
        return m_changed;
    if (m_nextIsBoard)
        return false;
    // m_mayHoldOthers only says that such cells may exist, so the plane itself is searched for a
    // set bit.
    if (m_next.empty())  // nextBoard is all 0
        return m_live > 0 ||
               (m_mayHoldOthers && std::any_of(m_boardOthers.begin(), m_boardOthers.end(),
                                               [](Word word) { return word != 0; }));
    const std::size_t bytes = m_board.size() * sizeof(Word);
    if (std::memcmp(m_board.data(), m_next.data(), bytes) != 0)
        return true;
    // A kept other cell keeps its value, so only the set of other cells can differ.
    return m_mayHoldOthers && std::memcmp(m_boardOthers.data(), m_nextOthers.data(), bytes) != 0;
}

std::int32_t Grids::copyNext()
{
    // A second call in a row finds the grids already equal and only returns the count.
    if (!m_nextIsBoard) {
        // On fresh grids this makes nextBoard's planes as zeros, so copying before any computeNext
        // empties the board.
        makeNextPlanes();
        m_board.swap(m_next);
        m_live = m_nextLive;
        if (m_mayHoldOthers) {
            m_boardOthers.swap(m_nextOthers);
            m_mayHoldOthers = m_nextOthersLeft;
            // After the swap m_nextOthers holds the old board's marks, which would break the rule
            // that a false m_mayHoldOthers means no bit is set in either plane.
            if (!m_mayHoldOthers)  // keep both other planes all 0
                std::fill(m_nextOthers.begin(), m_nextOthers.end(), 0);
        }
        m_nextIsBoard = true;
    }
    m_changed = false;
    m_changedKnown = true;
    return m_live;
}

// Makes m_next a real copy of the board before the board is edited.
void Grids::detachNext()
{
    m_changedKnown = false;
    if (!m_nextIsBoard)
        return;
    // Copies a whole plane, but only at the first edit after a step: the flag cleared below lets
    // further edits return early. hasChanged then compares the edited board with the board as it
    // was before.
    m_next = m_board;
    if (m_mayHoldOthers)
        m_nextOthers = m_boardOthers;
    m_nextLive = m_live;
    m_nextOthersLeft = m_mayHoldOthers;
    m_nextIsBoard = false;
}

void Grids::setBoard(int x, int y, Cell value)
{
    detachNext();
    const std::size_t word = rowStart(y) + unsigned(x) / kBits;
    const Word bit = Word{1} << (unsigned(x) % kBits);
    if (m_board[word] & bit)
        --m_live;
    // The cell is first taken out of both planes and then entered in at most one, so a cell is
    // never marked in both and m_live stays right even when 1 is written over 1. An old value may
    // stay in the value plane, as it is read only where m_boardOthers has a bit.
    m_board[word] &= ~bit;
    if (!m_boardOthers.empty())
        m_boardOthers[word] &= ~bit;
    if (value == 1) {
        m_board[word] |= bit;
        ++m_live;
    } else if (value != 0) {
        makeOtherPlanes();
        setOtherValue(std::size_t(y) * std::size_t(m_side) + std::size_t(x), value);
        m_boardOthers[word] |= bit;
        m_mayHoldOthers = true;
    }
}

void Grids::setLiveRow(int y, const std::uint64_t* ones)
{
    detachNext();
    Word* row = m_board.data() + rowStart(y);
    // The row's old cells leave the count before they are overwritten; the new ones join it after
    // masking.
    m_live -= std::int32_t(countBits(row, std::size_t(m_words)));
    std::copy_n(ones, m_words, row);
    // Stray bits past the side would be counted as live cells and break the zero padding. With a
    // side of 70 the last word keeps its low 6 bits.
    if (m_side % kBits != 0)
        row[m_words - 1] &= (Word{1} << (m_side % kBits)) - 1;
    m_live += std::int32_t(countBits(row, std::size_t(m_words)));
    if (!m_boardOthers.empty())
        std::fill_n(m_boardOthers.begin() + std::ptrdiff_t(rowStart(y)), m_words, 0);
}

void Grids::clearBoard()
{
    detachNext();
    std::fill(m_board.begin(), m_board.end(), 0);
    std::fill(m_boardOthers.begin(), m_boardOthers.end(), 0);
    // Cleared as well, because setBoard can raise m_mayHoldOthers again without wiping the planes,
    // and old marks would then point at values that are gone.
    std::fill(m_nextOthers.begin(), m_nextOthers.end(), 0);
    // Drops only this grid's hold on the values; copies that share them keep them.
    m_values.reset();
    m_mayHoldOthers = false;
    m_nextOthersLeft = false;
    m_live = 0;
}

}  // namespace zellwerk
