// SPDX-License-Identifier: GPL-3.0-or-later
#include "jump_target.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "numbers.h"

namespace zellwerk {

namespace {

QString decimal(std::int64_t value) { return QString::fromStdString(decimalText(value)); }

}  // namespace

JumpTarget readJumpTarget(const QString& text, std::int64_t present)
{
    // NFKC turns full-width digits into ASCII ones, so １２ reads as 12.
    const QString typed = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (typed.isEmpty())
        return {std::nullopt, QStringLiteral("進む先の世代を入力してください。")};
    // In UTF-8 every byte of a non-ASCII character lies outside '0' to '9', so the bytewise test
    // refuses it. Signs, points and inner blanks fail there too.
    const std::string digits = typed.toStdString();
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {std::nullopt, QStringLiteral("「%1」は世代の数ではありません。0 から 9 "
                                             "の数字だけで入力してください。")
                                  .arg(typed)};
    std::int64_t generation = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), generation);
    // Digits too many for 64 bits make from_chars report an error and leave generation at 0, so
    // the error has to be tested as well as the limit.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        generation > kMaxJumpGeneration)
        return {std::nullopt,
                QStringLiteral("世代は %1 までです。").arg(decimal(kMaxJumpGeneration))};
    // With present at 120, 120 is refused and 121 is accepted.
    if (generation <= present)
        return {
            std::nullopt,
            QStringLiteral("今の世代 %1 より後の世代を入力してください。").arg(decimal(present))};
    return {generation, QString()};
}

}  // namespace zellwerk
