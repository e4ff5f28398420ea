// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which reader a pattern file goes to: by its content first, then by the kind of name it has.
//
// 1. A first line starting `#Life 1.05` or `#Life 1.06` is Life 1.05/1.06, whatever the name; one
//    starting `[M2]` is macrocell, unless the name is a .life one.
// 2. Otherwise the name decides: .rle RLE, .cells plaintext, .lif Life 1.05/1.06, .mc macrocell, and
//    .life this program's own format, read as always.
// 3. A name of another extension, without one, or standard input: this program's own format when
//    its reader takes the first two lines (a second line with a number); else RLE when the first line
//    that is not blank or a '#' comment is an `x = ...` header, plaintext when the first line is a
//    '!' comment or a row of '.', 'O' and '*'. Else, for a name without an extension (and standard
//    input), no known format; for another extension this program's own format, whose reader then
//    says what it misses.
// Only the first PatternSource::kStartBytes bytes are looked at; where those do not settle step 3,
// the file is this program's own format.

#include <optional>
#include <string_view>

namespace zellwerk {

enum class PatternReader { Life, Rle, Cells, Lif, Macrocell, Unknown };

// How the file is named, as far as its format goes.
enum class PatternName { Life, Rle, Cells, Lif, Macrocell, OtherExtension, NoExtension };

// `start`: the content's first bytes, `whole` when they are all of it. nullopt while more bytes
// could change the answer (fewer than PatternSource::kStartBytes, and not the whole content).
std::optional<PatternReader> recognisePattern(std::string_view start, bool whole, PatternName name);

}  // namespace zellwerk
