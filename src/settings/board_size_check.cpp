// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_size_check.h"

#include "board_geometry.h"
#include "numbers.h"

namespace zellwerk {

namespace {

// Whether the text starts (after blanks and a sign) with a decimal number, as read by leadingNumber.
bool hasLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    auto isDigitAt = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    // A point counts only with a digit right after it: "-.5" and "3x" pass, while "." and "- 5" do
    // not.
    return isDigitAt(i) || (i < text.size() && text[i] == '.' && isDigitAt(i + 1));
}

}  // namespace

QString boardSizeProblem(std::string_view sizeText, std::int16_t areaSize)
{
    if (!hasLeadingNumber(sizeText))
        return QStringLiteral("一辺のマスの数を半角の数字で入力してください。");
    // The offset 1 makes readInt16 give the highest index, as when Size is loaded into boardMax;
    // the + 1 turns that back into the number of cells per side.
    switch (boardFit(readInt16(sizeText, 1) + 1, areaSize)) {
    case BoardFit::Fits:
        break;
    case BoardFit::CellTooSmall:
        return QStringLiteral("マスの大きさは %1 以上にしてください。").arg(kMinAreaSize);
    case BoardFit::NoCells:
        return QStringLiteral("一辺のマスの数は 1 以上にしてください。");
    // maxBoardMaxFor gives a highest index, while the message speaks of cells per side, hence the
    // + 1 on the second number.
    case BoardFit::TooLarge:
        return QStringLiteral("一辺のマスの数が大きすぎます。\n"
                              "マスの大きさが %1 のときは %2 以下にしてください。")
            .arg(areaSize)
            .arg(maxBoardMaxFor(areaSize) + 1);
    }
    return QString();
}

}  // namespace zellwerk
