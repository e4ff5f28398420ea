// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watching a run, generation by generation, for the first board that is an earlier board again,
// in place or moved across the torus. On the plane, whose dead edges make a moved copy of a board
// go on differently, only a board in the same place counts, and the hashes tell where the board
// stands (placedRowHash, TranslationFrame::placedHash).
//
// Each board's translation-independent hash goes into a StateMemory; when the current board's hash
// was seen before, the earlier board is rebuilt by replaying the run from its start and compared
// cell by cell, so no repeat rests on a hash alone. The hash reads the grids where they lie.
//
// The hash is the cheap rowHash, and both boards' full TranslationFrames are made only when it
// comes back. Boards the row hash cannot tell apart (things moving along their rows, alone in
// them) would cost a replay each time; after kFalseMatchesBeforeFullHashes of those the watch
// rehashes what it remembers with the full frames, in one replay, and hashes every later board so.
// Memory, whatever the run's length: StateMemory's table and the start board's own planes (its
// values shared with the grids watched), which are kept in a temporary file instead when a folder
// is given for it (see KeptBoard); from the first hash seen again, a replay board, and while the
// first repeating generation is searched for after the memory has thinned, one more board. Replay
// boards are stepped in place: each holds its board's planes alone, its values shared with the
// start board; between replays the replay board waits in a temporary file too. Boards are compared
// where they lie, without copies.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "band_workers.h"
#include "board_bits.h"
#include "grids.h"
#include "kept_board.h"
#include "state_memory.h"

namespace zellwerk {

class TranslationFrame;

struct Repeat {
    std::int64_t since = 0;   // the first generation whose board comes back
    std::int64_t period = 0;  // the shortest number of generations after which it comes back
    int dx = 0;               // columns to the right per period, the short way round
    int dy = 0;               // rows down per period, the short way round
};

class RepeatWatch {
public:
    static constexpr int kFalseMatchesBeforeFullHashes = 16;

    // `start` is the board of generation 0, and so the first board to look at. Replays and hashes
    // share their work among `workers`, which must outlive the watch; without, one thread. With a
    // `startFolder`, the start board waits for replays in a temporary file there when it can, and
    // look throws KeptBoardLost when that file cannot be read back.
    explicit RepeatWatch(const Grids& start,
                         std::size_t memoryCapacity = StateMemory::kDefaultCapacity);
    RepeatWatch(const Grids& start, BandWorkers& workers,
                std::size_t memoryCapacity = StateMemory::kDefaultCapacity,
                const std::optional<std::string>& startFolder = std::nullopt);
    RepeatWatch(const RepeatWatch&) = delete;
    RepeatWatch& operator=(const RepeatWatch&) = delete;

    // The board of the next generation (the one after the last board looked at): the repeat it
    // completes, or nullopt, and then it is remembered.
    std::optional<Repeat> look(const Grids& grids) { return lookAt(grids, nullptr); }
    // The same, and before a replay runs, the grids' next generation's planes, which hold nothing
    // between generations, are given back (see Grids::releaseNextPlanes), so that the replay
    // board takes their place in memory.
    std::optional<Repeat> lookReleasingNext(Grids& grids) { return lookAt(grids, &grids); }
    // The generation of the last board looked at.
    std::int64_t generation() const { return m_generation; }

private:
    // The run again from its start, to rebuild the board of an earlier generation.
    class Replay {
    public:
        Replay(const KeptBoard& start, BandWorkers& workers,
               const std::optional<std::string>& folder)
            : m_start(start), m_workers(workers), m_folder(folder)
        {
        }
        const Grids& at(std::int64_t generation);
        // Until the next replay, the board waits in a temporary file beside the start board's, when
        // that one is in a file, so that it takes no memory while the run goes on; a later replay
        // goes on from it.
        void setAside();

    private:
        const KeptBoard& m_start;
        std::optional<Grids> m_grids;      // made at the first replay
        std::optional<KeptBoard> m_aside;  // or set aside
        BandWorkers& m_workers;
        std::optional<std::string> m_folder;
        std::int64_t m_generation = 0;  // of m_grids or m_aside
    };

    std::optional<Repeat> lookAt(const Grids& grids, Grids* releasing);
    std::optional<Repeat> repeatOf(const Grids& grids, const TranslationFrame& frame,
                                   const std::vector<std::int64_t>& candidates);
    std::int64_t firstRepeat(std::int64_t period, int dx, int dy);
    void useFullHashes();
    std::uint64_t rowHashOf(const BoardBits& bits);
    std::uint64_t frameHash(const TranslationFrame& frame) const;

    std::optional<BandWorkers> m_oneThread;  // the workers when none were given
    BandWorkers& m_workers;
    const KeptBoard m_start;
    StateMemory m_memory;
    Replay m_replay;
    std::int64_t m_generation = -1;
    bool m_inPlaceOnly;         // the board is on the plane: only a repeat in place counts
    bool m_fullHashes = false;  // the memory holds TranslationFrame hashes, not row hashes
    int m_falseMatches = 0;  // earlier boards whose hash came back but that were not moved copies
};

}  // namespace zellwerk
