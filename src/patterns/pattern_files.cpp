// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string_view>
#include <utility>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "format_text.h"
#include "life_format.h"
#include "pattern_placement.h"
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
    return QFile::encodeName(path) == bytes;
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A stream over a file descriptor, read in chunks; never closes it.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) {}
    bool failed() const { return m_failed; }

protected:
    int_type underflow() override
    {
        for (;;) {
            const ssize_t count = ::read(m_fd, m_chunk, sizeof m_chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                m_failed = count < 0;
                return traits_type::eof();
            }
            setg(m_chunk, m_chunk, m_chunk + count);
            return traits_type::to_int_type(m_chunk[0]);
        }
    }

private:
    int m_fd;
    bool m_failed = false;
    char m_chunk[65536];
};

// An open input, opened with the guarded opening of every pattern reader.
class InputDescriptor {
public:
    ~InputDescriptor()
    {
        if (m_fd > STDIN_FILENO)
            ::close(m_fd);
    }

    LifeReadError open(const std::string& input)
    {
        if (input == kStandardStream) {
            m_fd = STDIN_FILENO;
            return checkStandardInput();
        }
        return openPatternFile(input.c_str(), m_fd);
    }

    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Reads the RLE or plaintext pattern at `input` into `read`; a LifeReadError when the opening or a
// read failed, else None (the reader's own verdict is in read.error).
LifeReadError readCommunityPattern(const std::string& input, PatternFormat format, PatternRead& read)
{
    InputDescriptor descriptor;
    if (const LifeReadError error = descriptor.open(input); error != LifeReadError::None)
        return error;
    DescriptorBuffer buffer(descriptor.fd());
    std::istream in(&buffer);
    read = format == PatternFormat::Rle ? readRle(in) : readPlaintext(in);
    return buffer.failed() ? LifeReadError::Unreadable : LifeReadError::None;
}

BoardLoad loadResult(BoardLoadOutcome outcome, const BoardLoadRequest& request, int side = 0,
                     std::string message = {})
{
    return {outcome, LifeReadError::None, side, request.maxSide, std::move(message)};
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
    if (side > request.maxSide)
        return loadResult(BoardLoadOutcome::BoardTooLarge, request, side);
    Grids board;
    if (std::string error = place(board); !error.empty())
        return loadResult(BoardLoadOutcome::NotPlaced, request, side, std::move(error));
    grids = std::move(board);
    return loadResult(BoardLoadOutcome::Loaded, request, side);
}

BoardLoad loadLifeFile(const std::string& input, const BoardLoadRequest& request, Grids& grids)
{
    LifeReader reader;
    LifeReadError error = LifeReadError::None;
    if (input == kStandardStream) {
        error = reader.openStandardInput();
    } else {
        QString path;
        if (!toQtPath(input, path))
            return loadResult(BoardLoadOutcome::UnusableName, request);
        error = reader.open(path);
    }
    SideLine sideLine;
    if (error == LifeReadError::None)
        error = reader.readSideLine(sideLine);
    if (error != LifeReadError::None)
        return readFailed(error, request);
    int side = request.side;
    if (request.size == BoardSize::Kept) {
        if (side < 1)
            return loadResult(BoardLoadOutcome::NotPlaced, request, side, unusableSideMessage(side));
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
    if (request.size != BoardSize::Placed) {
        grids = std::move(board);
        return loadResult(BoardLoadOutcome::Loaded, request, side);
    }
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
        return std::max(pattern.width, pattern.height) <= request.side
                   ? request.side
                   : sideWithRoom(pattern, request.side, request.maxSide);
    case BoardSize::Resized:
        return read.torusSide > 0 ? read.torusSide : sideWithRoom(pattern, request.side, request.maxSide);
    case BoardSize::FromFile:
        return chooseBoardSide(pattern, 0, read.torusSide);
    case BoardSize::Placed:
        break;
    }
    return chooseBoardSide(pattern, request.side, read.torusSide);
}

BoardLoad loadCommunityFile(const std::string& input, const BoardLoadRequest& request, Grids& grids)
{
    PatternRead read;
    if (const LifeReadError error = readCommunityPattern(input, request.format, read); error != LifeReadError::None)
        return readFailed(error, request);
    if (!read.ok())
        return loadResult(BoardLoadOutcome::NotAPattern, request, 0, read.error);
    const int side = communityBoardSide(read, request);
    const std::optional<CellPoint> at = request.size == BoardSize::Placed ? request.at : std::nullopt;
    return placed(side, request, grids,
                  [&](Grids& target) { return placePattern(read.pattern, side, at, target); });
}

// The descriptor output is to be written through: standard output for "-", the descriptor a
// path such as /dev/fd/3 names, standard output or error for the file they were opened on; else -1.
int outputDescriptor(const std::string& output)
{
    if (output == kStandardStream)
        return STDOUT_FILENO;
    const int named = descriptorNamedBy(output);
    return named >= 0 ? named : standardStreamAt(output);
}

// Writes a file's content as it is made: to a descriptor, or replacing the file atomically.
BoardSave saveContent(const WriteContent& content, const std::string& output, bool commandLine)
{
    BoardSave save;
    if (const int stream = commandLine ? outputDescriptor(output) : -1; stream >= 0) {
        bool written = true;
        content([&](std::string_view piece) { written = written && writeAllTo(stream, piece.data(), piece.size()); });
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
    save.originalExisted = QFileInfo::exists(path);
    save.writeResult = replaceFileAtomically(path, content, commandLine ? FifoReader::Wait : FifoReader::MustBeThere);
    save.outcome = save.writeResult == AtomicWriteResult::Written ? BoardSaveOutcome::Saved : BoardSaveOutcome::WriteFailed;
    return save;
}

}  // namespace

std::optional<PatternFormat> formatNamed(std::string_view name)
{
    if (name == "life")
        return PatternFormat::Life;
    if (name == "rle")
        return PatternFormat::Rle;
    if (name == "cells")
        return PatternFormat::Cells;
    return std::nullopt;
}

PatternFormat formatOfPath(const std::string& path)
{
    const std::string extension = lower(std::filesystem::path(path).extension().string());
    if (extension == ".rle")
        return PatternFormat::Rle;
    if (extension == ".cells")
        return PatternFormat::Cells;
    return PatternFormat::Life;
}

BoardLoad loadBoard(const std::string& input, const BoardLoadRequest& request, Grids& grids)
{
    return request.format == PatternFormat::Life ? loadLifeFile(input, request, grids)
                                                 : loadCommunityFile(input, request, grids);
}

std::string rleNameOf(const std::string& input)
{
    InputDescriptor descriptor;
    if (descriptor.open(input) != LifeReadError::None)
        return {};
    DescriptorBuffer buffer(descriptor.fd());
    std::istream in(&buffer);
    return readRleName(in);
}

BoardSave saveBoard(const Grids& grids, const std::string& output, const BoardSaveRequest& request)
{
    if (request.format == PatternFormat::Life)
        return saveContent([&](const PutBytes& put) { writePattern(grids, put); }, output, request.commandLine);
    if (std::string refusal = onlyDeadAndLive(grids, request.format == PatternFormat::Rle ? "RLE" : "cells");
        !refusal.empty())
        return {BoardSaveOutcome::NotDeadAndLive, AtomicWriteResult::Written, false, std::move(refusal)};
    if (request.format == PatternFormat::Rle)
        return saveContent([&](const PutBytes& put) { writeRle(grids, put); }, output, request.commandLine);
    return saveContent([&](const PutBytes& put) { writePlaintext(grids, request.patternName, put); }, output,
                       request.commandLine);
}

}  // namespace zellwerk
