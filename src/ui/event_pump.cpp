#include "event_pump.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace zellwerk {

EventPump::EventPump()
{
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
}

std::uint32_t EventPump::now()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void EventPump::handleEvents(std::uint32_t maxWaitMs)
{
    // When events were pending, handling them is this poll's work: a Stop clicked during a slow
    // redraw must be seen now, not after a rest that would let one more generation fall due.
    const bool handledSome = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    if (handledSome || maxWaitMs == 0)
        return;
    constexpr std::uint32_t longestTimer = std::numeric_limits<int>::max();
    m_wakeUp.start(static_cast<int>(std::min(maxWaitMs, longestTimer)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_wakeUp.stop();
}

}  // namespace zellwerk
