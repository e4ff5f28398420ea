// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of the settings dialog's OK, shared with the window's zoom: whether the window can be
// laid out with a number of cells per side at a cell size.

#include <cstdint>
#include <string_view>

#include <QString>

namespace zellwerk {

// Why the window cannot be laid out with the typed cells per side at this cell size, as the
// message to show; empty if it can.
QString boardSizeProblem(std::string_view sizeText, std::int16_t areaSize);

}  // namespace zellwerk
