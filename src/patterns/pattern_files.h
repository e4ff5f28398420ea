// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pattern files in every format (.life, RLE, plaintext, Life 1.05/1.06, macrocell, any of them
// gzip-compressed): which format a name stands for, reading a file onto a fresh board (its format
// recognised as format_recognition.h says), and writing the board. The window's Open, Save and パターン menu and
// zellwerk-run all read and write through these; each words the results in its own messages.

#include <optional>
#include <string>
#include <string_view>

#include "atomic_file.h"
#include "grids.h"
#include "pattern.h"
#include "pattern_file_access.h"
#include "pattern_placement.h"

namespace zellwerk {

// Lif: Life 1.05/1.06, written as Life 1.06. Macrocell is read only: saved as .life.
enum class PatternFormat { Life, Rle, Cells, Lif, Macrocell };

// "life", "rle", "cells", "lif" or "mc"; nullopt for anything else.
std::optional<PatternFormat> formatNamed(std::string_view name);
// By the file name's extension, in any letter case: .rle, .cells, .lif, .mc, anything else (and
// "-") .life.
PatternFormat formatOfPath(const std::string& path);

// How the board's side is chosen.
enum class BoardSize {
    // The side a .life file's side line gives; for RLE and plaintext the torus side an RLE file
    // names, else the pattern's larger extent, at least 3, the pattern centred.
    FromFile,
    // A board of `side` cells: a .life file's rows land from the top-left corner and its side line
    // is not used; any other pattern is centred, on a board of sideWithRoom cells when it is larger
    // than `side` (the window's Open without resize-on-open).
    Kept,
    // A .life file as FromFile; an RLE or plaintext pattern centred on a board of the torus side an
    // RLE file names, else of sideWithRoom cells from `side` (the window's Open with resize-on-open).
    Resized,
    // The pattern (a .life file's whole board, of the side its side line gives) on a board of
    // `side` cells, 0 for the side FromFile takes, at `at` or centred (zellwerk-run's --side, --at).
    Placed,
};

struct BoardLoadRequest {
    PatternFormat format = PatternFormat::Life;
    int maxSide = kMaxPatternSide;  // the largest side the caller can lay out
    BoardSize size = BoardSize::FromFile;
    int side = 0;  // Kept, Resized: 1 to maxSide; Placed: up to maxSide, 0 for FromFile's
    std::optional<CellPoint> at;  // Placed; nullopt: centred
};

enum class BoardLoadOutcome {
    Loaded,            // side: the board's
    UnusableName,      // the name of a .life file does not survive the system code page
    ReadFailed,        // readError says why
    NotAPattern,       // a reader refused the file, or it is of no known format; message says why
    NoSideNumber,      // a .life side line without digits
    SideLineBelowOne,  // side: the side line's, below 1
    SideLineTooLarge,  // side: the side line's, above maxSide
    BoardTooLarge,     // side: the side chosen for the pattern, above maxSide
    NotPlaced,         // the pattern does not go onto a board of `side` cells; message says why
};

struct BoardLoad {
    BoardLoadOutcome outcome = BoardLoadOutcome::Loaded;
    LifeReadError readError = LifeReadError::None;
    int side = 0;
    int maxSide = 0;      // the request's
    std::string message;  // NotAPattern and NotPlaced: a Japanese sentence without the input's name
    std::optional<Rule> rule;  // Loaded: the rule and topology the file names; nullopt: none
    bool loaded() const { return outcome == BoardLoadOutcome::Loaded; }
};

// Reads the pattern at `input` (a name in the system code page; "-": standard input) and puts it
// onto `grids` as asked. The whole file is read before `grids` changes: on any refusal they stay as
// they were. A .life file is read straight into the board's planes, a row of digits at a time.
BoardLoad loadBoard(const std::string& input, const BoardLoadRequest& request, Grids& grids);

// The name an RLE file at `input` gives its pattern (readRleName), read through the guarded
// opening; empty when it gives none or cannot be read.
std::string rleNameOf(const std::string& input);

struct BoardSaveRequest {
    PatternFormat format = PatternFormat::Life;
    std::string patternName;  // a plaintext file's "!Name" line; empty: none
    // zellwerk-run's outputs: "-" is standard output, a name of one of the process's open
    // descriptors (/dev/fd/N, /dev/stdout) or of the file standard output was opened on is written
    // to where that descriptor stands, and a FIFO is waited for. Otherwise every name is a file
    // replaced atomically, and a FIFO without a reader is refused.
    bool commandLine = false;
    // The board's generation, which RLE carries when it is not 0 (`#CXRLE Gen=`).
    std::int64_t generation = 0;
};

enum class BoardSaveOutcome {
    Saved,
    UnusableName,    // the name does not survive the system code page
    NotDeadAndLive,  // RLE and plaintext hold only 0 and 1; message names the first other cell
    StreamFailed,    // a write to a descriptor failed (writeResult WriteFailed)
    WriteFailed,     // writeResult says how; originalExisted: something stood at the path before
};

struct BoardSave {
    BoardSaveOutcome outcome = BoardSaveOutcome::Saved;
    AtomicWriteResult writeResult = AtomicWriteResult::Written;
    bool originalExisted = false;
    std::string message;  // NotDeadAndLive
    bool saved() const { return outcome == BoardSaveOutcome::Saved; }
};

// Writes the board to `output` (a name in the system code page) as asked, as it is made, in pieces
// of about 64 KiB; a file is replaced atomically (atomic_file.h), so a failed write leaves the old
// file whole.
BoardSave saveBoard(const Grids& grids, const std::string& output, const BoardSaveRequest& request);

}  // namespace zellwerk
