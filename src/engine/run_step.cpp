// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_step.h"

#include <algorithm>

namespace zellwerk {

std::int32_t fasterRunStep(std::int32_t step)
{
    // Testing against half the limit first keeps the doubling from overflowing.
    return step >= kGreatestRunStep / 2 ? kGreatestRunStep : std::max(step, kLeastRunStep) * 2;
}

std::int32_t slowerRunStep(std::int32_t step)
{
    // A step of 1 halves to 0, which the clamp raises back to 1.
    return std::clamp(step / 2, kLeastRunStep, kGreatestRunStep);
}

}  // namespace zellwerk
