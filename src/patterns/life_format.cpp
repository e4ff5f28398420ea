// SPDX-License-Identifier: GPL-3.0-or-later
#include "life_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QFile>
#include <QStringDecoder>

#include <unistd.h>

#include "app_info.h"
#include "atomic_file.h"
#include "numbers.h"

namespace zellwerk {

namespace {

constexpr char kLineEnd[] = "\r\n";
// Bytes written at a time: the text of whole rows, once it reaches this size.
constexpr std::size_t kWritePieceBytes = 64 * 1024;
// Bytes read from the file at a time: large enough that a read costs little per byte.
constexpr std::size_t kChunkBytes = 64 * 1024;
// The longest character of the system code page (UTF-8) in bytes: a row's first `side` characters
// lie within its first 4 * side bytes.
constexpr std::size_t kMaxBytesPerCharacter = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendCell(std::string& row, Cell value)
{
    if (value >= 0 && value <= 9)
        row += static_cast<char>('0' + value);
    else
        row += decimalText(value);
}

// Keeps, from a line fed in pieces, a short text whose side (readInt16(text, 1)) is that of the whole
// line: blanks before the number and leading zeros are dropped, and digits are cut where they can no
// longer change the result (past 320 integer digits the value has saturated at the largest double;
// fraction digits past the 40th add less than 1e-40, which leaves the value minus 1 unchanged).
class SideNumberText {
public:
    void feed(std::string_view piece)
    {
        for (char c : piece)
            if (!take(c))
                return;
    }
    const std::string& text() const { return m_text; }
    bool hasDigits() const { return m_hasDigits; }

private:
    static constexpr int kMaxIntegerDigits = 320;
    static constexpr int kMaxFractionDigits = 40;

    enum class State { Blanks, Integer, Fraction, Done };

    // Returns false once the number has ended.
    bool take(char c)
    {
        switch (m_state) {
        case State::Blanks:
            if (c == ' ' || c == '\t')
                return true;
            m_state = State::Integer;
            if (c == '+' || c == '-') {
                m_text += c;
                return true;
            }
            return take(c);
        case State::Integer:
            if (isDigit(c)) {
                m_hasDigits = true;
                if ((c != '0' || m_integerDigits > 0) && m_integerDigits < kMaxIntegerDigits) {
                    m_text += c;
                    ++m_integerDigits;
                }
                return true;
            }
            if (c == '.') {
                m_text += c;
                m_state = State::Fraction;
                return true;
            }
            break;
        case State::Fraction:
            if (isDigit(c)) {
                m_hasDigits = true;
                if (m_fractionDigits < kMaxFractionDigits) {
                    m_text += c;
                    ++m_fractionDigits;
                }
                return true;
            }
            break;
        case State::Done:
            break;
        }
        m_state = State::Done;
        return false;
    }

    State m_state = State::Blanks;
    std::string m_text;
    int m_integerDigits = 0;
    int m_fractionDigits = 0;
    bool m_hasDigits = false;
};

}  // namespace

// ---- Writing ----

QByteArray patternBytes(const Grids& grids)
{
    QByteArray bytes;
    const int side = grids.side();
    bytes.reserve(static_cast<qsizetype>(side) * (side + 2) + 64);
    writePattern(grids, [&](std::string_view piece) {
        bytes.append(piece.data(), qsizetype(piece.size()));
    });
    return bytes;
}

void writePattern(const Grids& grids, const PutBytes& put)
{
    const int side = grids.side();
    std::string piece =
        patternHeader().toLocal8Bit().toStdString() + kLineEnd + decimalText(side) + kLineEnd;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            appendCell(piece, grids.board(x, y));
        if (y < side - 1)
            piece += kLineEnd;
        if (piece.size() >= kWritePieceBytes) {
            put(piece);
            piece.clear();
        }
    }
    put(piece);
}

// ---- Reading ----

LifeReader::LifeReader() : m_chunk(kChunkBytes) {}

LifeReader::~LifeReader()
{
    if (m_ownsFd && m_fd >= 0)
        ::close(m_fd);
}

LifeReadError LifeReader::open(const QString& path)
{
    int fd = -1;
    if ((m_error = openPatternFile(QFile::encodeName(path).constData(), fd)) != LifeReadError::None)
        return m_error;
    return openDescriptor(fd, true);
}

LifeReadError LifeReader::openStandardInput()
{
    if ((m_error = checkStandardInput()) != LifeReadError::None)
        return m_error;
    return openDescriptor(STDIN_FILENO, false);
}

LifeReadError LifeReader::openSource(PatternSource& source)
{
    m_source = &source;
    return m_error = source.error();
}

LifeReadError LifeReader::openDescriptor(int fd, bool owned)
{
    m_fd = fd;
    m_ownsFd = owned;
    return m_error = LifeReadError::None;
}

