// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

namespace zellwerk {

namespace {

// Turns a file or standard input into one stream of content bytes, unpacking gzip on the way.
// open() comes first and settles whether the input is compressed; readMore() may then collect the
// opening bytes, and read() hands those out before it goes on with the input. Both draw on
// readContent(), which picks the plain or the unpacking path, and each path ends in
// readDescriptor(). The first error stays in m_error and stops further reading of the input.
constexpr std::size_t kRawChunkBytes = 64 * 1024;

}  // namespace

struct PatternSource::Inflater {
    z_stream stream{};
    bool ready = false;
    bool ended = false;  // the last member of the gzip file ended
    ~Inflater()
    {
        // inflateEnd() may only run on a stream that inflateInit2() has set up, which `ready`
        // records.
        if (ready)
            inflateEnd(&stream);
    }
};

PatternSource::PatternSource() = default;

PatternSource::~PatternSource()
{
    // Standard input is borrowed, so it stays open.
    if (m_ownsFd && m_fd >= 0)
        ::close(m_fd);
}

LifeReadError PatternSource::open(const std::string& input)
{
    if (input == "-") {
        if ((m_error = checkStandardInput()) != LifeReadError::None)
            return m_error;
        m_fd = STDIN_FILENO;
    } else {
        if ((m_error = openPatternFile(input.c_str(), m_fd)) != LifeReadError::None)
            return m_error;
        m_ownsFd = true;
    }
    m_raw.resize(kRawChunkBytes);
    // Two bytes tell a gzip file; they are read as they come, however the input hands them over.
    for (std::size_t count = 1; m_rawEndPos < 2 && count > 0; m_rawEndPos += count)
        count = readDescriptor(m_raw.data() + m_rawEndPos, m_raw.size() - m_rawEndPos);
    if (m_error != LifeReadError::None)
        return m_error;
    // An input of fewer than two bytes counts as plain.
    m_compressed = m_rawEndPos >= 2 && static_cast<unsigned char>(m_raw[0]) == 0x1F &&
                   static_cast<unsigned char>(m_raw[1]) == 0x8B;
    if (m_compressed) {
        m_inflater = std::make_unique<Inflater>();
        // Adding 16 to the window bits makes zlib accept the gzip wrapper only.
        if (inflateInit2(&m_inflater->stream, 16 + MAX_WBITS) != Z_OK)
            return m_error = LifeReadError::Unreadable;
        m_inflater->ready = true;
    }
    m_start.reserve(kStartBytes);
    return m_error;
}

bool PatternSource::readMore()
{
    // Once read() has moved past m_start to the input, newly added bytes would no longer join on
    // to the start, so nothing is added after read() has begun.
    if (m_startWhole || m_start.size() >= kStartBytes || m_startPos > 0 ||
        m_error != LifeReadError::None)
        return false;
    const std::size_t kept = m_start.size();
    m_start.resize(kStartBytes);
    const std::size_t count = readContent(m_start.data() + kept, kStartBytes - kept);
    m_start.resize(kept + count);
    // The space asked for was above 0, so a count of 0 without an error means the end. Content of
    // exactly kStartBytes leaves this false, as the next call returns early.
    m_startWhole = count == 0 && m_error == LifeReadError::None;
    return count > 0;
}

std::size_t PatternSource::readDescriptor(char* buffer, std::size_t size)
{
    // The end is remembered, so a terminal is not asked again after it. `size` must be above 0, or
    // the empty read would pass for the end.
    if (m_rawEnd || m_error != LifeReadError::None)
        return 0;
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            m_error = LifeReadError::Unreadable;
        if (count <= 0) {
            m_rawEnd = true;
            return 0;
        }
        return static_cast<std::size_t>(count);
    }
}

// The file's own bytes, from its first: those read while telling gzip, then the descriptor's.
std::size_t PatternSource::readRaw(char* buffer, std::size_t size)
{
    if (m_rawPos < m_rawEndPos) {
        const std::size_t count = std::min(size, m_rawEndPos - m_rawPos);
        std::memcpy(buffer, m_raw.data() + m_rawPos, count);
        m_rawPos += count;
        return count;
    }
    return readDescriptor(buffer, size);
}

std::size_t PatternSource::readUnpacked(char* buffer, std::size_t size)
{
    Inflater& inflater = *m_inflater;
    z_stream& stream = inflater.stream;
    // zlib counts output space in a uInt, so the request is capped to fit.
    const std::size_t room = std::min<std::size_t>(size, std::size_t{1} << 30);
    while (!inflater.ended && m_error == LifeReadError::None) {
        if (stream.avail_in == 0) {
            // The bytes read while telling gzip first, then a chunk at a time into m_raw.
            if (m_rawPos >= m_rawEndPos) {
                // zlib reads straight from m_raw, so it is refilled only once avail_in is 0.
                m_rawPos = 0;
                m_rawEndPos = readDescriptor(m_raw.data(), m_raw.size());
                if (m_rawEndPos == 0) {
                    if (m_error == LifeReadError::None)
                        m_error = LifeReadError::CompressedTruncated;
                    return 0;
                }
            }
            stream.next_in = reinterpret_cast<Bytef*>(m_raw.data() + m_rawPos);
            stream.avail_in = static_cast<uInt>(m_rawEndPos - m_rawPos);
            m_rawPos = m_rawEndPos;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = room - stream.avail_out;
        // Bytes produced by the call that ends a member are still counted and returned below.
        if (result == Z_STREAM_END) {
            // A further gzip member may follow, as `cat a.gz b.gz` makes; anything else ends it.
            if (stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B)
                inflateReset(&stream);
            else
                inflater.ended = true;
        } else if (result != Z_OK && (result != Z_BUF_ERROR || stream.avail_in > 0)) {
            // Z_BUF_ERROR with no input left only means that zlib needs the next chunk, so it does
            // not count as damage.
            m_error = LifeReadError::CompressedDamaged;
            return 0;
        }
        // The total runs across calls and gzip members, and the piece that crosses the limit is
        // withheld.
        m_unpacked += static_cast<std::int64_t>(produced);
        if (m_unpacked > kMaxPatternFileBytes) {
            m_error = LifeReadError::UnpackedTooLarge;
            return 0;
        }
        // A call may take in input, such as a gzip header, without producing anything; returning 0
        // then would look like the end.
        if (produced > 0)
            return produced;
    }
    return 0;
}

std::size_t PatternSource::readContent(char* buffer, std::size_t size)
{
    return m_compressed ? readUnpacked(buffer, size) : readRaw(buffer, size);
}

std::size_t PatternSource::read(char* buffer, std::size_t size)
{
    if (m_startPos < m_start.size()) {
        const std::size_t count = std::min(size, m_start.size() - m_startPos);
        std::memcpy(buffer, m_start.data() + m_startPos, count);
        m_startPos += count;
        return count;
    }
    if (m_error != LifeReadError::None || m_fd < 0)
        return 0;
    return readContent(buffer, size);
}

SourceBuffer::int_type SourceBuffer::underflow()
{
    const std::size_t count = m_source.read(m_chunk, sizeof m_chunk);
    // An error also shows as end of file here, so the source's error() has to be asked to tell
    // them apart.
    if (count == 0)
        return traits_type::eof();
    setg(m_chunk, m_chunk, m_chunk + count);
    return traits_type::to_int_type(m_chunk[0]);
}

}  // namespace zellwerk
