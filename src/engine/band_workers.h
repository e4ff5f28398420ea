// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed pool of threads that share out one job at a time in pieces: for a generation split into
// bands of rows. The threads are made once and wait between jobs. When the system cannot start as
// many as asked (a limit on processes, no room for their stacks), the pool works with the threads
// that started, the calling thread alone at the least.
//
// Each thread first takes the pieces of its own share, the same rows every job, so that they stay
// in its cache, from its first piece on and from its last back in turn, so that the pieces it did
// last come first; a thread out of work then takes pieces no thread has started yet, from the
// other end of a share. A thread the system has not scheduled in time so holds up no job: the
// others do its pieces.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zellwerk {

class BandWorkers {
public:
    using Job = std::function<void(int piece, int begin, int end)>;
    // Starts a thread running body; throws std::system_error (or std::bad_alloc) when it cannot.
    using ThreadStarter = std::function<std::jthread(std::function<void()> body)>;

    // A thread of the system.
    static std::jthread startSystemThread(std::function<void()> body);

    // threads >= 1: the calling thread and up to threads - 1 more, as many as startThread starts
    // before its first failure; threads() tells how many work.
    explicit BandWorkers(int threads, const ThreadStarter& startThread = startSystemThread);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return m_threads; }

    // Splits items 0 to count - 1 into `pieces` contiguous pieces, thread by thread in order, and
    // runs job(piece, begin, end) once for each piece, each on one thread (pieces in order of
    // their items: piece k's items come before piece k + 1's). Returns when every piece is done.
    // pieces is rounded up to a multiple of the threads, so every share is alike, and at most
    // kMostPiecesPerThread a thread.
    void share(int count, int pieces, const Job& job);
    // One piece per thread.
    void share(int count, const Job& job) { share(count, m_threads, job); }

    // The processor's threads, at least 1.
    static int processorThreads();

    static constexpr int kMostPiecesPerThread = 8;

private:
    // What has been taken of one thread's share: the job, and how many of its pieces were taken
    // from its first piece on and from its last piece back, in one word (see takePiece), so that a
    // thread out of work sees at one read whether a share has pieces left.
    struct alignas(64) Share {
        std::atomic<std::uint64_t> taken{0};
    };

    // False when the thread could not be started.
    bool startHelper(const ThreadStarter& startThread, int thread);
    void work(int thread);
    // Does the pieces of `offer` this thread can still take, its own share first, and counts them
    // done.
    void takePieces(int thread, std::uint64_t offer);
    // Takes the next piece of `owner`'s share for `job`, from its first piece on or from its last
    // back; -1 when none is left (or the job is over).
    int takePiece(int owner, int perThread, std::uint64_t job, bool fromEnd);
    void runPiece(int piece, int pieces);
    void countDone(int done, int pieces);

    int m_threads;
    std::unique_ptr<Share[]> m_shares;  // one a thread

    // The job on offer: its number (from 1) times kOfferPieces plus its number of pieces, in one
    // word so that a thread that comes late never takes pieces of a later job for its own. What
    // the job is, is read only by a thread that has claimed one of its pieces, and so before the
    // job can end.
    static constexpr std::uint64_t kOfferPieces = std::uint64_t(1) << 16;
    alignas(64) std::atomic<std::uint64_t> m_offer{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<const Job*> m_function{nullptr};
    std::atomic<int> m_count{0};
    alignas(64) std::atomic<int> m_piecesDone{0};

    std::vector<std::jthread> m_helpers;
};

// The threads a board's generations are shared out among: `requested` when above 0, else every
// thread of the processor for boards of 512 x 512 cells and more, and one below (where sharing
// out costs more than it saves).
int generationThreads(int requested, int side);

// The workers of generationThreads(0, side) for a run on a board of that side; null when that is
// the calling thread alone.
std::unique_ptr<BandWorkers> generationWorkers(int side);

}  // namespace zellwerk
