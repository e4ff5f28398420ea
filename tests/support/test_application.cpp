// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_application.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zellwerk::test {

QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit takes the program's own name, as from its command line.
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application(); }
};

[[maybe_unused]] const auto* const g_registered =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

}  // namespace zellwerk::test
