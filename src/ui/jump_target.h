// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generation typed into 指定の世代へ進む: a whole number after the present generation, up to
// kMaxJumpGeneration. Blanks around it are ignored and full-width digits read as digits.

#include <cstdint>
#include <optional>

#include <QString>

namespace zellwerk {

inline constexpr std::int64_t kMaxJumpGeneration = 1'000'000'000'000'000'000;

struct JumpTarget {
    std::optional<std::int64_t> generation;  // nullopt: refused
    QString error;                           // why, for the user
};

JumpTarget readJumpTarget(const QString& text, std::int64_t present);

}  // namespace zellwerk
