#include "band_workers.h"

#include <algorithm>
#include <cstdint>

namespace zellwerk {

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
    m_start.arrive_and_wait();
    // The helpers see m_stopping and return; the jthreads join here.
}

void BandWorkers::run(const std::function<void(int)>& job)
{
    if (m_threads == 1) {
        job(0);
        return;
    }
    m_job = &job;
    m_start.arrive_and_wait();
    job(0);
    m_done.arrive_and_wait();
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
        m_start.arrive_and_wait();
        if (m_stopping)
            return;
        (*m_job)(index);
        m_done.arrive_and_wait();
    }
}

int BandWorkers::processorThreads()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

}  // namespace zellwerk
