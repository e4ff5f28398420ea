// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces shared by the pattern readers and writers: reading bytes with line numbers, and
// showing pieces of a file in a message.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "grids.h"
#include "pattern.h"
#include "pattern_file_access.h"

namespace zellwerk {

// Reads a stream byte by byte, counting lines. A line ends at LF, CR LF or a lone CR. Past `limit`
// bytes the stream is treated as ended and the reading refused (cutOff).
class ByteReader {
public:
    static constexpr int kEnd = -1;

    explicit ByteReader(std::istream& in, std::int64_t limit = kMaxPatternFileBytes)
        : m_buffer(in.rdbuf()), m_left(limit)
    {
    }

    int get();  // the next byte, 0 to 255, or kEnd
    // At the start of the stream: takes a UTF-8 byte order mark (EF BB BF); when the stream does
    // not begin with one, every byte stays to be read.
    void skipByteOrderMark();
    static bool isLineEnd(int c) { return c == '\r' || c == '\n'; }
    void
    endLine(int lineEnd);  // after reading a line end: takes the LF of a CR LF, counts the line
    void skipLine();       // reads up to and including the next line end
    // The next line without its line end, of which at most keepChars + 1 bytes are kept (so that a
    // longer line can be told and refused); false at the end of the stream.
    bool readLine(std::string& line, std::size_t keepChars);
    long long line() const { return m_line; }  // the line being read, from 1
    bool cutOff() const { return m_cutOff; }   // the limit ended the stream
    static std::string cutOffMessage();        // as for a file over the limit

private:
    int take();  // the next byte of the stream itself
    int peek();  // the byte get() gives next, without taking it

    std::streambuf* m_buffer;
    int m_ahead[3] = {};  // bytes taken from the stream but not yet given out
    int m_aheadCount = 0;
    int m_aheadNext = 0;
    std::int64_t m_left;
    bool m_cutOff = false;
    long long m_line = 1;
};

// A piece of a file for a message: at most 40 bytes, printable ASCII as it is, other bytes as \xNN.
std::string shownText(std::string_view text);
std::string shownChar(int c);

// Whether `rule` (blanks removed) is Conway's rule: B3/S23, also written S23/B3 or 23/3, in any
// letter case.
bool isConwayRule(std::string_view rule);
// The message refusing a rule other than Conway's, showing `rule` as the file gives it.
std::string onlyConwayRuleMessage(std::string_view rule);

// Empty when every cell of the board holds 0 or 1; otherwise a message naming the first other cell,
// for a format (formatName) that knows only dead and live.
std::string onlyDeadAndLive(const Grids& grids, std::string_view formatName);
// The same for the cells of `box` alone.
std::string onlyDeadAndLive(const Grids& grids, const CellBox& box, std::string_view formatName);

}  // namespace zellwerk
