// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's application object: an event handler that runs out of memory ends with a
// message, and the program goes on handling events.

#include "guarded_application.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <new>

#include "recording_sink.h"

namespace zellwerk {
namespace {

// Runs out of memory on the first event it gets, and counts the events it handles.
class HungryObject : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (++handled == 1)
            throw std::bad_alloc();
        return true;
    }
};

TEST(GuardedApplicationTest, RefusesTheCommandThatRanOutOfMemoryAndGoesOn)
{
    int argc = 1;
    char name[] = "guarded_application_tests";
    char* argv[] = {name, nullptr};
    GuardedApplication application(argc, argv);
    const test::RecordingSink sink;
    HungryObject object;

    QEvent first(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
    QEvent second(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&object, &second));

    EXPECT_EQ(object.handled, 2);
    EXPECT_EQ(sink.messages,
              (std::vector<test::RecordedMessage>{
                  {outOfMemoryMessage(), MessageIcon::Exclamation, QStringLiteral("Zellwerk")}}));
}

}  // namespace
}  // namespace zellwerk
