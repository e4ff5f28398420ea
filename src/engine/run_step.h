// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's step: how many generations a run makes between two drawings, a power of two from 1
// to 2^20, doubled by 速く and halved by 遅く.

#include <cstdint>

namespace zellwerk {

inline constexpr std::int32_t kLeastRunStep = 1;
inline constexpr std::int32_t kGreatestRunStep = std::int32_t{1} << 20;

// Twice the step, at most kGreatestRunStep.
std::int32_t fasterRunStep(std::int32_t step);
// Half the step, at least kLeastRunStep.
std::int32_t slowerRunStep(std::int32_t step);

}  // namespace zellwerk
