// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Config.ini mapping promises, checked on any bytes taken as the file: loading gives
// settings the window can take (the range rule), without a message; saving them into the file and
// loading again gives the same settings. A file that is no text is refused at start and at close,
// each with its message, and stays as it was.

#include <string>
#include <string_view>

#include "app_state.h"

namespace zellwerk::fuzzchecks {

// Empty when the seven settings are all ones the layout can take; otherwise what is out of range.
std::string checkSettingsInRange(const AppState& state);

// Empty when every promise holds; otherwise a description of the first one broken.
std::string checkSettingsLoad(std::string_view data);

}  // namespace zellwerk::fuzzchecks
