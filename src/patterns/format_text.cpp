// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_text.h"

namespace zellwerk {

namespace {

int byteOf(std::char_traits<char>::int_type c)
{
    // Where char is signed, byte 0xFF would widen to -1 and pass for kEnd; the mask makes it 255.
    return int(std::char_traits<char>::to_char_type(c)) & 0xFF;
}

}  // namespace

int ByteReader::get()
{
    if (m_aheadNext < m_aheadCount)
        return m_ahead[m_aheadNext++];
    return take();
}

int ByteReader::take()
{
    if (m_buffer == nullptr)
        return kEnd;
    if (m_left == 0) {
        // Looks at the next byte without taking it, so a stream of exactly the limit's length ends
        // normally and only a longer one counts as cut off.
        m_cutOff = m_buffer->sgetc() != std::char_traits<char>::eof();
        return kEnd;
    }
    const auto c = m_buffer->sbumpc();
    if (c == std::char_traits<char>::eof())
        return kEnd;
    --m_left;
    return byteOf(c);
}

int ByteReader::peek()
{
    // Must look in the same order as get(): bytes held back first, then the stream.
    if (m_aheadNext < m_aheadCount)
        return m_ahead[m_aheadNext];
    if (m_buffer == nullptr || m_left == 0)
        return kEnd;
    const auto c = m_buffer->sgetc();
    return c == std::char_traits<char>::eof() ? kEnd : byteOf(c);
}

void ByteReader::skipByteOrderMark()
{
    constexpr int kMark[] = {0xEF, 0xBB, 0xBF};
    for (const int expected : kMark) {
        // take() and not get(), which would hand back the bytes just put aside. After a mismatch
        // such as EF BB 41, all three stay in m_ahead for get(); a full mark is dropped by setting
        // the count to 0.
        const int c = take();
        if (c == kEnd)
            return;
        m_ahead[m_aheadCount++] = c;
        if (c != expected)
            return;
    }
    m_aheadCount = 0;
}

std::string ByteReader::cutOffMessage()
{
    return lifeReadErrorMessage(LifeReadError::TooLarge).toStdString();
}

void ByteReader::endLine(int lineEnd)
{
    // Only peeks after a CR, so that the byte following a lone CR stays for the next line.
    if (lineEnd == '\r' && peek() == '\n')
        get();
    ++m_line;
}

bool ByteReader::readLine(std::string& line, std::size_t keepChars)
{
    line.clear();
    int c = get();
    // Text ending in a line end has no extra empty line after it: "a" and LF is one line, "a" and
    // two LFs are two, the second empty.
    if (c == kEnd)
        return false;
    // With keepChars 3, "abcdef" is kept as "abcd", whose size shows it was too long; the rest is
    // still read, so the next call starts at the next line.
    for (; c != kEnd && !isLineEnd(c); c = get())
        if (line.size() <= keepChars)
            line += char(c);
    if (c != kEnd)
        endLine(c);
    return true;
}

void ByteReader::skipLine()
{
    for (int c = get(); c != kEnd; c = get()) {
        if (isLineEnd(c)) {
            endLine(c);
            return;
        }
    }
}

std::string shownChar(int c)
{
    if (c >= 0x20 && c < 0x7F)
        return std::string(1, char(c));
    static const char digits[] = "0123456789ABCDEF";
    return std::string("\\x") + digits[(c >> 4) & 0xF] + digits[c & 0xF];
}

std::string shownText(std::string_view text)
{
    // Counts bytes of the text, not of the result: 40 unprintable bytes become 160 characters.
    constexpr std::size_t kShown = 40;
    std::string result;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i)
        result += shownChar(static_cast<unsigned char>(text[i]));
    if (text.size() > kShown)
        result += "…";
    return result;
}

bool isConwayRule(std::string_view rule)
{
    // Blanks are not removed here, so a caller must do it: "B3 / S23" would be refused.
    std::string lowered(rule);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lowered == "b3/s23" || lowered == "s23/b3" || lowered == "23/3";
}

std::string onlyConwayRuleMessage(std::string_view rule)
{
    return "規則「" + shownText(rule) +
           "」は扱えません。このプログラムはコンウェイの規則 B3/S23 だけで動きます。";
}

std::string onlyDeadAndLive(const Grids& grids, std::string_view formatName)
{
    return onlyDeadAndLive(grids, CellBox{0, 0, grids.side(), grids.side()}, formatName);
}

std::string onlyDeadAndLive(const Grids& grids, const CellBox& box, std::string_view formatName)
{
    // Goes row by row, so the cell named is the leftmost one in the topmost row that has any. An
    // empty box passes.
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const Cell value = grids.board(x, y);
            if (value != 0 && value != 1)
                return std::string(formatName) +
                       " に書けるのは死んだセル（0）と生きたセル（1）だけです。セル (" +
                       std::to_string(x) + ", " + std::to_string(y) + ") は " +
                       std::to_string(value) + " です。";
        }
    return {};
}

}  // namespace zellwerk
