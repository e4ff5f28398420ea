// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's caption: the program and its version, then what the window plays when it is
// not the default.

#include <QString>

#include "rule.h"

namespace zellwerk {

// "ZELLWERK ver0.26", followed by the rule's setting text when it is not Conway's on the torus:
// "ZELLWERK ver0.26 B36/S23", "ZELLWERK ver0.26 B3/S23:P".
QString windowCaption(const Rule& rule);

}  // namespace zellwerk
