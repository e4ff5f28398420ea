#pragma once
// The .life format for zellwerk-run: a pattern is read as the Open command reads it with
// resize-on-open (the board takes the side from line 2) and written exactly as Save writes it.

#include <string>

#include "atomic_file.h"
#include "grids.h"

namespace zellwerk {

// The largest side zellwerk-run takes, in cells.
inline constexpr int kMaxRunSide = 8192;

// Reads the pattern at `input` ("-": standard input) into grids, resized to the file's side.
// Returns an empty text, or a Japanese message naming the input.
std::string loadLifeBoard(const std::string& input, Grids& grids);

// Writes board to `output` ("-": standard output); a file is replaced atomically. Returns an empty
// text, or a Japanese message naming the output.
std::string saveLifeBoard(const Grids& grids, const std::string& output);

// Writes a file's content the same way, as it is made: to standard output, or replacing the file
// atomically.
std::string saveContent(const WriteContent& content, const std::string& output);

}  // namespace zellwerk
