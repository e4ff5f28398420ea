#pragma once
// Pattern files in every format (.life, RLE, plaintext): which format a name stands for, reading
// a file onto a fresh board, and writing the board. zellwerk-run reads and writes through these.

#include <optional>
#include <string>
#include <string_view>

#include "grids.h"
#include "pattern.h"
#include "pattern_placement.h"

namespace zellwerk {

enum class PatternFormat { Life, Rle, Cells };

// "life", "rle" or "cells"; nullopt for anything else.
std::optional<PatternFormat> formatNamed(std::string_view name);
// By the file name's extension, in any letter case: .rle, .cells, anything else (and "-") .life.
PatternFormat formatOfPath(const std::string& path);

// Reads the RLE or plaintext pattern at `input` ("-": standard input) into `read`: a regular file of
// at most kMaxPatternFileBytes, never a FIFO or a device. Returns an empty text, or a Japanese
// message without the input's name.
std::string readCommunityPattern(const std::string& input, PatternFormat format, PatternRead& read);

struct BoardRequest {
    int side = 0;                   // 0: chosen from the file
    std::optional<CellPoint> at;    // nullopt: centred
};

// Reads the pattern at `input` ("-": standard input) in `format` and puts it onto grids as asked:
// a .life file without a side or corner asked for gives the board exactly as the file holds it;
// otherwise its whole board is the pattern. Returns an empty text, or a Japanese message naming
// the input; the grids are unchanged then.
std::string loadBoard(const std::string& input, PatternFormat format, const BoardRequest& request,
                      Grids& grids);

// Writes the board to `output` ("-": standard output) in `format`; a file is replaced atomically.
// A board holding values other than 0 and 1 is refused for RLE and plaintext. Returns an empty
// text, or a Japanese message naming the output.
std::string saveBoard(const Grids& grids, const std::string& output, PatternFormat format);

}  // namespace zellwerk
