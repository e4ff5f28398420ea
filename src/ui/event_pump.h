#pragma once
// The clock and the event handling of a run: a monotonic millisecond clock, and handling of the
// pending window events that may rest in the event loop until the next one arrives.

#include <cstdint>

#include <QTimer>

namespace zellwerk {

class EventPump {
public:
    EventPump();

    // Milliseconds of std::chrono::steady_clock, wrapping after 2^32.
    static std::uint32_t now();

    // Handles every pending event. When none was pending and maxWaitMs is above 0, it sleeps in
    // the event loop until an event arrives or maxWaitMs has passed, and handles what arrived.
    // Never spins.
    void handleEvents(std::uint32_t maxWaitMs);

private:
    // Wakes the sleeping event loop when the wait is over; its timeout needs no receiver.
    QTimer m_wakeUp;
};

}  // namespace zellwerk
