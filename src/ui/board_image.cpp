// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_image.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

namespace {

// Seven bits to a byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02. Zero still takes one byte.
void appendVarint(std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// Reads a value appendVarint wrote at `at` and moves `at` past it.
std::uint64_t readVarint(const std::vector<std::uint8_t>& bytes, std::size_t& at)
{
    std::uint64_t value = 0;
    // The end of the bytes also ends the value, which then holds the bits read so far.
    for (unsigned shift = 0; at < bytes.size(); shift += 7) {
        const std::uint8_t byte = bytes[at++];
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    return value;
}

// Zigzag form: small negative values stay short too.
std::uint64_t zigzag(Cell value)
{
    const std::int32_t v = value;
    // v >> 31 is all ones for a negative value and 0 otherwise, so -1, 2 and -2 become 1, 4 and 3.
    // The cast to 32 unsigned bits keeps the sign from spreading into the upper half of the
    // result.
    return static_cast<std::uint32_t>((v << 1) ^ (v >> 31));
}

Cell unzigzag(std::uint64_t value)
{
    // The lowest bit tells the sign: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<Cell>(static_cast<std::int32_t>(value >> 1) ^
                             -static_cast<std::int32_t>(value & 1));
}

// Row-major indices written as gaps: the first index + 1, then each index minus the one before.
class GapWriter {
public:
    explicit GapWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    void add(std::uint64_t index)
    {
        // Indices 5, 6 and 9 are written as 5, 0 and 2, the number of cells skipped each time.
        // They must strictly increase, or the unsigned difference wraps round.
        appendVarint(m_bytes, index - m_next);
        m_next = index + 1;
    }

private:
    std::vector<std::uint8_t>& m_bytes;
    std::uint64_t m_next = 0;
};

class GapReader {
public:
    GapReader(const std::vector<std::uint8_t>& bytes, std::size_t& at) : m_bytes(bytes), m_at(at) {}
    // No count is stored: the list ends where its bytes end.
    bool more() const { return m_at < m_bytes.size(); }
    std::uint64_t next()
    {
        const std::uint64_t index = m_next + readVarint(m_bytes, m_at);
        m_next = index + 1;
        return index;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    // Shared with the caller, who may read a value between two gaps and so move the reader past
    // it.
    std::size_t& m_at;
    std::uint64_t m_next = 0;
};

// `count` (1 to 64) bits from bit `pos` of a little-endian bit string.
std::uint64_t bitsAt(const std::vector<std::uint8_t>& bytes, std::uint64_t pos, int count)
{
    const auto first = static_cast<std::size_t>(pos / 8);
    const unsigned shift = unsigned(pos % 8);
    // Up to 64 bits that start inside a byte can touch nine bytes. Bits past the end of the string
    // read as 0.
    const std::size_t end = std::min(bytes.size(), first + 9);
    std::uint64_t value = 0;
    for (std::size_t i = first; i < end && i < first + 8; ++i)
        value |= std::uint64_t(bytes[i]) << (8 * (i - first));
    value >>= shift;
    // With shift 3 the first eight bytes give 61 bits and the ninth the upper 3. The test for 0
    // also avoids a shift by 64.
    if (shift != 0 && first + 8 < end)
        value |= std::uint64_t(bytes[first + 8]) << (64 - shift);
    return count == 64 ? value : value & ((std::uint64_t{1} << count) - 1);
}

// Appends `count` (1 to 64) bits at bit `pos` of a bit string of words that are 0 from there on.
void putBits(std::vector<std::uint64_t>& words, std::uint64_t pos, std::uint64_t bits, int count)
{
    const auto word = static_cast<std::size_t>(pos / 64);
    const unsigned shift = unsigned(pos % 64);
    words[word] |= bits << shift;
    // At pos 100 with 64 bits, 28 go into word 1 and the other 36 into word 2. Without the length
    // test the last piece of the board could touch a word past the end.
    if (shift != 0 && shift + unsigned(count) > 64)
        words[word + 1] |= bits >> (64 - shift);
}

// The cells of a row that hold 1, gathered a word at a time and handed to the grids whole.
class RowWriter {
public:
    explicit RowWriter(Grids& grids) : m_grids(grids), m_row(std::size_t(grids.words()), 0) {}
    // The last row has no later set() to push it out.
    ~RowWriter() { flush(); }
    void set(int x, int y)
    {
        // Cells must come grouped by row, because each flush hands over only what was gathered
        // since the one before.
        if (y != m_y) {
            flush();
            m_y = y;
        }
        m_row[std::size_t(x / 64)] |= std::uint64_t{1} << (x % 64);
    }

private:
    void flush()
    {
        if (m_y < 0)
            return;
        m_grids.setLiveRow(m_y, m_row.data());
        std::fill(m_row.begin(), m_row.end(), 0);
        m_y = -1;
    }

    Grids& m_grids;
    std::vector<std::uint64_t> m_row;
    int m_y = -1;
};

}  // namespace

// The live cells are stored as a gap list or as a bitmap, whichever is shorter; on a tie it is the
// bitmap.
BoardImage captureBoard(const Grids& grids)
{
    BoardImage image;
    image.side = grids.side();
    const std::uint64_t cells = std::uint64_t(image.side) * image.side;
    // The bitmap first, a row's words at a time; cells holding other values are rare and go to
    // their own list.
    std::vector<std::uint64_t> words(static_cast<std::size_t>((cells + 63) / 64), 0);
    GapWriter others(image.others);
    for (int y = 0; y < image.side; ++y) {
        const std::uint64_t rowIndex = std::uint64_t(y) * std::uint64_t(image.side);
        const std::uint64_t* ones = grids.liveRow(y);
        for (int j = 0; j < grids.words(); ++j)
            if (ones[j] != 0)
                putBits(words, rowIndex + std::uint64_t(j) * 64, ones[j],
                        std::min(64, image.side - j * 64));
        const std::uint64_t* otherBits = grids.otherRow(y);
        // A null otherRow counts as a row without other values.
        for (int j = 0; otherBits && j < grids.words(); ++j)
            for (std::uint64_t bits = otherBits[j]; bits != 0; bits &= bits - 1) {
                const int x = j * 64 + std::countr_zero(bits);
                others.add(rowIndex + std::uint64_t(x));
                // Each value follows its gap in the same bytes, and restoreBoard reads them back
                // in that alternation.
                appendVarint(image.others, zigzag(grids.valueRow(y)[x]));
            }
    }
    image.others.shrink_to_fit();

    // The gaps between live cells take at least a byte each: try them only when that could win.
    const std::size_t bitmapBytes = static_cast<std::size_t>((cells + 7) / 8);
    std::size_t live = 0;
    for (std::uint64_t word : words)
        live += static_cast<std::size_t>(std::popcount(word));
    // For a side of 100 the bitmap takes 1250 bytes, so 1250 live cells or more go straight to it.
    if (live < bitmapBytes) {
        GapWriter ones(image.ones);
        for (std::size_t w = 0; w < words.size() && image.ones.size() < bitmapBytes; ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                ones.add(std::uint64_t(w) * 64 + static_cast<unsigned>(std::countr_zero(bits)));
        }
        if (image.ones.size() < bitmapBytes) {
            image.ones.shrink_to_fit();
            return image;
        }
    }
    image.onesAsBitmap = true;
    // This also discards a gap list that was given up halfway.
    image.ones.assign(bitmapBytes, 0);
    // Shifting makes the byte order the same on every machine: byte 10 is word 1 shifted right by
    // 16.
    for (std::size_t byte = 0; byte < bitmapBytes; ++byte)
        image.ones[byte] = static_cast<std::uint8_t>(words[byte / 8] >> (byte % 8 * 8));
    return image;
}

bool restoreBoard(const BoardImage& image, Grids& grids)
{
    // A board of another size is refused before anything in the grids changes.
    if (image.side != grids.side())
        return false;
    const auto side = std::uint64_t(image.side);
    const auto set = [&](std::uint64_t index, Cell value) {
        grids.setBoard(static_cast<int>(index % side), static_cast<int>(index / side), value);
    };
    // Only rows with live cells and the listed other values are written below, so the rest must be
    // 0 already.
    grids.clearBoard();
    if (image.onesAsBitmap) {
        std::vector<std::uint64_t> row(std::size_t(grids.words()));
        for (int y = 0; y < image.side; ++y) {
            bool any = false;
            for (int j = 0; j < grids.words(); ++j) {
                // For a side of 100 the counts are 64 and 36; a full second word would take in
                // bits of the next row.
                const int count = std::min(64, image.side - j * 64);
                row[std::size_t(j)] =
                    bitsAt(image.ones, std::uint64_t(y) * side + std::uint64_t(j) * 64, count);
                any = any || row[std::size_t(j)] != 0;
            }
            if (any)
                grids.setLiveRow(y, row.data());
        }
    } else {
        // Destroyed at the end of this block, so its last row reaches the grids before the other
        // values are set.
        RowWriter rows(grids);
        std::size_t at = 0;
        for (GapReader ones(image.ones, at); ones.more();) {
            const std::uint64_t index = ones.next();
            rows.set(static_cast<int>(index % side), static_cast<int>(index / side));
        }
    }
    std::size_t at = 0;
    for (GapReader others(image.others, at); others.more();) {
        const std::uint64_t index = others.next();
        set(index, unzigzag(readVarint(image.others, at)));
    }
    return true;
}

}  // namespace zellwerk
