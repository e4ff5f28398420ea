// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Golly's macrocell patterns (.mc), read only: a quadtree of nodes, one a line.
//
// The first line starts `[M2]`. Lines starting '#' are comments, but `#R <rule>` names the rule
// (any rule parseRule reads, with an optional :T or :P suffix whose side is the board's). Every
// other line is a node, numbered from 1 in the order of the lines: a leaf of
// 8 x 8 cells as rows of `.` dead and `*` live each ended by `$` (trailing dead cells and rows left
// out), or `<level> <nw> <ne> <sw> <se>`, a square of 2^level cells (level 4 to 62) made of four
// nodes of the level below, each the number of an earlier node or 0 for an empty one. The last node
// is the whole pattern, whose bounding box of live cells is what is read. Nothing is followed by
// recursion: each node's live extent is worked out from its children's as it is read, and the
// cells are laid out with a stack of their own.
//
// Bounds: the pattern's width and height at most `maxSide` (the largest board the caller can lay
// out); no more nodes than a pattern of that size can use (so the memory follows the board, not
// the file); every reference points to an earlier node of the level below.

#include <cstddef>
#include <istream>
#include <string_view>

#include "pattern.h"

namespace zellwerk {

inline constexpr std::string_view kMacrocellHeader = "[M2]";

PatternRead readMacrocell(std::istream& in, int maxSide);

// The most nodes readMacrocell takes for a pattern of at most maxSide cells per side: at each level
// as many as squares of that level a maxSide x maxSide rectangle can touch, and four above those.
std::size_t maxMacrocellNodes(int maxSide);

}  // namespace zellwerk
