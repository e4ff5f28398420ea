// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_files.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>
#include <utility>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "format_recognition.h"
#include "format_text.h"
#include "lif_format.h"
#include "life_format.h"
#include "macrocell_format.h"
#include "pattern_placement.h"
#include "pattern_source.h"
#include "plaintext_format.h"
#include "rle_format.h"
#include "standard_output.h"

namespace zellwerk {

namespace {

constexpr char kStandardStream[] = "-";

// The file name as Qt takes it; false when the name does not survive the system code page (bytes
// that are not UTF-8), which would silently make it a different file.
bool toQtPath(const std::string& name, QString& path)
{
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    path = QFile::decodeName(bytes);
    // The name is decoded and encoded again, and must give the same bytes. Under UTF-8 a lone byte
    // 0xFF decodes to a replacement character, which encodes to three other bytes, so the name is
    // refused.
    return QFile::encodeName(path) == bytes;
}

std::string lower(std::string text)
{
    // Only ASCII letters change, so the result does not depend on the locale and the bytes of
    // multi-byte characters stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

BoardLoad loadResult(BoardLoadOutcome outcome, const BoardLoadRequest& request, int side = 0,
                     std::string message = {})
{
    // The values follow the order in which BoardLoad declares its members; a member moved or
    // inserted there must be matched here.
    return {outcome, LifeReadError::None, side, request.maxSide, std::move(message), std::nullopt};
}

BoardLoad readFailed(LifeReadError error, const BoardLoadRequest& request)
{
    BoardLoad load = loadResult(BoardLoadOutcome::ReadFailed, request);
    load.readError = error;
    return load;
}

// The side line's verdict: Loaded when 1 to maxSide cells per side.
BoardLoad checkSideLine(const SideLine& sideLine, const BoardLoadRequest& request)
{
    // The side line counts from 0: a boardMax of 99 means 100 cells per side, and -1 gives side 0,
    // which is refused as below one.
    const int side = sideLine.boardMax + 1;
    if (!sideLine.hasNumber)
        return loadResult(BoardLoadOutcome::NoSideNumber, request);
    if (side < 1)
        return loadResult(BoardLoadOutcome::SideLineBelowOne, request, side);
    if (side > request.maxSide)
        return loadResult(BoardLoadOutcome::SideLineTooLarge, request, side);
    return loadResult(BoardLoadOutcome::Loaded, request, side);
}

// Puts what `place` places onto a fresh board of `side` cells and hands it over.
template <typename Place>
BoardLoad placed(int side, const BoardLoadRequest& request, Grids& grids, const Place& place)
{
    // The side is checked before `place` runs, so a board above the caller's limit is never laid
    // out.
    if (side > request.maxSide)
        return loadResult(BoardLoadOutcome::BoardTooLarge, request, side);
    Grids board;
    // `place` returns an error text, empty on success. It works on a local board, so a failure
    // halfway leaves the caller's grids untouched.
    if (std::string error = place(board); !error.empty())
        return loadResult(BoardLoadOutcome::NotPlaced, request, side, std::move(error));
    grids = std::move(board);
    return loadResult(BoardLoadOutcome::Loaded, request, side);
}

BoardLoad loadLifeFile(PatternSource& source, const BoardLoadRequest& request, Grids& grids)
{
    LifeReader reader;
    LifeReadError error = reader.openSource(source);
    SideLine sideLine;
    // The calls on the reader keep the order of the file: open, side line, then rows. The side
    // line is read even for Kept, which ignores its value, because the rows come after it.
    if (error == LifeReadError::None)
        error = reader.readSideLine(sideLine);
    if (error != LifeReadError::None)
        return readFailed(error, request);
    int side = request.side;
    // Kept takes the side from the request, so a side line without digits does not stop the load
    // here; the requested side has to be checked instead, as it sizes the board.
    if (request.size == BoardSize::Kept) {
        if (side < 1)
            return loadResult(BoardLoadOutcome::NotPlaced, request, side,
                              unusableSideMessage(side));
        if (side > request.maxSide)
            return loadResult(BoardLoadOutcome::BoardTooLarge, request, side);
    } else {
        if (BoardLoad load = checkSideLine(sideLine, request); !load.loaded())
            return load;
        side = sideLine.boardMax + 1;
    }
    Grids board;
    if ((error = reader.readBoard(side, board)) != LifeReadError::None)
        return readFailed(error, request);
    // FromFile and Resized are done once the rows are in, since the board already has its final
    // side. Only Placed needs a second board.
    if (request.size != BoardSize::Placed) {
        grids = std::move(board);
        return loadResult(BoardLoadOutcome::Loaded, request, side);
    }
    // A requested side of 0 means the file's own. With a file of 100 cells per side and a request
    // for 300, the rows are read into a 100-cell board, which is then placed on one of 300.
    const int placedSide = request.side > 0 ? request.side : side;
    return placed(placedSide, request, grids,
                  [&](Grids& target) { return placeBoard(board, placedSide, request.at, target); });
}

// The side of the board an RLE or plaintext pattern is put on.
int communityBoardSide(const PatternRead& read, const BoardLoadRequest& request)
{
    const Pattern& pattern = read.pattern;
    switch (request.size) {
    case BoardSize::Kept:
        // The larger extent decides: a 20 x 50 pattern stays on a requested side of 50, while one
        // of 20 x 51 goes to sideWithRoom. The side returned is not limited here; placed()
        // compares it with maxSide.
        return std::max(pattern.width, pattern.height) <= request.side
                   ? request.side
                   : sideWithRoom(pattern, request.side, request.maxSide);
    case BoardSize::Resized:
        // A torus side named by the file wins over the requested side, because the pattern's
        // wrap-around depends on it.
        return read.torusSide > 0 ? read.torusSide
                                  : sideWithRoom(pattern, request.side, request.maxSide);
    case BoardSize::FromFile:
        return chooseBoardSide(pattern, 0, read.torusSide);
    case BoardSize::Placed:
        break;
    }
    // Placed passes the requested side on, where FromFile passes 0 for no wish of its own.
    return chooseBoardSide(pattern, request.side, read.torusSide);
}

// The pattern of a format other than .life, as `reader` reads it.
PatternRead readPattern(PatternSource& source, PatternReader reader, int maxSide)
{
    // SourceBuffer lets the readers work on an ordinary istream. Read failures stay in `source`,
    // which the caller asks afterwards.
    SourceBuffer buffer(source);
    std::istream in(&buffer);
    switch (reader) {
    case PatternReader::Rle:
        return readRle(in);
    case PatternReader::Cells:
        return readPlaintext(in);
    case PatternReader::Lif:
        return readLif(in);
    case PatternReader::Macrocell:
        return readMacrocell(in, maxSide);
    // loadBoard sends neither of these here; they would give an empty pattern without an error.
    case PatternReader::Life:
    case PatternReader::Unknown:
        break;
    }
    return {};
}

BoardLoad loadCommunityFile(PatternSource& source, PatternReader reader,
                            const BoardLoadRequest& request, Grids& grids)
{
    const PatternRead read = readPattern(source, reader, request.maxSide);
    // The source's error comes before the reader's verdict, so a failed read is reported as such
    // even when the reader also refused the part it received.
    if (source.error() != LifeReadError::None)
        return readFailed(source.error(), request);
    if (!read.ok())
        return loadResult(BoardLoadOutcome::NotAPattern, request, 0, read.error);
    const int side = communityBoardSide(read, request);
    // A position in the request counts only for Placed; for the other sizes it is dropped and the
    // pattern is centred.
    const std::optional<CellPoint> at =
        request.size == BoardSize::Placed ? request.at : std::nullopt;
    return placed(side, request, grids,
                  [&](Grids& target) { return placePattern(read.pattern, side, at, target); });
}

// The name recognisePattern is given for a format other than .life (whose name is looked at).
std::optional<PatternName> nameOfFormat(PatternFormat format)
{
    switch (format) {
    case PatternFormat::Rle:
        return PatternName::Rle;
    case PatternFormat::Cells:
        return PatternName::Cells;
    case PatternFormat::Lif:
        return PatternName::Lif;
    case PatternFormat::Macrocell:
        return PatternName::Macrocell;
    case PatternFormat::Life:
        break;
    }
    return std::nullopt;
}

// How `input` is named for recognisePattern: the format asked for, except that .life (the format of
// every other name) looks at the name; a gzip-compressed file by its name without ".gz".
PatternName patternName(const std::string& input, PatternFormat format, bool compressed)
{
    if (const std::optional<PatternName> named = nameOfFormat(format))
        return *named;
    if (input == kStandardStream)
        return PatternName::NoExtension;
    std::filesystem::path path(input);
    std::string extension = lower(path.extension().string());
    // Both conditions are needed: an uncompressed file that merely ends in .gz keeps that as its
    // extension. For a compressed `glider.rle.gz` the stem is `glider.rle`, so the extension
    // looked at becomes `.rle`. `board.gz` ends up with none.
    const bool unpackedName = compressed && extension == ".gz";
    if (unpackedName) {
        path = path.stem();
        extension = lower(path.extension().string());
    }
    if (extension.empty())
        return PatternName::NoExtension;
    if (extension == ".life")
        return PatternName::Life;
    // The format asked for is Life at this point, so a name such as `a.rle` was explicitly
    // requested as .life and is treated so. An extension that stands for no format, such as
    // `.txt`, is OtherExtension.
    if (!unpackedName)
        return formatOfPath(input) == PatternFormat::Life ? PatternName::OtherExtension
                                                          : PatternName::Life;
    // After .gz is removed the inner extension does count: `a.rle.gz` gives Rle, while `a.txt.gz`
    // maps to Life in formatOfPath, has no name in nameOfFormat and becomes OtherExtension.
    return nameOfFormat(formatOfPath(path.string())).value_or(PatternName::OtherExtension);
}

std::string unknownFormatMessage()
{
    return "読める形式のファイルではありません。読めるのは、このプログラムの .life、RLE（.rle）、"
           "プレーンテキスト（.cells）、Life 1.05/1.06（.lif）、マクロセル（.mc）と、それらを gzip "
           "で圧縮したものです。";
}

// The format's name in a refusal to write a board holding more than dead and live cells.
const char* formatTitle(PatternFormat format)
{
    // saveBoard has already dealt with Life and Macrocell before it asks for a title, so the last
    // branch stands for Cells.
    return format == PatternFormat::Rle   ? "RLE"
           : format == PatternFormat::Lif ? "Life 1.06"
                                          : "cells";
}

// The descriptor output is to be written through: standard output for "-", the descriptor a
// path such as /dev/fd/3 names, standard output or error for the file they were opened on; else -1.
int outputDescriptor(const std::string& output)
{
    if (output == kStandardStream)
        return STDOUT_FILENO;
    // A descriptor named by the path is preferred to a match with the file behind a standard
    // stream.
    const int named = descriptorNamedBy(output);
    return named >= 0 ? named : standardStreamAt(output);
}

// Writes a file's content as it is made: to a descriptor, or replacing the file atomically.
BoardSave saveContent(const WriteContent& content, const std::string& output, bool commandLine)
{
    BoardSave save;
    // Without commandLine no descriptor is looked for, so "-" is then an ordinary file name.
    if (const int stream = commandLine ? outputDescriptor(output) : -1; stream >= 0) {
        bool written = true;
        content([&](std::string_view piece) {
            // After the first failure the && skips further writes. The writer still runs to its
            // end, but its remaining pieces are dropped, so nothing follows a gap in the stream.
            written = written && writeAllTo(stream, piece.data(), piece.size());
        });
        if (!written) {
            save.outcome = BoardSaveOutcome::StreamFailed;
            save.writeResult = AtomicWriteResult::WriteFailed;
        }
        return save;
    }
    QString path;
    if (!toQtPath(output, path)) {
        save.outcome = BoardSaveOutcome::UnusableName;
        return save;
    }
    // This has to be asked before the replacement, since afterwards a newly created file would
    // also be found.
    save.originalExisted = QFileInfo::exists(path);
    save.writeResult = replaceFileAtomically(
        path, content, commandLine ? FifoReader::Wait : FifoReader::MustBeThere);
    save.outcome = save.writeResult == AtomicWriteResult::Written ? BoardSaveOutcome::Saved
                                                                  : BoardSaveOutcome::WriteFailed;
    return save;
}

}  // namespace

std::optional<PatternFormat> formatNamed(std::string_view name)
{
    // The match is exact: "RLE" or ".rle" gives nullopt, unlike the extensions in formatOfPath,
    // which are lowered first.
    if (name == "life")
        return PatternFormat::Life;
    if (name == "rle")
        return PatternFormat::Rle;
    if (name == "cells")
        return PatternFormat::Cells;
    if (name == "lif")
        return PatternFormat::Lif;
    if (name == "mc")
        return PatternFormat::Macrocell;
    return std::nullopt;
}

PatternFormat formatOfPath(const std::string& path)
{
    // Only the last extension is seen: `A.RLE` is Rle, but `a.rle.gz` falls to Life, and its real
    // format is found when loadBoard looks at the content and the inner name.
    const std::string extension = lower(std::filesystem::path(path).extension().string());
    if (extension == ".rle")
        return PatternFormat::Rle;
    if (extension == ".cells")
        return PatternFormat::Cells;
    if (extension == ".lif")
        return PatternFormat::Lif;
    if (extension == ".mc")
        return PatternFormat::Macrocell;
    return PatternFormat::Life;
}

BoardLoad loadBoard(const std::string& input, const BoardLoadRequest& request, Grids& grids)
{
    if (request.format == PatternFormat::Life && input != kStandardStream) {
        QString path;
        if (!toQtPath(input, path))
            return loadResult(BoardLoadOutcome::UnusableName, request);
    }
    PatternSource source;
    if (const LifeReadError error = source.open(input); error != LifeReadError::None)
        return readFailed(error, request);
    // Whether the input is compressed is known only after the open, so the name is worked out here
    // and not earlier.
    const PatternName name = patternName(input, request.format, source.compressed());
    std::optional<PatternReader> recognised;
    // More of the start is read only while the format is still open, and then only what is ready.
    while (!(recognised = recognisePattern(source.start(), source.startIsWhole(), name)))
        if (!source.readMore() && !source.startIsWhole())
            break;
    if (source.error() != LifeReadError::None)
        return readFailed(source.error(), request);
    // An undecided format is read as .life.
    const PatternReader reader = recognised.value_or(PatternReader::Life);
    if (reader == PatternReader::Life)
        return loadLifeFile(source, request, grids);
    if (reader == PatternReader::Unknown)
        return loadResult(BoardLoadOutcome::NotAPattern, request, 0, unknownFormatMessage());
    return loadCommunityFile(source, reader, request, grids);
}

std::string rleNameOf(const std::string& input)
{
    PatternSource source;
    // No format recognition takes place: the input goes straight to the RLE name reader, and a
    // failed open gives an empty name instead of an error.
    if (source.open(input) != LifeReadError::None)
        return {};
    SourceBuffer buffer(source);
    std::istream in(&buffer);
    return readRleName(in);
}

BoardSave saveBoard(const Grids& grids, const std::string& output, const BoardSaveRequest& request)
{
    // Macrocell is read only: a .mc name is written as .life, as every name of no other format.
    if (request.format == PatternFormat::Life || request.format == PatternFormat::Macrocell)
        return saveContent([&](const PutBytes& put) { writePattern(grids, put); }, output,
                           request.commandLine);
    // The cells are checked before any output is opened, so a refusal leaves an existing file
    // untouched. The writeResult in it stays Written although nothing was written; callers must go
    // by the outcome.
    if (std::string refusal = onlyDeadAndLive(grids, formatTitle(request.format)); !refusal.empty())
        return {BoardSaveOutcome::NotDeadAndLive, AtomicWriteResult::Written, false,
                std::move(refusal)};
    // The lambda holds references to grids and request, which is sound because saveContent runs it
    // to the end before returning.
    if (request.format == PatternFormat::Rle)
        return saveContent([&](const PutBytes& put) { writeRle(grids, request.generation, put); },
                           output, request.commandLine);
    if (request.format == PatternFormat::Lif)
        return saveContent([&](const PutBytes& put) { writeLife106(grids, put); }, output,
                           request.commandLine);
    return saveContent(
        [&](const PutBytes& put) { writePlaintext(grids, request.patternName, put); }, output,
        request.commandLine);
}

}  // namespace zellwerk
