// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_pump.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

namespace zellwerk {

namespace {

constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

EventPump::EventPump()
{
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
    // steady_clock is CLOCK_MONOTONIC on Linux, so the descriptor keeps now()'s time.
    m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd >= 0) {
        m_timerNotifier = std::make_unique<QSocketNotifier>(m_timerFd, QSocketNotifier::Read);
        QObject::connect(m_timerNotifier.get(), &QSocketNotifier::activated, [fd = m_timerFd] {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const ssize_t read = ::read(fd, &expirations, sizeof expirations);
        });
    }
}

EventPump::~EventPump()
{
    m_timerNotifier.reset();
    if (m_timerFd >= 0)
        ::close(m_timerFd);
}

std::uint32_t EventPump::now()
{
    return static_cast<std::uint32_t>(steadyNanoseconds() / kNanosecondsPerMs);
}

void EventPump::handleEvents(std::uint32_t maxWaitMs)
{
    // When events were pending, handling them is this poll's work: a Stop clicked during a slow
    // redraw must be seen now, not after a rest that would let one more generation fall due.
    const bool handledSome =
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    if (handledSome || maxWaitMs == 0)
        return;
    if (m_timerFd >= 0) {
        // The instant the millisecond clock reads its current reading plus maxWaitMs.
        const std::int64_t due =
            (steadyNanoseconds() / kNanosecondsPerMs + std::int64_t(maxWaitMs)) * kNanosecondsPerMs;
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(due / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(due % 1'000'000'000);
        ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &at, nullptr);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        const itimerspec disarmed{};
        ::timerfd_settime(m_timerFd, 0, &disarmed, nullptr);
        return;
    }
    constexpr std::uint32_t longestTimer = std::numeric_limits<int>::max();
    m_wakeUp.start(static_cast<int>(std::min(maxWaitMs, longestTimer)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_wakeUp.stop();
}

}  // namespace zellwerk
