#pragma once
// The .life pattern file: a header line, the side line (cells per side), then one row line per board
// row from the top, one decimal value per cell, no separators. Lines end in CR LF; the last row has
// no line end.
//
// Writing: writePattern() hands the file over in pieces as it is made, patternBytes() makes the whole
// file as bytes; savePatternFile() replaces a file with either atomically, so a failed write leaves
// the old file whole (a file with hard links is rewritten in place once the content is complete).
//
// Reading: LifeReader takes the steps of opening a pattern: open, the header (discarded) and the side
// line, then the row lines for a side the caller chooses. Lines end at LF, so at CR LF as written; a
// lone CR is an ordinary character (a cell 0), not a line end. Memory stays bounded whatever the file
// holds: lines are read in chunks, and a row keeps only the bytes its first `side` characters can
// occupy. Refusing a side the caller cannot use is the caller's decision; the reader only reports it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "atomic_file.h"
#include "grids.h"

namespace zellwerk {

// Pattern files larger than this are refused without being read; a stream is cut off at this many
// bytes. Twice the size of a file saved from the largest board that fits the window's 16-bit pixel
// extent (about 16380 cells per side at one byte per cell).
inline constexpr std::int64_t kMaxPatternFileBytes = std::int64_t{512} * 1024 * 1024;

// ---- Writing ----

// The whole file for `board`: header, side, rows.
QByteArray patternBytes(const Grids& grids);
// The same bytes, handed to `put` in pieces of whole rows of about 64 KiB.
void writePattern(const Grids& grids, const PutBytes& put);

enum class LifeWriteError { None, CannotOpen, WriteFailed, CommitFailed, NotRegularFile, LinkLoop, RewriteFailed };
// A Japanese sentence for the user; empty for None. A failed write or rename says that the old file
// is as it was when there was one (originalExisted: something stood at the path before the save).
QString lifeWriteErrorMessage(LifeWriteError error, bool originalExisted = true);

// Replaces the file at path with bytes, all or nothing; a file with hard links is rewritten in
// place, and a device, FIFO or socket at the path is written to as a stream (see
// replaceFileAtomically).
LifeWriteError savePatternFile(const QString& path, const QByteArray& bytes,
                               FifoReader fifoReader = FifoReader::MustBeThere);
// The same for content written as it is made.
LifeWriteError savePatternFile(const QString& path, const WriteContent& content,
                               FifoReader fifoReader = FifoReader::MustBeThere);

// ---- Reading ----

enum class LifeReadError {
    None,
    NotFound,        // no file at the path
    NotRegularFile,  // a directory, FIFO, device or socket
    TooLarge,        // over kMaxPatternFileBytes
    Unreadable,      // cannot be opened for reading, or a read failed
    Empty,           // no line at all
    NoSideLine,      // only the header line
};
// A Japanese sentence for the user; empty for None.
QString lifeReadErrorMessage(LifeReadError error);

// The guarded opening every pattern reader uses. openPatternFile: a regular file of at most
// kMaxPatternFileBytes, refused by its status before it is opened, so neither a FIFO nor a device
// is ever read; on success fd is the open descriptor, which the caller closes.
// checkStandardInput: standard input may be read unless it is a directory or a larger regular file
// (a pipe or terminal is cut off at kMaxPatternFileBytes by the reader).
LifeReadError openPatternFile(const char* name, int& fd);
LifeReadError checkStandardInput();

// What the side line says.
struct SideLine {
    // The line's leading number minus 1, rounded halves to even, saturated to 16 bits: the boardMax
    // the file was saved from.
    std::int16_t boardMax = 0;
    // The line has digits where its leading number is read ("abc" and "" have none: boardMax -1).
    bool hasNumber = false;
};

// The cells read from the row lines: side x side values 0 to 9, indexed (x, y) like the board.
class LoadedGrid {
public:
    explicit LoadedGrid(int side = 0);

    int side() const { return m_side; }
    Cell cell(int x, int y) const { return m_cells[index(x, y)]; }
    void setCell(int x, int y, std::uint8_t digit) { m_cells[index(x, y)] = digit; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_side) + static_cast<std::size_t>(x);
    }

    int m_side = 0;
    std::vector<std::uint8_t> m_cells;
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

    // Lines 1 and 2: the header, whose content is never examined, and the side line.
    LifeReadError readSideLine(SideLine& sideLine);
    // The row lines into a new side x side grid: character x + 1 of row line y (characters of the
    // system code page; a byte that forms no character counts as one) gives cell (x, y), "0" to "9"
    // their value and every other character 0. Short and missing rows stay 0; reading stops after
    // row side - 1, so lines after it are never read. The grid takes side * side bytes.
    LifeReadError readRows(int side, LoadedGrid& grid);
    // The same rows handed one at a time to `sink` as `side` digit values 0 to 9 (rows that are
    // missing are not handed over), in a buffer of one row: side bytes whatever the board's size.
    using RowSink = std::function<void(int y, const std::uint8_t* digits)>;
    LifeReadError readRows(int side, const RowSink& sink);

private:
    using PieceSink = std::function<void(std::string_view)>;

    LifeReadError openDescriptor(int fd, bool owned);
    bool fill();
    bool readLine(const PieceSink& sink);
    void fillRow(int side, std::uint8_t* digits) const;

    int m_fd = -1;
    bool m_ownsFd = false;
    LifeReadError m_error = LifeReadError::None;
    bool m_atEnd = false;
    std::int64_t m_bytesRead = 0;
    std::vector<char> m_chunk;
    std::size_t m_chunkPos = 0;
    std::size_t m_chunkEnd = 0;
    std::string m_row;  // the kept start of the current row line
};

}  // namespace zellwerk
