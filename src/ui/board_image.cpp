#include "board_image.h"

#include <bit>

namespace zellwerk {

namespace {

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
    return static_cast<std::uint32_t>((v << 1) ^ (v >> 31));
}

Cell unzigzag(std::uint64_t value)
{
    return static_cast<Cell>(static_cast<std::int32_t>(value >> 1) ^ -static_cast<std::int32_t>(value & 1));
}

// Row-major indices written as gaps: the first index + 1, then each index minus the one before.
class GapWriter {
public:
    explicit GapWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    void add(std::uint64_t index)
    {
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
    bool more() const { return m_at < m_bytes.size(); }
    std::uint64_t next()
    {
        const std::uint64_t index = m_next + readVarint(m_bytes, m_at);
        m_next = index + 1;
        return index;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t& m_at;
    std::uint64_t m_next = 0;
};

}  // namespace

BoardImage captureBoard(const Grids& grids)
{
    BoardImage image;
    image.side = grids.side();
    const std::uint64_t cells = std::uint64_t(image.side) * image.side;
    // The bitmap first; cells holding other values are rare and go to their own list.
    std::vector<std::uint64_t> words(static_cast<std::size_t>((cells + 63) / 64), 0);
    GapWriter others(image.others);
    std::uint64_t index = 0;
    for (int y = 0; y < image.side; ++y) {
        for (int x = 0; x < image.side; ++x, ++index) {
            const Cell value = grids.board(x, y);
            words[index / 64] |= std::uint64_t(value == 1) << (index % 64);
            if (value != 0 && value != 1) {
                others.add(index);
                appendVarint(image.others, zigzag(value));
            }
        }
    }
    image.others.shrink_to_fit();

    // The gaps between live cells take at least a byte each: try them only when that could win.
    const std::size_t bitmapBytes = static_cast<std::size_t>((cells + 7) / 8);
    std::size_t live = 0;
    for (std::uint64_t word : words)
        live += static_cast<std::size_t>(std::popcount(word));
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
    image.ones.assign(bitmapBytes, 0);
    for (std::size_t byte = 0; byte < bitmapBytes; ++byte)
        image.ones[byte] = static_cast<std::uint8_t>(words[byte / 8] >> (byte % 8 * 8));
    return image;
}

bool restoreBoard(const BoardImage& image, Grids& grids)
{
    if (image.side != grids.side())
        return false;
    const auto side = std::uint64_t(image.side);
    const auto set = [&](std::uint64_t index, Cell value) {
        grids.setBoard(static_cast<int>(index % side), static_cast<int>(index / side), value);
    };
    grids.clearBoard();
    if (image.onesAsBitmap) {
        for (std::size_t byte = 0; byte < image.ones.size(); ++byte) {
            if (image.ones[byte] == 0)
                continue;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if ((image.ones[byte] >> bit) & 1u)
                    set(byte * 8 + bit, 1);
            }
        }
    } else {
        std::size_t at = 0;
        for (GapReader ones(image.ones, at); ones.more();)
            set(ones.next(), 1);
    }
    std::size_t at = 0;
    for (GapReader others(image.others, at); others.more();) {
        const std::uint64_t index = others.next();
        set(index, unzigzag(readVarint(image.others, at)));
    }
    return true;
}

}  // namespace zellwerk
