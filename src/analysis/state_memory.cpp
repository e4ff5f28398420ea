// SPDX-License-Identifier: GPL-3.0-or-later
#include "state_memory.h"

#include <algorithm>
#include <bit>

namespace zellwerk {

namespace {

// Keeps every index's slot count, and so its slot numbers, under 2^32.
constexpr std::size_t kMaxCapacity = std::size_t{1} << 31;
constexpr std::size_t kFirstRoom = 1024;

// The index's slots for an array with room for `room` hashes: never more than 0.8 of them in use,
// so a lookup always ends at an empty slot.
std::size_t slotsFor(std::size_t room) { return room + room / 4 + 1; }

// Spreads every bit of the hash over the high bits, which choose the slot, and the low bits that
// are kept as its tag.
std::uint64_t mixed(std::uint64_t hash) { return hash * 0x9E3779B97F4A7C15u; }

}  // namespace

StateMemory::StateMemory(std::size_t capacity)
    : m_capacity(std::clamp<std::size_t>(capacity, 2, kMaxCapacity)),
      m_tagMask(std::bit_width(m_capacity) >= 32 ? 0
                                                 : ~std::uint32_t{0} << std::bit_width(m_capacity))
{
    grow(std::min(m_capacity, kFirstRoom));
}

std::vector<std::int64_t> StateMemory::generationsWith(std::uint64_t hash) const
{
    // The slots of one hash are taken in ascending positions along its probe sequence and never
    // emptied but all at once, so they come ascending.
    std::vector<std::int64_t> result;
    const std::uint64_t mix = mixed(hash);
    const std::uint32_t tag = std::uint32_t(mix) & m_tagMask;
    for (std::size_t i = homeSlot(mix); m_index[i] != 0; i = nextSlot(i)) {
        if ((m_index[i] & m_tagMask) != tag)
            continue;
        const std::size_t position = (m_index[i] & ~m_tagMask) - 1;
        if (m_hashes[position] == hash)
            result.push_back(std::int64_t(position) * m_stride);
    }
    return result;
}

void StateMemory::remember(std::uint64_t hash, std::int64_t generation)
{
    if (generation % m_stride != 0)
        return;
    if (m_hashes.size() == m_capacity) {
        thin();
        if (generation % m_stride != 0)
            return;
    }
    if (m_hashes.size() == m_hashes.capacity())
        grow(std::min(2 * m_hashes.capacity(), m_capacity));
    m_hashes.push_back(hash);
    place(m_hashes.size() - 1);
}

void StateMemory::rehash(const std::function<std::uint64_t(std::int64_t)>& hashOf)
{
    for (std::size_t i = 0; i < m_hashes.size(); ++i)
        m_hashes[i] = hashOf(std::int64_t(i) * m_stride);
    makeIndex();
}

std::size_t StateMemory::homeSlot(std::uint64_t mixedHash) const
{
    return std::size_t(((mixedHash >> 32) * m_index.size()) >> 32);
}

// The index is given back before the array moves, and made again from it: at most the old and the
// new array are held at once, or the new array and its index. Should the array not fit, the index
// is made again as it was, and the memory stays whole.
void StateMemory::grow(std::size_t room)
{
    std::vector<std::uint32_t>().swap(m_index);
    try {
        m_hashes.reserve(room);
    } catch (...) {
        makeIndex();
        throw;
    }
    makeIndex();
}

// Keeps the generations that are multiples of the doubled stride, those at even positions.
void StateMemory::thin()
{
    m_stride *= 2;
    for (std::size_t i = 0; 2 * i < m_hashes.size(); ++i)
        m_hashes[i] = m_hashes[2 * i];
    m_hashes.resize((m_hashes.size() + 1) / 2);
    makeIndex();
}

void StateMemory::makeIndex()
{
    m_index.assign(slotsFor(m_hashes.capacity()), 0);
    for (std::size_t position = 0; position < m_hashes.size(); ++position)
        place(position);
}

// Linear probing from the hash's home slot to the first empty one.
void StateMemory::place(std::size_t position)
{
    const std::uint64_t mix = mixed(m_hashes[position]);
    std::size_t i = homeSlot(mix);
    while (m_index[i] != 0)
        i = nextSlot(i);
    m_index[i] = (std::uint32_t(mix) & m_tagMask) | std::uint32_t(position + 1);
}

}  // namespace zellwerk
