// SPDX-License-Identifier: GPL-3.0-or-later
#include "in_place_step.h"

#include <algorithm>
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

    void copyRows(const Word* rows, int y, int count) const
    {
        std::copy_n(rows, std::size_t(count) * m_board.stride,
                    m_board.live + std::size_t(y) * m_board.stride);
    }

    BoardPlanes m_board;
    int m_rows;
};

}  // namespace

GenerationTally stepInPlace(const BoardPlanes& board, BandWorkers* workers, AlignedWords& scratch)
{
    const PieceStep piece(board, bandRows(board.stride));
    const std::size_t pieceWords = piece.scratchWords();
    const bool shared = workers != nullptr && workers->threads() > 1;
    const int pieces = shared ? generationPieces(board.side, workers->threads()) : 1;
    if (scratch.size() < pieceWords * std::size_t(pieces))
        scratch.assign(pieceWords * std::size_t(pieces), 0);
    std::vector<GenerationTally> tallies(static_cast<std::size_t>(pieces));
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(pieces));
    const BandWorkers::Job stepPiece = [&](int index, int begin, int end) {
        rows[std::size_t(index)] = {begin, end};
        tallies[std::size_t(index)] =
            piece.step(begin, end, scratch.data() + std::size_t(index) * pieceWords);
    };
    if (shared)
        workers->share(board.side, pieces, stepPiece);
    else
        stepPiece(0, 0, board.side);
    GenerationTally total;
    for (int index = 0; index < pieces; ++index) {
        const auto [begin, end] = rows[std::size_t(index)];
        piece.finish(begin, end, scratch.data() + std::size_t(index) * pieceWords);
        addTally(total, tallies[std::size_t(index)]);
    }
    return total;
}

}  // namespace zellwerk
