// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_workers.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zellwerk {

namespace {

// About 20 to 50 microseconds of spinning, then as many yields, before sleeping: the next job of a
// run usually comes within microseconds, and a wake-up from the kernel costs more than that.
constexpr int kSpins = 2000;
constexpr int kYields = 2000;

void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

// Waits while `value` holds `old`: spinning, then yielding, then sleeping on it. Returns the new value.
template <class T>
T waitWhile(const std::atomic<T>& value, T old)
{
    for (int tries = 0;; ++tries) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old)
            return now;
        if (tries < kSpins)
            pauseBriefly();
        else if (tries < kSpins + kYields)
            std::this_thread::yield();
        else
            value.wait(old, std::memory_order_acquire);
    }
}

}  // namespace

std::jthread BandWorkers::startSystemThread(std::function<void()> body)
{
    return std::jthread(std::move(body));
}

BandWorkers::BandWorkers(int threads, const ThreadStarter& startThread)
    : m_threads(std::clamp(threads, 1, int(kOfferPieces / kMostPiecesPerThread) - 1)),
      m_shares(new Share[std::size_t(m_threads)])
{
    const int asked = m_threads;
    m_helpers.reserve(std::size_t(asked - 1));
    for (int i = 1; i < asked; ++i) {
        if (!startHelper(startThread, i))
            break;
    }
    // The helpers read m_threads only once a job is offered, which comes after this.
    m_threads = int(m_helpers.size()) + 1;
}

bool BandWorkers::startHelper(const ThreadStarter& startThread, int thread)
{
    try {
        m_helpers.push_back(startThread([this, thread] { work(thread); }));
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

BandWorkers::~BandWorkers()
{
    m_stopping.store(true, std::memory_order_relaxed);
    m_offer.fetch_add(kOfferPieces, std::memory_order_release);
    m_offer.notify_all();
    // The helpers see m_stopping and return; the jthreads join here.
}

void BandWorkers::share(int count, int pieces, const Job& job)
{
    pieces = std::clamp((pieces + m_threads - 1) / m_threads, 1, kMostPiecesPerThread) * m_threads;
    if (m_threads == 1) {
        for (int piece = 0; piece < pieces; ++piece)
            job(piece, int(std::int64_t(count) * piece / pieces),
                int(std::int64_t(count) * (piece + 1) / pieces));
        return;
    }
    // No thread counts a piece done or reads what the job is before claiming one of its pieces,
    // and every piece of the last job was done, so these can be set before the offer.
    m_piecesDone.store(0, std::memory_order_relaxed);
    m_function.store(&job, std::memory_order_relaxed);
    m_count.store(count, std::memory_order_relaxed);
    const std::uint64_t offer =
        (m_offer.load(std::memory_order_relaxed) / kOfferPieces + 1) * kOfferPieces +
        std::uint64_t(pieces);
    m_offer.store(offer, std::memory_order_release);
    m_offer.notify_all();
    takePieces(0, offer);
    for (int done = m_piecesDone.load(std::memory_order_acquire); done != pieces;)
        done = waitWhile(m_piecesDone, done);
}

void BandWorkers::work(int thread)
{
    for (std::uint64_t offer = 0;;) {
        offer = waitWhile(m_offer, offer);
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        takePieces(thread, offer);
    }
}

void BandWorkers::takePieces(int thread, std::uint64_t offer)
{
    const std::uint64_t job = offer / kOfferPieces;
    const int pieces = int(offer % kOfferPieces);
    const int perThread = pieces / m_threads;
    // Every other job the shares are walked from their ends: the pieces a thread did last, still
    // in its cache, are the first it does next.
    const bool backwards = job % 2 == 0;
    int done = 0;
    for (int piece; (piece = takePiece(thread, perThread, job, backwards)) >= 0; ++done)
        runPiece(piece, pieces);
    // Counted before looking for more, so that the job can end while this thread looks.
    countDone(done, pieces);
    // The pieces left of the other shares, each from the end away from where its owner works.
    for (int other = 1; other < m_threads; ++other) {
        const int owner = (thread + other) % m_threads;
        for (int piece; (piece = takePiece(owner, perThread, job, !backwards)) >= 0;) {
            runPiece(piece, pieces);
            countDone(1, pieces);
        }
    }
}

namespace {

// A share's taken word: the job from bit 16, the pieces taken from its start in bits 8 to 15 and
// from its end in bits 0 to 7 (at most kMostPiecesPerThread each).
constexpr std::uint64_t kTakenJob = std::uint64_t(1) << 16;
constexpr std::uint64_t kTakenFromStart = std::uint64_t(1) << 8;

}  // namespace

int BandWorkers::takePiece(int owner, int perThread, std::uint64_t job, bool fromEnd)
{
    std::atomic<std::uint64_t>& taken = m_shares[std::size_t(owner)].taken;
    std::uint64_t last = taken.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint64_t lastJob = last / kTakenJob;
        if (lastJob > job)  // a later job: this one is over
            return -1;
        const int fromStart = lastJob == job ? int(last / kTakenFromStart % 256) : 0;
        const int fromEndTaken = lastJob == job ? int(last % 256) : 0;
        if (fromStart + fromEndTaken == perThread)
            return -1;
        const std::uint64_t next = job * kTakenJob +
                                   std::uint64_t(fromStart + (fromEnd ? 0 : 1)) * kTakenFromStart +
                                   std::uint64_t(fromEndTaken + (fromEnd ? 1 : 0));
        if (taken.compare_exchange_weak(last, next, std::memory_order_acquire,
                                        std::memory_order_relaxed))
            return owner * perThread + (fromEnd ? perThread - 1 - fromEndTaken : fromStart);
    }
}

void BandWorkers::countDone(int done, int pieces)
{
    if (done == 0)
        return;
    if (m_piecesDone.fetch_add(done, std::memory_order_acq_rel) + done == pieces)
        m_piecesDone.notify_one();
}

void BandWorkers::runPiece(int piece, int pieces)
{
    const std::int64_t count = m_count.load(std::memory_order_relaxed);
    (*m_function.load(std::memory_order_relaxed))(piece, int(count * piece / pieces),
                                                  int(count * (piece + 1) / pieces));
}

int BandWorkers::processorThreads()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int generationThreads(int requested, int side)
{
    constexpr int kSharedFromSide = 512;
    if (requested > 0)
        return requested;
    return side >= kSharedFromSide ? BandWorkers::processorThreads() : 1;
}

std::unique_ptr<BandWorkers> generationWorkers(int side)
{
    const int threads = generationThreads(0, side);
    return threads > 1 ? std::make_unique<BandWorkers>(threads) : nullptr;
}

}  // namespace zellwerk
