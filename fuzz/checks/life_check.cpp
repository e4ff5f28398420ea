// SPDX-License-Identifier: GPL-3.0-or-later
#include "life_check.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

#include "app_info.h"
#include "grids.h"
#include "life_format.h"
#include "numbers.h"
#include "scratch_files.h"

namespace zellwerk::fuzzchecks {

namespace {

// Sides above this are read at kSideWhenUnusable instead, so that one execution stays small (a
// larger side takes no other path through the reader).
constexpr int kLargestCheckedSide = 64;
// Also the side when the side line gives a value below 1, so a board always has at least one cell.
constexpr int kSideWhenUnusable = 16;

// Compares against ASCII digits directly; std::isdigit would be undefined for a negative char,
// which arbitrary input bytes can give.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* errorName(LifeReadError error)
{
    // Having no default label lets the compiler warn when an enumerator is missing here; the "?"
    // below is reached only by a value outside the listed ones.
    switch (error) {
    case LifeReadError::None:
        return "None";
    case LifeReadError::NotFound:
        return "NotFound";
    case LifeReadError::NotRegularFile:
        return "NotRegularFile";
    case LifeReadError::TooLarge:
        return "TooLarge";
    case LifeReadError::Unreadable:
        return "Unreadable";
    case LifeReadError::Empty:
        return "Empty";
    case LifeReadError::NoSideLine:
        return "NoSideLine";
    case LifeReadError::UnpackedTooLarge:
        return "UnpackedTooLarge";
    case LifeReadError::CompressedTruncated:
        return "CompressedTruncated";
    case LifeReadError::CompressedDamaged:
        return "CompressedDamaged";
    }
    return "?";
}

// The lines of the whole data: split at LF, a CR just before the LF belonging to the line end, and
// no empty line after a final line end.
std::vector<std::string_view> splitLines(std::string_view data)
{
    // The views point into data, so they are valid only as long as its bytes are. For example
    // "a\r\n\nb" gives "a", "" and "b", while "a\n" gives only "a", because position then equals
    // data.size() and the loop ends.
    std::vector<std::string_view> lines;
    std::size_t position = 0;
    while (position < data.size()) {
        const std::size_t lf = data.find('\n', position);
        std::size_t end = lf == std::string_view::npos ? data.size() : lf;
        const std::size_t next = lf == std::string_view::npos ? data.size() : lf + 1;
        // A CR is dropped only when an LF follows it, so one at the very end of the data stays in
        // the line. The end > position test keeps data[end - 1] from indexing before the start
        // when the data begins with LF.
        if (lf != std::string_view::npos && end > position && data[end - 1] == '\r')
            --end;
        lines.push_back(data.substr(position, end - position));
        position = next;
    }
    return lines;
}

// Whether the leading number of the text (blanks, a sign, digits, a fraction) has a digit.
bool leadingNumberHasDigits(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < text.size() && isDigit(text[i]))
        return true;
    // A fraction without an integer part counts, so "-.5" has a digit while "-." and "+ 5" have
    // none: blanks are skipped before the sign, not after it.
    return i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1]);
}

// The cells of one row from its whole line: the line decoded at once, character x + 1 giving cell x.
// Every character counts, U+FEFF (a byte order mark) wherever it stands too.
std::vector<Cell> rowFromLine(std::string_view line, int side)
{
    // Cells start at 0, so a short line leaves the rest of its row 0, and a character that is no
    // digit gives 0 but still takes up its place.
    std::vector<Cell> row(static_cast<std::size_t>(side), 0);
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless |
                                                         QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    // UCS-4 makes a character outside the basic plane one element. In the QString it is a
    // surrogate pair and would shift every later cell by one.
    const QList<uint> characters = text.toUcs4();
    const auto count = std::min<qsizetype>(characters.size(), side);
    for (qsizetype x = 0; x < count; ++x) {
        const uint c = characters[x];
        if (c >= '0' && c <= '9')
            row[static_cast<std::size_t>(x)] = static_cast<Cell>(c - '0');
    }
    return row;
}

std::string cellText(const char* what, int x, int y, int expected, int actual)
{
    return std::string(what) + ": cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
           std::to_string(actual) + ", expected " + std::to_string(expected);
}

// The side the rows are read at for a side line.
int checkedSide(const SideLine& sideLine)
{
    // A boardMax of 63 gives side 64 and is used as it is; 64 gives 65, and -1 gives 0, and both
    // are read at 16 instead.
    const int claimed = sideLine.boardMax + 1;
    return claimed >= 1 && claimed <= kLargestCheckedSide ? claimed : kSideWhenUnusable;
}

