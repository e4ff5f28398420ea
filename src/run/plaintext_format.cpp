/*
 * Reads and writes patterns as rows of text, '.' for a dead cell and 'O' for a live one.
 * readPlaintext first collects rows of uneven length, because the width is known only at the end,
 * and then copies them into a Pattern. Writing is done by the streaming writePlaintext, which the
 * gathering overload wraps after a check of the cell values.
 */
#include "plaintext_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "format_text.h"

namespace zellwerk {

namespace {

std::string tooLarge(const char* what)
{
    return std::string("cells ファイルの") + what + "が多すぎます（最大 " + std::to_string(kMaxPatternSide) +
           "）。";
}

}  // namespace

PatternRead readPlaintext(std::istream& in)
{
    PatternRead result;
    ByteReader bytes(in);
    bytes.skipByteOrderMark();
    std::vector<std::vector<std::uint8_t>> rows;  // each row up to its last character
    int width = 0;
    bool anyByte = false;
    for (int c = bytes.get(); c != ByteReader::kEnd; c = bytes.get()) {
        anyByte = true;
        // Only a '!' in the first column starts a comment; further along a row it is refused like
        // other unknown characters.
        if (c == '!') {
            bytes.skipLine();
            continue;
        }
        if (rows.size() == std::size_t(kMaxPatternSide)) {
            result.error = tooLarge("行");
            return result;
        }
        // A blank line still adds a row, with no cells, and so counts towards the height.
        std::vector<std::uint8_t>& row = rows.emplace_back();
        for (; c != ByteReader::kEnd && !ByteReader::isLineEnd(c); c = bytes.get()) {
            if (c != '.' && c != 'O' && c != '*') {
                result.error = "cells ファイルの " + std::to_string(bytes.line()) + " 行目 " +
                               std::to_string(row.size() + 1) + " 文字目: 文字「" + shownChar(c) +
                               "」は読めません（使えるのは . と O と *）。";
                return result;
            }
            if (row.size() == std::size_t(kMaxPatternSide)) {
                result.error = tooLarge("列");
                return result;
            }
            row.push_back(c == '.' ? 0 : 1);
        }
        width = std::max(width, int(row.size()));
        if (c == ByteReader::kEnd)
            break;
        bytes.endLine(c);
    }
    // Asked before the empty check, so input cut off before its first byte is not reported as
    // empty.
    if (bytes.cutOff()) {
        result.error = ByteReader::cutOffMessage();
        return result;
    }
    // A file of comments only passes this test and gives a pattern of 0 by 0.
    if (!anyByte) {
        result.error = "cells ファイルが空です。";
        return result;
    }
    result.pattern = Pattern(width, int(rows.size()));
    // Short rows leave the cells to their right as Pattern made them: ".O" above "OOO" gives width
    // 3, and (2, 0) is not set here.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            result.pattern.set(int(x), int(y), rows[y][x]);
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
        // A line end inside the name would end the comment line, and the rest would be read as
        // cells.
        std::replace_if(oneLine.begin(), oneLine.end(), ByteReader::isLineEnd, ' ');
        out += "!Name: " + oneLine + "\n";
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            out += grids.board(x, y) == 1 ? 'O' : '.';
        out += '\n';
        // Tested after whole rows, so a piece can pass kWritePieceBytes by less than one row. put
        // has to use the bytes before it returns, since out is cleared for the next rows.
        if (out.size() >= kWritePieceBytes) {
            put(out);
            out.clear();
        }
    }
    put(out);
}

}  // namespace zellwerk
