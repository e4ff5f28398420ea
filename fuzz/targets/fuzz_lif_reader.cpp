// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the Life 1.05/1.06 reader on any bytes.
#include "community_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return zellwerk::fuzzchecks::runCheck(zellwerk::fuzzchecks::checkLifReader, data, size);
}
