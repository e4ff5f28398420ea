// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The body of every fuzz target: run one check on the input and stop with its report when a
// promise is broken, so that libFuzzer keeps the input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zellwerk::fuzzchecks {

template <typename Check>
int runCheck(Check check, const std::uint8_t* data, std::size_t size)
{
    const std::string broken = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace zellwerk::fuzzchecks
