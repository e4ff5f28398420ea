// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_recognition.h"

#include "lif_format.h"
#include "macrocell_format.h"
#include "pattern_source.h"

namespace zellwerk {

namespace {

// What the bytes seen so far tell; Undecided while more bytes could change the answer.
enum class Seen { Yes, No, Undecided };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text starts with `header`; Undecided while the text is a shorter start of it.
Seen startsWith(std::string_view text, std::string_view header, bool whole)
{
    if (text.starts_with(header))
        return Seen::Yes;
    return !whole && text.size() < header.size() && header.starts_with(text) ? Seen::Undecided
                                                                             : Seen::No;
}

// Whether the .life reader takes the first two lines (lines end at LF alone there): the second line
// has digits where its number is read, after blanks and a sign, before anything but one point.
Seen lifeReaderTakes(std::string_view text, bool whole)
{
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos)
        return whole ? Seen::No : Seen::Undecided;
    const std::string_view second = text.substr(firstEnd + 1);
    std::size_t i = 0;
    while (i < second.size() && isBlank(second[i]))
        ++i;
    if (i < second.size() && (second[i] == '+' || second[i] == '-'))
        ++i;
    for (bool point = false;
         i < second.size() && (isDigit(second[i]) || (second[i] == '.' && !point)); ++i) {
        if (isDigit(second[i]))
            return Seen::Yes;
        point = true;
    }
    return i == second.size() && !whole ? Seen::Undecided : Seen::No;
}

// Whether the first line that is neither blank nor a '#' comment starts `x =` or `y =`.
Seen looksLikeRle(std::string_view text, bool whole)
{
    bool lineStart = true;
    char first = 0;  // the line's first non-blank character, once seen
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (first != 0 && first != '#')
                return Seen::No;
            lineStart = true;
            first = 0;
            continue;
        }
        if (isBlank(c) || (!lineStart && first == '#'))
            continue;
        if (first == 0) {
            first = c;
            lineStart = false;
            if (c != '#' && c != 'x' && c != 'X' && c != 'y' && c != 'Y')
                return Seen::No;
            continue;
        }
        return c == '=' ? Seen::Yes : Seen::No;
    }
    return whole ? Seen::No : Seen::Undecided;
}

// Whether the first line is a '!' comment or a row of '.', 'O' and '*'.
Seen looksLikePlaintext(std::string_view text, bool whole)
{
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (line.starts_with('!'))
        return Seen::Yes;
    if (line.find_first_not_of(".O*") != std::string_view::npos)
        return Seen::No;
    if (end == std::string_view::npos && !whole)
        return Seen::Undecided;
    return line.empty() ? Seen::No : Seen::Yes;
}

}  // namespace

std::optional<PatternReader> recognisePattern(std::string_view start, bool whole, PatternName name)
{
    // At kStartBytes the bytes seen are all there is to go by.
    const bool final = whole || start.size() >= PatternSource::kStartBytes;
    if (startsWith(start, kByteOrderMark, final) == Seen::Undecided)
        return std::nullopt;
    const std::string_view text =
        start.starts_with(kByteOrderMark) ? start.substr(kByteOrderMark.size()) : start;
    const Seen life105 = startsWith(text, kLife105Header, final);
    const Seen life106 = startsWith(text, kLife106Header, final);
    const Seen macrocell =
        name == PatternName::Life ? Seen::No : startsWith(text, kMacrocellHeader, final);
    if (life105 == Seen::Yes || life106 == Seen::Yes)
        return PatternReader::Lif;
    if (macrocell == Seen::Yes)
        return PatternReader::Macrocell;
    if (life105 == Seen::Undecided || life106 == Seen::Undecided || macrocell == Seen::Undecided)
        return std::nullopt;
    switch (name) {
    case PatternName::Life:
        return PatternReader::Life;
    case PatternName::Rle:
        return PatternReader::Rle;
    case PatternName::Cells:
        return PatternReader::Cells;
    case PatternName::Lif:
        return PatternReader::Lif;
    case PatternName::Macrocell:
        return PatternReader::Macrocell;
    case PatternName::OtherExtension:
    case PatternName::NoExtension:
        break;
    }
    if (start.empty())
        return PatternReader::Life;  // its reader says the file is empty
    // Where the bytes seen leave a question open, the final answer is this program's own format.
    const auto decided = [&](Seen seen) {
        return seen == Seen::Undecided && final ? Seen::No : seen;
    };
    // An RLE header is never this program's header line, so it decides first: an RLE whose first
    // row starts with a count would pass for a side line.
    const Seen rle = decided(looksLikeRle(text, whole));
    if (rle == Seen::Undecided)
        return std::nullopt;
    if (rle == Seen::Yes)
        return PatternReader::Rle;
    const Seen life = lifeReaderTakes(start, whole);
    if (life == Seen::Undecided)
        return final ? std::optional(PatternReader::Life) : std::nullopt;
    if (life == Seen::Yes)
        return PatternReader::Life;
    const Seen plaintext = decided(looksLikePlaintext(text, whole));
    if (plaintext == Seen::Undecided)
        return std::nullopt;
    if (plaintext == Seen::Yes)
        return PatternReader::Cells;
    return name == PatternName::NoExtension ? PatternReader::Unknown : PatternReader::Life;
}

}  // namespace zellwerk
