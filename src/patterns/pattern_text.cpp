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

PatternRead notAPattern()
{
    PatternRead read;
    read.error = notAPatternTextMessage();
    return read;
}

}  // namespace

std::string notAPatternTextMessage()
{
    return "パターンとして読めるものがありません。貼り付けられるのは RLE、プレーンテキスト、Life "
           "1.05/1.06、"
           "マクロセルのテキストです。";
}

PatternRead readPatternText(std::string_view text)
{
    // Text copied from a file may keep the file's byte order mark; the readers skip it, the
    // recognition would not look past it.
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const std::string_view start =
        text.substr(0, std::min(text.size(), PatternSource::kStartBytes));
    const std::optional<PatternReader> reader =
        recognisePattern(start, start.size() == text.size(), PatternName::NoExtension);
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
    case PatternReader::Life:  // this program's own format is read from files only
    case PatternReader::Unknown:
        return notAPattern();
    }
    if (read.ok() && read.pattern.empty())
        return notAPattern();
    return read;
}

}  // namespace zellwerk