// Reads the next chunk; false at the end of the input or on an error (then in m_error).
bool LifeReader::fill()
{
    if ((m_fd < 0 && !m_source) || m_atEnd || m_error != LifeReadError::None)
        return false;
    ssize_t count = 0;
    if (m_source) {
        count = static_cast<ssize_t>(m_source->read(m_chunk.data(), m_chunk.size()));
        m_error = m_source->error();
        if (m_error != LifeReadError::None)
            return false;
    } else {
        do {
            count = ::read(m_fd, m_chunk.data(), m_chunk.size());
        } while (count < 0 && errno == EINTR);
    }
    if (count < 0) {
        m_error = LifeReadError::Unreadable;
        return false;
    }
    if (count == 0) {
        m_atEnd = true;
        return false;
    }
    std::int64_t kept = count;
    if (m_bytesRead + kept > kMaxPatternFileBytes) {
        // The bytes up to the limit are still used; a read past it refuses the input.
        kept = kMaxPatternFileBytes - m_bytesRead;
        if (kept == 0) {
            m_error = LifeReadError::TooLarge;
            return false;
        }
    }
    m_bytesRead += kept;
    m_chunkPos = 0;
    m_chunkEnd = static_cast<std::size_t>(kept);
    return true;
}

// Hands the next line to sink in pieces, without its LF; false when no line is left. A CR before the
// LF stays in the line: like any character that is not a digit it reads as 0, and a row's cells past
// its last character are 0 anyway, so CR LF and LF files read the same.
bool LifeReader::readLine(const PieceSink& sink)
{
    bool any = false;
    while (m_chunkPos < m_chunkEnd || fill()) {
        any = true;
        const char* begin = m_chunk.data() + m_chunkPos;
        const std::size_t available = m_chunkEnd - m_chunkPos;
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        const std::size_t length = lf ? static_cast<std::size_t>(lf - begin) : available;
        m_chunkPos += lf ? length + 1 : length;
        sink(std::string_view(begin, length));
        if (lf)
            return true;
    }
    return any;
}

LifeReadError LifeReader::readSideLine(SideLine& sideLine)
{
    if (m_error != LifeReadError::None)
        return m_error;
    if (!readLine([](std::string_view) {}))
        return m_error != LifeReadError::None ? m_error : (m_error = LifeReadError::Empty);
    SideNumberText number;
    if (!readLine([&number](std::string_view piece) { number.feed(piece); }))
        return m_error != LifeReadError::None ? m_error : (m_error = LifeReadError::NoSideLine);
    if (m_error != LifeReadError::None)
        return m_error;
    sideLine.boardMax = readInt16(number.text(), 1.0);
    sideLine.hasNumber = number.hasDigits();
    return LifeReadError::None;
}

LifeReadError LifeReader::readBoard(int side, Grids& board)
{
    board.create(static_cast<std::int16_t>(side - 1));
    std::vector<std::uint64_t> ones(static_cast<std::size_t>(board.words()));
    return readRows(board.side(), [&](int y, const std::uint8_t* digits) {
        std::fill(ones.begin(), ones.end(), 0);
        for (int x = 0; x < board.side(); ++x)
            ones[static_cast<std::size_t>(x / 64)] |= std::uint64_t(digits[x] == 1) << (x % 64);
        board.setLiveRow(y, ones.data());
        for (int x = 0; x < board.side(); ++x)
            if (digits[x] > 1)
                board.setBoard(x, y, digits[x]);
    });
}

LifeReadError LifeReader::readRows(int side, const RowSink& sink)
{
    if (m_error != LifeReadError::None)
        return m_error;
    side = std::max(side, 0);
    std::vector<std::uint8_t> digits(static_cast<std::size_t>(side));
    const std::size_t keep = static_cast<std::size_t>(side) * kMaxBytesPerCharacter;
    for (int y = 0; y < side; ++y) {
        m_row.clear();
        const bool hasLine = readLine([this, keep](std::string_view piece) {
            m_row.append(piece.substr(0, keep - std::min(keep, m_row.size())));
        });
        if (m_error != LifeReadError::None)
            return m_error;
        if (!hasLine)
            break;
        std::fill(digits.begin(), digits.end(), 0);
        fillRow(side, digits.data());
        sink(y, digits.data());
    }
    return LifeReadError::None;
}

// A row's digits from the kept start of its row line, m_row.
void LifeReader::fillRow(int side, std::uint8_t* digits) const
{
    // While the bytes are ASCII, each is one character; the first other byte needs the decoder.
    const int length = static_cast<int>(std::min(m_row.size(), static_cast<std::size_t>(side)));
    int x = 0;
    for (; x < length && static_cast<unsigned char>(m_row[x]) < 0x80; ++x)
        if (m_row[x] >= '1' && m_row[x] <= '9')
            digits[x] = static_cast<std::uint8_t>(m_row[x] - '0');
    if (x == length)
        return;

    // A stateless decoder turns every byte that forms no character into one replacement character.
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless |
                                                       QStringDecoder::Flag::ConvertInitialBom);
    const QString text =
        decoder(QByteArrayView(m_row.data() + x, static_cast<qsizetype>(m_row.size()) - x));
    for (qsizetype i = 0; i < text.size() && x < side; ++i, ++x) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the Basic Multilingual Plane
        else if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            digits[x] = static_cast<std::uint8_t>(c.unicode() - '0');
    }
}

}  // namespace zellwerk
