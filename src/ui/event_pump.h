// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock and the event handling of a run: a monotonic millisecond clock, and handling of the
// pending window events that may rest in the event loop until the next one arrives.

#include <cstdint>
#include <memory>

#include <QTimer>

class QSocketNotifier;

namespace zellwerk {

class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Milliseconds of std::chrono::steady_clock, wrapping after 2^32.
    static std::uint32_t now();

    // Handles every pending event. When none was pending and maxWaitMs is above 0, it sleeps in
    // the event loop until an event arrives or now() has advanced by maxWaitMs, and handles what
    // arrived. Never spins.
    void handleEvents(std::uint32_t maxWaitMs);

private:
    // Wakes the sleeping event loop at the very instant now() reaches its due reading: a timer
    // file descriptor armed to the nanosecond, where a millisecond QTimer started part-way through
    // a millisecond fires up to one reading late (a run at 10 ms lost a generation in fifty).
    int m_timerFd = -1;
    std::unique_ptr<QSocketNotifier> m_timerNotifier;
    // Where no timer file descriptor can be made; its timeout needs no receiver.
    QTimer m_wakeUp;
};

}  // namespace zellwerk
