#include "band_workers.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zellwerk {

namespace {

// About 20 to 50 microseconds of spinning, then as many yields, before sleeping.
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

}  // namespace

void SpinBarrier::arriveAndWait()
{
    const unsigned phase = m_phase.load(std::memory_order_acquire);
    if (m_left.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last to arrive opens the next phase; the count is whole again before anyone sees it.
        m_left.store(m_count, std::memory_order_relaxed);
        m_phase.fetch_add(1, std::memory_order_release);
        m_phase.notify_all();
        return;
    }
    for (int tries = 0; m_phase.load(std::memory_order_acquire) == phase; ++tries) {
        if (tries < kSpins)
            pauseBriefly();
        else if (tries < kSpins + kYields)
            std::this_thread::yield();
        else
            m_phase.wait(phase, std::memory_order_acquire);
    }
}

BandWorkers::BandWorkers(int threads)
    : m_threads(std::max(threads, 1)), m_start(m_threads), m_done(m_threads)
{
    m_helpers.reserve(std::size_t(m_threads - 1));
    for (int i = 1; i < m_threads; ++i)
        m_helpers.emplace_back([this, i] { work(i); });
}

BandWorkers::~BandWorkers()
{
    m_stopping = true;
    m_start.arriveAndWait();
    // The helpers see m_stopping and return; the jthreads join here.
}

void BandWorkers::run(const std::function<void(int)>& job)
{
    if (m_threads == 1) {
        job(0);
        return;
    }
    m_job = &job;
    m_start.arriveAndWait();
    job(0);
    m_done.arriveAndWait();
    m_job = nullptr;
}

void BandWorkers::share(int count, const std::function<void(int share, int begin, int end)>& job)
{
    run([&](int index) {
        job(index, int(std::int64_t(count) * index / m_threads),
            int(std::int64_t(count) * (index + 1) / m_threads));
    });
}

void BandWorkers::work(int index)
{
    for (;;) {
        m_start.arriveAndWait();
        if (m_stopping)
            return;
        (*m_job)(index);
        m_done.arriveAndWait();
    }
}

int BandWorkers::processorThreads()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace zellwerk
