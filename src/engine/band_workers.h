#pragma once
// A fixed pool of threads that run one job at a time, each thread on its own share of it: for a
// generation split into bands of rows. The threads wait at a barrier between jobs and are made once.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace zellwerk {

// A barrier for the short waits of a generation's threads: a waiting thread spins a little, then
// yields its core, and only sleeps (on the atomic) when the wait goes on, so a share that ends a
// moment late costs no wake-up from the kernel.
class SpinBarrier {
public:
    explicit SpinBarrier(int count) : m_count(count), m_left(count) {}
    void arriveAndWait();

private:
    const int m_count;
    std::atomic<int> m_left;
    std::atomic<unsigned> m_phase{0};
};

class BandWorkers {
public:
    // threads >= 1: the calling thread and threads - 1 more.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return m_threads; }

    // Runs job(0) on the calling thread and job(1) to job(threads - 1) on the others, and returns
    // when every one has returned.
    void run(const std::function<void(int)>& job);

    // Splits items 0 to count - 1 into one contiguous share per thread and runs
    // job(share, begin, end) for each share on its thread.
    void share(int count, const std::function<void(int share, int begin, int end)>& job);

    // The processor's threads, at least 1.
    static int processorThreads();

private:
    void work(int index);

    int m_threads;
    const std::function<void(int)>* m_job = nullptr;
    std::atomic<bool> m_stopping{false};
    SpinBarrier m_start;
    SpinBarrier m_done;
    std::vector<std::jthread> m_helpers;
};

}  // namespace zellwerk
