// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the .life reader on any bytes.
#include "fuzz_input.h"
#include "life_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zellwerk::fuzzchecks::runCheck(zellwerk::fuzzchecks::checkLifeReader, data, size);
}
