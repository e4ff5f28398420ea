// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a pattern file as every reader takes them: the input opened with the guarded
// opening (pattern_file_access.h), unpacked as it is read when it is gzip-compressed (it starts
// with the bytes 1F 8B), and its first bytes kept so that the format can be told from them before
// a reader starts. Only a chunk of the file and one of the unpacked bytes are held at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "pattern_file_access.h"

namespace zellwerk {

class PatternSource {
public:
    static constexpr std::size_t kStartBytes = 4096;  // the bytes start() shows, at most

    PatternSource();
    ~PatternSource();
    PatternSource(const PatternSource&) = delete;
    PatternSource& operator=(const PatternSource&) = delete;

    // `input` is a name in the system code page, "-" standard input. Reads the first two bytes, to
    // tell a gzip file.
    LifeReadError open(const std::string& input);
    bool compressed() const { return m_compressed; }
    // The (unpacked) content's first bytes read so far, at most kStartBytes. readMore() reads what
    // the input has ready (waiting only when it has nothing yet) and adds it; false when it added
    // nothing: the content ended (startIsWhole()), start() is full, or a read failed (error()).
    // So a pipe kept open is never waited on for bytes a reader does not need.
    std::string_view start() const { return m_start; }
    bool readMore();
    bool startIsWhole() const { return m_startWhole; }
    // The content from its beginning, start() included: up to `size` bytes into `buffer`; 0 at the
    // end or after an error, which error() then tells.
    std::size_t read(char* buffer, std::size_t size);
    LifeReadError error() const { return m_error; }

private:
    struct Inflater;

    std::size_t readDescriptor(char* buffer, std::size_t size);
    std::size_t readRaw(char* buffer, std::size_t size);
    std::size_t readUnpacked(char* buffer, std::size_t size);
    std::size_t readContent(char* buffer, std::size_t size);

    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_compressed = false;
    bool m_rawEnd = false;
    LifeReadError m_error = LifeReadError::None;
    std::int64_t m_unpacked = 0;  // a gzip file unpacks to at most kMaxPatternFileBytes
    std::unique_ptr<Inflater> m_inflater;
    std::vector<char> m_raw;  // compressed bytes read but not yet unpacked
    std::size_t m_rawPos = 0;
    std::size_t m_rawEndPos = 0;
    std::string m_start;
    bool m_startWhole = false;
    std::size_t m_startPos = 0;  // the bytes of m_start read() has handed out
};

// A stream buffer over a source, for the readers that take a std::istream.
class SourceBuffer : public std::streambuf {
public:
    explicit SourceBuffer(PatternSource& source) : m_source(source) {}

protected:
    int_type underflow() override;

private:
    PatternSource& m_source;
    char m_chunk[65536];
};

}  // namespace zellwerk
