// SPDX-License-Identifier: GPL-3.0-or-later
#include "in_place_step.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "band_workers.h"

namespace zellwerk {

namespace {

using Word = std::uint64_t;

// Rows per band: about 16 KiB of rows, 8 to 32, as the kernel's own bands.
int bandRows(std::size_t stride)
{
    return int(std::clamp<std::size_t>(16 * 1024 / (stride * sizeof(Word)), 8, 32));
}

// The pieces a thread's share is cut into: each needs scratch of its own, and the board's one plane
// of a thread's share stays in its cache anyway.
constexpr int kPiecesPerThread = 4;

// One piece of the board's rows, stepped in place into its own scratch.
class PieceStep {
public:
    PieceStep(const BoardPlanes& board, int rows) : m_board(board), m_rows(rows) {}

    // The words of scratch one piece needs: two bands, then its first and last row.
    std::size_t scratchWords() const { return (2 * std::size_t(m_rows) + 2) * m_board.stride; }

    // Rows begin to end - 1 made in place, but for the first and last row, which wait in `scratch`.
    GenerationTally step(int begin, int end, Word* scratch) const
    {
        GenerationTally tally;
        Word* bands[2] = {scratch, scratch + std::size_t(m_rows) * m_board.stride};
        const Word* previousBand = nullptr;  // the band made before, not written back yet
        int previous = begin;                // its first row
        for (int y0 = begin, k = 0; y0 < end; y0 += m_rows, ++k) {
            const int y1 = std::min(y0 + m_rows, end);
            const GenerationPlanes planes{
                m_board.live,  m_board.others, bands[k % 2], m_board.others, m_board.side,
                m_board.words, m_board.stride, y0,           m_board.rule};
            addTally(tally, stepRows(planes, y0, y1));
            if (previousBand != nullptr)
                settle(previousBand, previous, y0, begin, end, scratch);
            previousBand = bands[k % 2];
            previous = y0;
        }
        if (previousBand != nullptr)
            settle(previousBand, previous, end, begin, end, scratch);
        return tally;
    }

    // Writes back the piece's first and last row from `scratch`.
    void finish(int begin, int end, const Word* scratch) const
    {
        if (begin == end)
            return;
        const std::size_t edges = 2 * std::size_t(m_rows) * m_board.stride;
        copyRows(scratch + edges, begin, 1);
        copyRows(scratch + edges + m_board.stride, end - 1, 1);
    }

private:
    // Band rows y0 to y1 - 1 from `band` onto the board, but for the piece's first and last row,
    // which go to the end of `scratch`.
    void settle(const Word* band, int y0, int y1, int begin, int end, Word* scratch) const
    {
        const std::size_t stride = m_board.stride;
        const std::size_t edges = 2 * std::size_t(m_rows) * stride;
        if (y0 == begin)
            std::copy_n(band, stride, scratch + edges);
        if (y1 == end)
            std::copy_n(band + std::size_t(y1 - 1 - y0) * stride, stride, scratch + edges + stride);
        const int from = std::max(y0, begin + 1);
        const int to = std::min(y1, end - 1);
        if (from < to)
            copyRows(band + std::size_t(from - y0) * stride, from, to - from);
    }

    // The rows' words alone: their padding stays 0 on the board, and the step of the row after
    // reads the last word of it while another thread writes this row.
    void copyRows(const Word* rows, int y, int count) const
    {
        const std::size_t stride = m_board.stride;
        for (int i = 0; i < count; ++i)
            std::copy_n(rows + std::size_t(i) * stride, m_board.words,
                        m_board.live + std::size_t(y + i) * stride);
    }

    BoardPlanes m_board;
    int m_rows;
};

// Each piece's first and last row may be written back once the piece and both its neighbours,
// which read them, are done. Whichever of the three is done last writes them, so no thread waits
// for another and no pass over the pieces follows the step.
class EdgeRelease {
public:
    explicit EdgeRelease(int pieces)
        : m_pieces(pieces), m_done(std::make_unique<std::atomic<int>[]>(std::size_t(pieces)))
    {
    }

    // Notes `piece` done and calls release(k) for each piece k (itself or a neighbour) whose edge
    // rows no piece reads any more.
    template <class Release>
    void pieceDone(int piece, const Release& release)
    {
        for (const int neighbour : {piece - 1, piece, piece + 1}) {
            const int k = (neighbour + m_pieces) % m_pieces;
            if (m_done[std::size_t(k)].fetch_add(1, std::memory_order_acq_rel) == 2)
                release(k);
        }
    }

private:
    int m_pieces;
    std::unique_ptr<std::atomic<int>[]> m_done;  // per piece: itself and its neighbours done
};

}  // namespace

GenerationTally stepInPlace(const BoardPlanes& board, BandWorkers* workers, AlignedWords& scratch)
{
    const PieceStep piece(board, bandRows(board.stride));
    const std::size_t pieceWords = piece.scratchWords();
    // The pieces' neighbours are the pieces before and after them, so none may be empty: share
    // keeps generationPieces' count, at least one row each here.
    const int threads = workers != nullptr ? workers->threads() : 1;
    const int sharedPieces = generationPieces(board.side, threads, kPiecesPerThread);
    const bool shared = threads > 1 && board.side >= sharedPieces;
    const int pieces = shared ? sharedPieces : 1;
    if (scratch.size() < pieceWords * std::size_t(pieces))
        scratch.assign(pieceWords * std::size_t(pieces), 0);
    std::vector<GenerationTally> tallies(static_cast<std::size_t>(pieces));
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(pieces));
    EdgeRelease edges(pieces);
    const auto scratchOf = [&](int index) {
        return scratch.data() + std::size_t(index) * pieceWords;
    };
    const BandWorkers::Job stepPiece = [&](int index, int begin, int end) {
        rows[std::size_t(index)] = {begin, end};
        tallies[std::size_t(index)] = piece.step(begin, end, scratchOf(index));
        edges.pieceDone(index, [&](int done) {
            const auto [doneBegin, doneEnd] = rows[std::size_t(done)];
            piece.finish(doneBegin, doneEnd, scratchOf(done));
        });
    };
    if (shared)
        workers->share(board.side, pieces, stepPiece);
    else
        stepPiece(0, 0, board.side);
    GenerationTally total;
    for (const GenerationTally& tally : tallies)
        addTally(total, tally);
    return total;
}

}  // namespace zellwerk
