// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_text.h"

#include <algorithm>
#include <sstream>

#include "format_recognition.h"
#include "lif_format.h"
#include "macrocell_format.h"
#include "pattern_source.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether the first line that is neither blank nor a '#' comment is an RLE header `x = ...`.
bool startsWithRleHeader(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (!line.empty() && line.front() != '#')
            return line.starts_with('x') && line.find('=') != std::string_view::npos;
    }
    return false;
}

PatternRead notAPattern()
{
    PatternRead read;
    read.error = notAPatternTextMessage();
    return read;
}

}  // namespace

std::string notAPatternTextMessage()
{
    return "パターンとして読めるものがありません。貼り付けられるのは RLE、プレーンテキスト、Life 1.05/1.06、"
           "マクロセルのテキストです。";
}

PatternRead readPatternText(std::string_view text)
{
    // Text copied from a file may keep the file's byte order mark; the readers skip it, the
    // recognition would not look past it.
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const std::string_view start = text.substr(0, std::min(text.size(), PatternSource::kStartBytes));
    const std::optional<PatternReader> reader = recognisePattern(start, start.size() == text.size(),
                                                                 PatternName::NoExtension);
    std::istringstream in{std::string(text)};
    PatternRead read;
    switch (reader.value_or(PatternReader::Unknown)) {
    case PatternReader::Rle:
        read = readRle(in);
        break;
    case PatternReader::Cells:
        read = readPlaintext(in);
        break;
    case PatternReader::Lif:
        read = readLif(in);
        break;
    case PatternReader::Macrocell:
        read = readMacrocell(in, kMaxPatternSide);
        break;
    case PatternReader::Life:
        // Taken for this program's own format because its second line starts with a number, as
        // an RLE pattern's first row often does; that format is not read from text.
        if (!startsWithRleHeader(text))
            return notAPattern();
        read = readRle(in);
        break;
    case PatternReader::Unknown:
        return notAPattern();
    }
    if (read.ok() && read.pattern.empty())
        return notAPattern();
    return read;
}

}  // namespace zellwerk
