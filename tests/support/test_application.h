// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one QApplication of a widget test program: made before the first test (and on first use),
// offscreen unless QT_QPA_PLATFORM says otherwise, alive until the process ends. Listing the
// tests makes none, so CTest can list them at build time without a display.

#include <QApplication>

namespace zellwerk::test {

QApplication& application();

}  // namespace zellwerk::test
