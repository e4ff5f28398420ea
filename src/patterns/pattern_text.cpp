// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_text.h"

#include <sstream>

#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The first line that is neither blank nor a '#' comment, without its leading blanks.
std::string_view firstContentLine(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (!line.empty() && line.front() != '#')
            return line;
    }
    return {};
}

bool looksLikeRle(std::string_view text)
{
    const std::string_view line = firstContentLine(text);
    return (line.starts_with('x') || line.starts_with('X')) && line.find('=') != std::string_view::npos;
}

}  // namespace

std::string notAPatternTextMessage()
{
    return "パターンとして読めるものがありません。読める形式は RLE とプレーンテキスト（.cells）です。";
}

PatternRead readPatternText(std::string_view text)
{
    std::istringstream in{std::string(text)};
    const bool rle = looksLikeRle(text);
    PatternRead read = rle ? readRle(in) : readPlaintext(in);
    if (read.ok() && read.pattern.empty())
        read.error = notAPatternTextMessage();
    else if (!read.ok() && !rle)
        read.error = notAPatternTextMessage();
    return read;
}

}  // namespace zellwerk
