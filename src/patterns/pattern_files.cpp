#include "pattern_files.h"

#include <cerrno>
#include <filesystem>
#include <istream>
#include <streambuf>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "atomic_file.h"
#include "life_format.h"
#include "numbers.h"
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
// takes the side from line 2. A message naming the input on failure.
std::string readLifeFile(const std::string& input, LoadedGrid& loaded)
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
    if ((error = reader.readRows(sideLine.boardMax + 1, loaded)) != LifeReadError::None)
        return withName(name, lifeReadErrorMessage(error).toStdString());
    return {};
}

Pattern patternOfLoaded(const LoadedGrid& loaded)
{
    Pattern pattern(loaded.side(), loaded.side());
    for (int y = 0; y < loaded.side(); ++y)
        for (int x = 0; x < loaded.side(); ++x)
            pattern.set(x, y, loaded.cell(x, y));
    return pattern;
}

// Writes a whole file's bytes: to standard output, or replacing the file atomically.
std::string saveBytes(const QByteArray& bytes, const std::string& output)
{
    const bool standard = output == kStandardStream;
    if (const int stream = standard ? STDOUT_FILENO : standardStreamAt(output); stream >= 0) {
        return writeAllTo(stream, bytes.constData(), static_cast<std::size_t>(bytes.size()))
                   ? std::string()
                   : withName(standard ? "標準出力" : output, "書き込めませんでした。");
    }
    QString path;
    if (!toQtPath(output, path))
        return withName(output, kUnusableName);
    const LifeWriteError error = savePatternFile(path, bytes, FifoReader::Wait);
    return error == LifeWriteError::None ? std::string()
                                         : withName(output, lifeWriteErrorMessage(error).toStdString());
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
    Pattern pattern;
    int fileSide = 0;
    if (format == PatternFormat::Life) {
        LoadedGrid loaded;
        if (std::string error = readLifeFile(input, loaded); !error.empty())
            return error;
        if (request.side == 0 && !request.at) {
            grids.create(static_cast<std::int16_t>(loaded.side() - 1));
            for (int y = 0; y < loaded.side(); ++y)
                for (int x = 0; x < loaded.side(); ++x)
                    if (const Cell value = loaded.cell(x, y); value != 0)
                        grids.setBoard(x, y, value);
            return {};
        }
        pattern = patternOfLoaded(loaded);
        fileSide = loaded.side();
    } else {
        PatternRead read;
        if (std::string error = readCommunityPattern(input, format, read); !error.empty())
            return withName(name, error);
        pattern = std::move(read.pattern);
        fileSide = read.torusSide;
    }
    Grids placed;
    const int side = chooseBoardSide(pattern, request.side, fileSide);
    if (std::string error = placePattern(pattern, side, request.at, placed); !error.empty())
        return withName(name, error);
    grids = std::move(placed);
    return {};
}

std::string saveBoard(const Grids& grids, const std::string& output, PatternFormat format)
{
    if (format == PatternFormat::Life)
        return saveBytes(patternBytes(grids), output);
    const bool standard = output == kStandardStream;
    const PatternBytes bytes =
        format == PatternFormat::Rle
            ? writeRle(grids)
            : writePlaintext(grids, standard ? std::string() : std::filesystem::path(output).stem().string());
    if (!bytes.ok())
        return withName(standard ? "標準出力" : output, bytes.error);
    return saveBytes(QByteArray(bytes.bytes.data(), qsizetype(bytes.bytes.size())), output);
}

}  // namespace zellwerk
