/*
 * Loads boards from files or standard input and saves them to files or standard output, in one of
 * three formats. The .life format has its own reader and writer; for the others, loading goes from
 * a checked descriptor through a stream buffer to a parser, and the pattern is then placed on a
 * board. Errors travel as text, where empty means success. Loading works on local grids and moves
 * them to the caller only at the end, so a failure leaves the caller's board unchanged.
 */
#include "pattern_files.h"

#include <cerrno>
#include <filesystem>
#include <istream>
#include <streambuf>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "format_text.h"
#include "life_board.h"
#include "life_format.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {

namespace {

constexpr char kStandardStream[] = "-";
static_assert(kMaxPatternSide == kMaxRunSide, "every format takes the runner's largest side");

std::string withName(const std::string& name, const std::string& message) { return name + ": " + message; }

std::string lower(std::string text)
{
    // Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters stay
    // as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A stream over a file descriptor, read in chunks; never closes it.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) {}
    // The stream sees a read error as an ordinary end of input, so this must be asked after
    // parsing to tell the two apart.
    bool failed() const { return m_failed; }

protected:
    // The stream calls this when its chunk is used up. It refills the chunk and returns the first
    // byte without consuming it.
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
            // to_int_type keeps a byte of FF distinct from the end-of-file value, which a plain
            // conversion of a signed char would not.
            return traits_type::to_int_type(m_chunk[0]);
        }
    }

private:
    int m_fd;
    bool m_failed = false;
    char m_chunk[65536];
};

// An open input: standard input, or a regular file of at most kMaxPatternFileBytes whose status is
// checked before it is opened, so neither a FIFO nor a device is ever read.
class InputDescriptor {
public:
    ~InputDescriptor()
    {
        // Standard input belongs to the process and stays open; the test also skips -1, the value
        // before anything was opened.
        if (m_fd > STDIN_FILENO)
            ::close(m_fd);
    }

    LifeReadError open(const std::string& input)
    {
        struct stat status {};
        if (input == kStandardStream) {
            if (::fstat(STDIN_FILENO, &status) != 0)
                return LifeReadError::Unreadable;
            m_fd = STDIN_FILENO;
            // A pipe or terminal is accepted here, unlike at a path, so that a pattern can be
            // piped in. Its length is not known beforehand, so sizeVerdict limits regular files
            // only.
            return S_ISDIR(status.st_mode) ? LifeReadError::NotRegularFile : sizeVerdict(status);
        }
        // ENOTDIR means that a part of the path before the last is not a folder, so nothing can be
        // at the path, just as with ENOENT.
        if (::stat(input.c_str(), &status) != 0)
            return errno == ENOENT || errno == ENOTDIR ? LifeReadError::NotFound : LifeReadError::Unreadable;
        if (!S_ISREG(status.st_mode))
            return LifeReadError::NotRegularFile;
        // Non-blocking, so that a FIFO put at the path since the check cannot stall the open; what
        // was opened is checked again.
        m_fd = ::open(input.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // When a check from here on fails, the descriptor stays in m_fd and the destructor closes
        // it.
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
            return LifeReadError::Unreadable;
        if (!S_ISREG(status.st_mode))
            return LifeReadError::NotRegularFile;
        return sizeVerdict(status);
    }

    int fd() const { return m_fd; }

private:
    static LifeReadError sizeVerdict(const struct stat& status)
    {
        return S_ISREG(status.st_mode) && status.st_size > kMaxPatternFileBytes ? LifeReadError::TooLarge
                                                                                : LifeReadError::None;
    }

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
    // Checked before read.error: after a broken read the parser has seen only part of the input,
    // so its complaint, or its success, would mislead.
    if (buffer.failed())
        return lifeReadErrorMessage(LifeReadError::Unreadable).toStdString();
    return read.error;
}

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

// The case of the extension does not matter: "a.RLE" is Rle. A path with another extension or
// none, "-" included, is Life.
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
    const std::string name = input == kStandardStream ? "標準入力" : input;
    Grids placed;
    if (format == PatternFormat::Life) {
        Grids loaded;
        // Returned without withName, because loadLifeBoard already names the input in its message.
        if (std::string error = loadLifeBoard(input, loaded); !error.empty())
            return error;
        if (request.side == 0 && !request.at) {
            grids = std::move(loaded);
            return {};
        }
        // Reached when a side or a position was asked for. With a position alone, the board keeps
        // the side it has in the file.
        const int side = request.side > 0 ? request.side : loaded.side();
        if (std::string error = placeBoard(loaded, side, request.at, placed); !error.empty())
            return withName(name, error);
    } else {
        PatternRead read;
        if (std::string error = readCommunityPattern(input, format, read); !error.empty())
            return withName(name, error);
        // The side asked for (0 when none), the pattern and the torus side named in the file all
        // go into the choice of the board's side.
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
        return saveLifeBoard(grids, output);
    const bool standard = output == kStandardStream;
    // These formats are refused for a board with cells other than dead and live. The check comes
    // before saveContent, so a refusal leaves the output untouched.
    if (std::string refusal = onlyDeadAndLive(grids, format == PatternFormat::Rle ? "RLE" : "cells"); !refusal.empty())
        return withName(standard ? "標準出力" : output, refusal);
    if (format == PatternFormat::Rle)
        return saveContent([&](const PutBytes& put) { writeRle(grids, put); }, output);
    // The stem of "out/glider.cells" is "glider"; standard output has no file name, so the name
    // stays empty.
    const std::string name = standard ? std::string() : std::filesystem::path(output).stem().string();
    return saveContent([&](const PutBytes& put) { writePlaintext(grids, name, put); }, output);
}

}  // namespace zellwerk
