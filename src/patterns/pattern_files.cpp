#include "pattern_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "atomic_file.h"
#include "format_text.h"
#include "life_format.h"
#include "numbers.h"
#include "pattern_placement.h"
#include "plaintext_format.h"
#include "rle_format.h"
#include "standard_output.h"

namespace zellwerk {

namespace {

constexpr char kStandardStream[] = "-";

std::string withName(const std::string& name, const std::string& message) { return name + ": " + message; }

std::string inputName(const std::string& input)
{
    return input == kStandardStream ? "標準入力" : input;
}

// The file name as Qt takes it; false when the name does not survive the system code page (bytes
// that are not UTF-8), which would silently make it a different file.
bool toQtPath(const std::string& name, QString& path)
{
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
    path = QFile::decodeName(bytes);
    return QFile::encodeName(path) == bytes;
}

const char kUnusableName[] = "ファイル名にシステムの文字コード（UTF-8）で表せない部分があり、扱えません。";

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

}  // namespace

std::string readCommunityPattern(const std::string& input, PatternFormat format, PatternRead& read)
{
    InputDescriptor descriptor;
    if (const LifeReadError error = descriptor.open(input); error != LifeReadError::None)
        return lifeReadErrorMessage(error).toStdString();
    DescriptorBuffer buffer(descriptor.fd());
    std::istream in(&buffer);
    read = format == PatternFormat::Rle ? readRle(in) : readPlaintext(in);
    if (buffer.failed())
        return lifeReadErrorMessage(LifeReadError::Unreadable).toStdString();
    return read.error;
}

namespace {

// The side line's verdict for this program: empty when 1 to kMaxPatternSide cells per side.
std::string sideError(const SideLine& sideLine)
{
    const std::string range = "（1 から " + decimalText(kMaxPatternSide) + " まで）";
    if (!sideLine.hasNumber)
        return "2行目に盤面の一辺のセル数がありません" + range + "。";
    const int side = sideLine.boardMax + 1;
    if (side < 1)
        return "盤面の一辺のセル数が 1 未満です" + range + "。";
    if (side > kMaxPatternSide)
        return "盤面の一辺のセル数が大きすぎます" + range + "。";
    return {};
}

// Reads the .life file at `input` as the Open command reads it with resize-on-open: the board
// takes the side from line 2. Row by row into grids of their own, handed over whole once every row
// has been read, so `grids` stays as it was on a failure. A message naming the input on failure.
std::string readLifeFile(const std::string& input, Grids& grids)
{
    const std::string name = inputName(input);
    LifeReader reader;
    LifeReadError error = LifeReadError::None;
    if (input == kStandardStream) {
        error = reader.openStandardInput();
    } else {
        QString path;
        if (!toQtPath(input, path))
            return withName(name, kUnusableName);
        error = reader.open(path);
    }
    SideLine sideLine;
    if (error == LifeReadError::None)
        error = reader.readSideLine(sideLine);
    if (error != LifeReadError::None)
        return withName(name, lifeReadErrorMessage(error).toStdString());
    if (const std::string refusal = sideError(sideLine); !refusal.empty())
        return withName(name, refusal);
    Grids loaded(sideLine.boardMax);
    std::vector<std::uint64_t> ones(static_cast<std::size_t>(loaded.words()));
    error = reader.readRows(sideLine.boardMax + 1, [&](int y, const std::uint8_t* digits) {
        std::fill(ones.begin(), ones.end(), 0);
        for (int x = 0; x < loaded.side(); ++x)
            ones[static_cast<std::size_t>(x / 64)] |= std::uint64_t(digits[x] == 1) << (x % 64);
        loaded.setLiveRow(y, ones.data());
        for (int x = 0; x < loaded.side(); ++x)
            if (digits[x] > 1)
                loaded.setBoard(x, y, digits[x]);
    });
    if (error != LifeReadError::None)
        return withName(name, lifeReadErrorMessage(error).toStdString());
    grids = std::move(loaded);
    return {};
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
std::string saveContent(const WriteContent& content, const std::string& output)
{
    const bool standard = output == kStandardStream;
    if (const int stream = outputDescriptor(output); stream >= 0) {
        bool written = true;
        content([&](std::string_view piece) { written = written && writeAllTo(stream, piece.data(), piece.size()); });
        return written ? std::string() : withName(standard ? "標準出力" : output, "書き込めませんでした。");
    }
    QString path;
    if (!toQtPath(output, path))
        return withName(output, kUnusableName);
    const bool existed = QFileInfo::exists(path);
    const LifeWriteError error = savePatternFile(path, content, FifoReader::Wait);
    return error == LifeWriteError::None ? std::string()
                                         : withName(output, lifeWriteErrorMessage(error, existed).toStdString());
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

std::string loadBoard(const std::string& input, PatternFormat format, const BoardRequest& request,
                      Grids& grids)
{
    const std::string name = inputName(input);
    Grids placed;
    if (format == PatternFormat::Life) {
        Grids loaded;
        if (std::string error = readLifeFile(input, loaded); !error.empty())
            return error;
        if (request.side == 0 && !request.at) {
            grids = std::move(loaded);
            return {};
        }
        const int side = request.side > 0 ? request.side : loaded.side();
        if (std::string error = placeBoard(loaded, side, request.at, placed); !error.empty())
            return withName(name, error);
    } else {
        PatternRead read;
        if (std::string error = readCommunityPattern(input, format, read); !error.empty())
            return withName(name, error);
        const int side = chooseBoardSide(read.pattern, request.side, read.torusSide);
        if (std::string error = placePattern(read.pattern, side, request.at, placed); !error.empty())
            return withName(name, error);
    }
    grids = std::move(placed);
    return {};
}

std::string saveBoard(const Grids& grids, const std::string& output, PatternFormat format)
{
    if (format == PatternFormat::Life)
        return saveContent([&](const PutBytes& put) { writePattern(grids, put); }, output);
    const bool standard = output == kStandardStream;
    if (std::string refusal = onlyDeadAndLive(grids, format == PatternFormat::Rle ? "RLE" : "cells"); !refusal.empty())
        return withName(standard ? "標準出力" : output, refusal);
    if (format == PatternFormat::Rle)
        return saveContent([&](const PutBytes& put) { writeRle(grids, put); }, output);
    const std::string name = standard ? std::string() : std::filesystem::path(output).stem().string();
    return saveContent([&](const PutBytes& put) { writePlaintext(grids, name, put); }, output);
}

}  // namespace zellwerk