// Opens path and reads its side line and, when there is one, its rows at the side sideFor gives
// for it into grid.
template <typename SideFor>
std::string readPattern(const QString& path, SideLine& sideLine, SideFor sideFor, Grids& grid,
                        LifeReadError& sideError)
{
    // Two results come back separately: the returned string tells of a broken promise, while an
    // error in the side line goes to sideError with an empty string. Callers must look at
    // sideError before using grid, since no rows were read in that case.
    LifeReader reader;
    if (const LifeReadError error = reader.open(path); error != LifeReadError::None)
        return std::string("open failed: ") + errorName(error);
    sideError = reader.readSideLine(sideLine);
    if (sideError != LifeReadError::None)
        return {};
    const int side = sideFor(sideLine);
    if (const LifeReadError error = reader.readBoard(side, grid); error != LifeReadError::None)
        return std::string("reading the rows failed: ") + errorName(error);
    if (grid.side() != side)
        return "the grid has side " + std::to_string(grid.side()) + ", asked for " +
               std::to_string(side);
    return {};
}

// Saves the grid, reads it back through the same reader and compares, so the saved format and the
// reader have to agree with each other.
std::string checkRoundTrip(const Grids& loaded)
{
    const int side = loaded.side();
    const QByteArray bytes = patternBytes(loaded);

    // Two bytes follow the header, the side and every row but the last. For side 16 that is the
    // header plus 2 + 2 + 2 + 256 + 30 bytes.
    const qsizetype expectedSize = patternHeader().toLocal8Bit().size() + 2 +
                                   qsizetype(std::to_string(side).size()) + 2 +
                                   qsizetype(side) * side + 2 * qsizetype(side - 1);
    if (bytes.size() != expectedSize)
        return "the saved file has " + std::to_string(bytes.size()) + " bytes, expected " +
               std::to_string(expectedSize);

    const QString path = scratchPath("saved.life");
    if (!writeBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return "could not write the scratch file";
    SideLine sideLine;
    Grids again;
    LifeReadError sideError = LifeReadError::None;
    // The side is fixed here instead of taken from the side line, so a wrong side line is reported
    // by the boardMax check below and not as a mismatch of cells.
    if (std::string broken = readPattern(
            path, sideLine, [side](const SideLine&) { return side; }, again, sideError);
        !broken.empty())
        return "saved file: " + broken;
    if (sideError != LifeReadError::None)
        return std::string("saved file: side line: ") + errorName(sideError);
    if (sideLine.boardMax != side - 1 || !sideLine.hasNumber)
        return "saved file: side line gives boardMax " + std::to_string(sideLine.boardMax) +
               ", expected " + std::to_string(side - 1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (again.board(x, y) != loaded.board(x, y))
                return cellText("saved and read again", x, y, loaded.board(x, y),
                                again.board(x, y));
    return {};
}

}  // namespace

// Reads the same bytes twice, once through the reader and once by splitting them in memory, and
// compares errors first, then the side line, then the cells.
std::string checkLifeReader(std::string_view data)
{
    const QString path = scratchPath("pattern.life");
    if (!writeBytes(path, data))
        return "could not write the scratch file";
    const std::vector<std::string_view> lines = splitLines(data);

    SideLine sideLine;
    Grids grid;
    LifeReadError sideError = LifeReadError::None;
    if (std::string broken = readPattern(path, sideLine, checkedSide, grid, sideError);
        !broken.empty())
        return broken;
    // Input of a single "\n" is one empty line, so it expects NoSideLine; only zero bytes expect
    // Empty.
    const LifeReadError expectedError = lines.empty()       ? LifeReadError::Empty
                                        : lines.size() == 1 ? LifeReadError::NoSideLine
                                                            : LifeReadError::None;
    if (sideError != expectedError)
        return std::string("side line: error ") + errorName(sideError) + ", expected " +
               errorName(expectedError);
    // The expected error is a correct outcome with no grid to compare. Past this point lines has
    // at least two elements, which lines[1] below relies on.
    if (sideError != LifeReadError::None)
        return {};

    const std::int16_t expectedBoardMax = readInt16(lines[1], 1.0);
    if (sideLine.boardMax != expectedBoardMax)
        return "side line gives boardMax " + std::to_string(sideLine.boardMax) + ", expected " +
               std::to_string(expectedBoardMax);
    if (sideLine.hasNumber != leadingNumberHasDigits(lines[1]))
        return "side line: hasNumber is wrong";

    // Must be the same choice readPattern made through checkedSide, or the loops would not match
    // the grid's side.
    const int side = checkedSide(sideLine);
    for (int y = 0; y < side; ++y) {
        // Rows begin at the third line, so y = 0 is lines[2]. Rows past the last line are expected
        // to be all 0.
        const std::size_t lineIndex = std::size_t(y) + 2;
        const std::vector<Cell> row = lineIndex < lines.size()
                                          ? rowFromLine(lines[lineIndex], side)
                                          : std::vector<Cell>(std::size_t(side), 0);
        for (int x = 0; x < side; ++x)
            if (grid.board(x, y) != row[std::size_t(x)])
                return cellText("read", x, y, row[std::size_t(x)], grid.board(x, y));
    }
    return checkRoundTrip(grid);
}

}  // namespace zellwerk::fuzzchecks
