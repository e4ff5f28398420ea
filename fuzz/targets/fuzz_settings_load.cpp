// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the Config.ini mapping on any bytes.
#include "fuzz_input.h"
#include "settings_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zellwerk::fuzzchecks::runCheck(zellwerk::fuzzchecks::checkSettingsLoad, data, size);
}
