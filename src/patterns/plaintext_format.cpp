// SPDX-License-Identifier: GPL-3.0-or-later
#include "plaintext_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "format_text.h"

namespace zellwerk {

namespace {

// Converts between plaintext rows and a board. Reading goes byte by byte and stores live cells as
// they come, while the pattern's height and width grow with the rows; each error path replaces the
// partial pattern with an empty one. Writing builds rows in a buffer that goes to `put` whenever
// it is large enough, and the overload returning PatternBytes gathers those pieces after checking
// the cell states.
std::string tooLarge(const char* what)
{
    return std::string("cells ファイルの") + what + "が多すぎます（最大 " +
           std::to_string(kMaxPatternSide) + "）。";
}

}  // namespace

PatternRead readPlaintext(std::istream& in)
{
    PatternRead result;
    ByteReader bytes(in);
    bytes.skipByteOrderMark();
    Pattern& pattern = result.pattern;  // widened to the longest row, a row taller per line
    bool anyByte = false;
    for (int c = bytes.get(); c != ByteReader::kEnd; c = bytes.get()) {
        anyByte = true;
        // Only the first character of a line gets here, so a '!' further along a row is refused as
        // unreadable.
        if (c == '!') {
            bytes.skipLine();
            continue;
        }
        // Tested before the row is added, so exactly kMaxPatternSide rows still pass.
        if (pattern.height == kMaxPatternSide) {
            result.error = tooLarge("行");
            result.pattern = Pattern();
            return result;
        }
        const int y = pattern.height++;
        int column = 0;
        for (; c != ByteReader::kEnd && !ByteReader::isLineEnd(c); c = bytes.get(), ++column) {
            if (c != '.' && c != 'O' && c != '*') {
                result.error = "cells ファイルの " + std::to_string(bytes.line()) + " 行目 " +
                               std::to_string(column + 1) + " 文字目: 文字「" + shownChar(c) +
                               "」は読めません（使えるのは . と O と *）。";
                result.pattern = Pattern();
                return result;
            }
            if (column == kMaxPatternSide) {
                result.error = tooLarge("列");
                result.pattern = Pattern();
                return result;
            }
            if (c != '.')
                pattern.setLiveRun(column, y, 1);
        }
        // Dead cells count too: "..O.." makes the pattern at least 5 wide.
        pattern.width = std::max(pattern.width, column);
        if (c == ByteReader::kEnd)
            break;
        bytes.endLine(c);
    }
    // A cut-off input also ends the loop with kEnd, so the rows read so far are discarded here.
    if (bytes.cutOff()) {
        result.error = ByteReader::cutOffMessage();
        result.pattern = Pattern();
        return result;
    }
    if (!anyByte) {
        result.error = "cells ファイルが空です。";
        result.pattern = Pattern();
        return result;
    }
    return result;
}

PatternBytes writePlaintext(const Grids& grids, const std::string& name)
{
    return gatheredBytes(onlyDeadAndLive(grids, "cells"),
                         [&](const PutBytes& put) { writePlaintext(grids, name, put); });
}

void writePlaintext(const Grids& grids, const std::string& name, const PutBytes& put)
{
    const int side = grids.side();
    std::string out;
    if (!name.empty()) {
        std::string oneLine = name;
        // A line break inside the name would start a line that reads back as a row.
        std::replace_if(oneLine.begin(), oneLine.end(), ByteReader::isLineEnd, ' ');
        out += "!Name: " + oneLine + "\n";
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            out += grids.board(x, y) == 1 ? 'O' : '.';
        out += '\n';
        if (out.size() >= kWritePieceBytes) {
            put(out);
            out.clear();
        }
    }
    put(out);
}

}  // namespace zellwerk
