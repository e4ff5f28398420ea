// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: Properties load and store on any bytes.
#include "fuzz_input.h"
#include "properties_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zellwerk::fuzzchecks::runCheck(zellwerk::fuzzchecks::checkPropertiesStore, data, size);
}
