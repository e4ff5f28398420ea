// SPDX-License-Identifier: GPL-3.0-or-later
// The run's event handling: pending events are handled, and a wait ends when one arrives.
#include <gtest/gtest.h>

#include <QTimer>

#include "event_pump.h"
#include "ui_test_support.h"

namespace zellwerk {
namespace {

TEST(EventPump, HandlesPendingEventsWithoutWaiting)
{
    test::application();
    EventPump pump;
    int handled = 0;
    QTimer::singleShot(0, [&] { ++handled; });
    QMetaObject::invokeMethod(
        &test::application(), [&] { ++handled; }, Qt::QueuedConnection);
    pump.handleEvents(0);
    EXPECT_EQ(handled, 2);
}

TEST(EventPump, AWaitEndsWhenAnEventArrives)
{
    test::application();
    EventPump pump;
    bool handled = false;
    QTimer::singleShot(5, [&] { handled = true; });
    // A wait far longer than the test may take: only the arriving event can end it.
    while (!handled)
        pump.handleEvents(3'600'000);
    EXPECT_TRUE(handled);
}

TEST(EventPump, PendingEventsEndTheCallWithoutAWait)
{
    test::application();
    EventPump pump;
    bool handled = false;
    QMetaObject::invokeMethod(
        &test::application(), [&] { handled = true; }, Qt::QueuedConnection);
    // Ends a wait that must not happen; the pending event alone has to end the call.
    bool waited = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { waited = true; });
    watchdog.start(2000);
    pump.handleEvents(3'600'000);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(waited);
}

TEST(EventPump, AWaitWithNothingArrivingReturnsAfterIt)
{
    test::application();
    EventPump pump;
    const std::uint32_t before = EventPump::now();
    std::uint32_t elapsed = 0;
    while (elapsed < 20) {
        pump.handleEvents(20 - elapsed);
        elapsed = EventPump::now() - before;
    }
    EXPECT_GE(elapsed, 20u);
}

}  // namespace
}  // namespace zellwerk
