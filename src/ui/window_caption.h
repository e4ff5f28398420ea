// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's caption: the program and its version, then what the window plays when it is
// not the default.

#include <cstdint>

#include <QString>

#include "rule.h"

namespace zellwerk {

// "ZELLWERK ver0.26", followed by the rule's setting text when it is not Conway's on the torus:
// "ZELLWERK ver0.26 B36/S23", "ZELLWERK ver0.26 B3/S23:P".
QString windowCaption(const Rule& rule);
// The same, ending in the run's step when it is above 1: "ZELLWERK ver0.26 ×1024",
// "ZELLWERK ver0.26 B36/S23 ×8".
QString windowCaption(const Rule& rule, std::int32_t runStep);

}  // namespace zellwerk
