// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's file dialog keeps its side bar and history in the user's settings; the tests of the file
// chooser keep theirs apart.

#include <QStandardPaths>

namespace {

[[maybe_unused]] const bool g_testPaths = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

}  // namespace
