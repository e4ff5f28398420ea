// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recognising a board that is an earlier board moved across the torus.
//
// Every column and every row gets a fingerprint that does not change when the board moves along
// that line: counts of its live cells and of its live pairs along it, across to the next line and
// on both diagonals (bit-parallel, a few word operations per 64 cells), and a sum of a hash of the
// value of each of its other cells. Moving the board rotates both fingerprint sequences, so the
// positions where their lexicographically smallest rotation starts ("anchors") move with the board,
// and the sequences hashed from their anchors give a value that does not depend on where the board
// stands. Equal hashes only suggest a match: movedShift confirms it cell by cell.
//
// The rows are read where they lie; the columns' counts are gathered a strip of 64 rows at a time,
// each strip turned about its diagonal in a buffer of one word per column, so no turned copy of
// the board is made.

#include <cstdint>
#include <optional>
#include <vector>

#include "band_workers.h"
#include "board_bits.h"

namespace zellwerk {

struct BoardShift {
    int dx = 0;  // columns to the right, 0 <= dx < side
    int dy = 0;  // rows down, 0 <= dy < side
};

class TranslationFrame {
public:
    // Candidate shifts tried cell by cell before giving up on finding one (only on boards whose
    // fingerprints repeat along every line). A move missed this way still ends the run later, when
    // the board comes back unmoved, as a longer cycle.
    static constexpr std::size_t kMaxShiftTries = 4096;

    // The fingerprints are made on the workers' threads when given.
    explicit TranslationFrame(const BoardBits& board, BandWorkers* workers = nullptr);

    std::uint64_t hash() const { return m_hash; }  // the same for a board and every move of it
    // A hash that also tells where the board stands (its anchors' places mixed in): the same for
    // equal boards, rarely for a board and a move of it.
    std::uint64_t placedHash() const;
    // Where the smallest rotations of the fingerprints start, ascending; they move with the board.
    const std::vector<int>& columnAnchors() const { return m_columnAnchors; }
    const std::vector<int>& rowAnchors() const { return m_rowAnchors; }

private:
    std::vector<int> m_columnAnchors;
    std::vector<int> m_rowAnchors;
    std::uint64_t m_hash = 0;
};

// A hash from the rows alone that is also the same for a board and every move of it: the rows'
// fingerprints as above, hashed from where their smallest rotation starts. It costs a small part
// of a TranslationFrame (no strips are turned) and tells fewer boards apart: boards that differ
// only in how far apart things lie along the rows, with no live cell linking their rows, share it.
std::uint64_t rowHash(const BoardBits& board, BandWorkers* workers = nullptr);
// The rows' fingerprints hashed from row 0: the same for equal boards, but not for a board moved
// up or down.
std::uint64_t placedRowHash(const BoardBits& board, BandWorkers* workers = nullptr);

// How `later` is `earlier` moved: the shift with the smallest steps (each of dx, dy taken the short
// way round the torus), (0, 0) when the boards are equal; nullopt when it is not a moved copy.
// Both boards are read where they lie.
std::optional<BoardShift> movedShift(const BoardBits& earlier, const TranslationFrame& earlierFrame,
                                     const BoardBits& later, const TranslationFrame& laterFrame);
// A shift as steps the short way round: in (-side/2, side/2].
int shortStep(int step, int side);

}  // namespace zellwerk
