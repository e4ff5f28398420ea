// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The .life pattern file: a header line, the side line (cells per side), then one row line per board
// row from the top, one decimal value per cell, no separators. Lines end in CR LF; the last row has
// no line end.
//
// Writing: writePattern() hands the file over in pieces as it is made, patternBytes() makes the whole
// file as bytes; replaceFileAtomically() (atomic_file.h) replaces a file with either.
//
// Reading: LifeReader takes the steps of opening a pattern: open (guarded as pattern_file_access.h
// says), the header (discarded) and the side line, then the row lines for a side the caller chooses.
// Lines end at LF, so at CR LF as written; a lone CR is an ordinary character (a cell 0), not a line
// end. Memory stays bounded whatever the file holds: lines are read in chunks, and a row keeps only
// the bytes its first `side` characters can occupy. Refusing a side the caller cannot use is the caller's decision; the reader only reports it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "atomic_file.h"
#include "grids.h"
#include "pattern_file_access.h"
#include "pattern_source.h"

namespace zellwerk {

// ---- Writing ----

// The whole file for `board`: header, side, rows.
QByteArray patternBytes(const Grids& grids);
// The same bytes, handed to `put` in pieces of whole rows of about 64 KiB.
void writePattern(const Grids& grids, const PutBytes& put);

// ---- Reading ----

// What the side line says.
struct SideLine {
    // The line's leading number minus 1, rounded halves to even, saturated to 16 bits: the boardMax
    // the file was saved from.
    std::int16_t boardMax = 0;
    // The line has digits where its leading number is read ("abc" and "" have none: boardMax -1).
    bool hasNumber = false;
};

// Reads one pattern file or stream, start to end, once. Every step returns None or the error that
// ends the reading; after an error no further step reads.
class LifeReader {
public:
    LifeReader();
    ~LifeReader();
    LifeReader(const LifeReader&) = delete;
    LifeReader& operator=(const LifeReader&) = delete;

    // A regular file of at most kMaxPatternFileBytes. Anything else is refused by its status before
    // it is opened, so neither a FIFO nor a device is ever read.
    LifeReadError open(const QString& path);
    // Standard input (not closed by the reader). A directory or a larger regular file is refused;
    // a pipe or terminal is read up to kMaxPatternFileBytes.
    LifeReadError openStandardInput();
    // The content of an opened source (which the reader does not own), from its first byte.
    LifeReadError openSource(PatternSource& source);

    // Lines 1 and 2: the header, whose content is never examined, and the side line.
    LifeReadError readSideLine(SideLine& sideLine);
    // The row lines onto `board`, made anew with side x side cells (1 to 32767): character x + 1 of
    // row line y (characters of the system code page; a byte that forms no character counts as
    // one) gives cell (x, y), "0" to "9" their value and every other character 0. Short and missing
    // rows stay 0; reading stops after row side - 1, so lines after it are never read. Beside the
    // board's own planes the reading takes one row of side bytes and one of bits. On an error
    // `board` holds the rows read so far.
    LifeReadError readBoard(int side, Grids& board);

private:
    using PieceSink = std::function<void(std::string_view)>;
    // The rows handed one at a time to `sink` as `side` digit values 0 to 9 (rows that are missing
    // are not handed over), in a buffer of one row: side bytes whatever the board's size.
    using RowSink = std::function<void(int y, const std::uint8_t* digits)>;

    LifeReadError readRows(int side, const RowSink& sink);

    LifeReadError openDescriptor(int fd, bool owned);
    bool fill();
    bool readLine(const PieceSink& sink);
    void fillRow(int side, std::uint8_t* digits) const;

    int m_fd = -1;
    bool m_ownsFd = false;
    PatternSource* m_source = nullptr;
    LifeReadError m_error = LifeReadError::None;
    bool m_atEnd = false;
    std::int64_t m_bytesRead = 0;
    std::vector<char> m_chunk;
    std::size_t m_chunkPos = 0;
    std::size_t m_chunkEnd = 0;
    std::string m_row;  // the kept start of the current row line
};

}  // namespace zellwerk
