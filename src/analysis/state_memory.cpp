#include "state_memory.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace zellwerk {

StateMemory::StateMemory(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 2))
{
    m_slots.resize(std::min<std::size_t>(1024, std::bit_ceil(2 * m_capacity)));
}

std::vector<std::int64_t> StateMemory::generationsWith(std::uint64_t hash) const
{
    std::vector<std::int64_t> result;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask; m_slots[i].generation >= 0; i = (i + 1) & mask)
        if (m_slots[i].hash == hash)
            result.push_back(m_slots[i].generation);
    std::sort(result.begin(), result.end());
    return result;
}

void StateMemory::remember(std::uint64_t hash, std::int64_t generation)
{
    if (generation % m_stride != 0)
        return;
    if (m_size == m_capacity) {
        // Keep the generations that are multiples of the doubled stride: about half of them.
        m_stride *= 2;
        rebuild(m_slots.size());
        if (generation % m_stride != 0)
            return;
    }
    if (2 * (m_size + 1) > m_slots.size())
        rebuild(2 * m_slots.size());
    insert(hash, generation);
}

void StateMemory::rehash(const std::function<std::uint64_t(std::int64_t)>& hashOf)
{
    std::vector<std::int64_t> generations;
    generations.reserve(m_size);
    for (Slot& slot : m_slots)
        if (slot.generation >= 0) {
            generations.push_back(slot.generation);
            slot = Slot{};
        }
    std::sort(generations.begin(), generations.end());
    m_size = 0;
    for (std::int64_t generation : generations)
        insert(hashOf(generation), generation);
}

void StateMemory::insert(std::uint64_t hash, std::int64_t generation)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].generation >= 0)
        i = (i + 1) & mask;
    m_slots[i] = {hash, generation};
    ++m_size;
}

// The generations kept are set aside, packed, and the old table is given back before the new one
// is made: at most the new table and half of it held at once, not both tables.
void StateMemory::rebuild(std::size_t slots)
{
    auto kept = [this](const Slot& slot) { return slot.generation >= 0 && slot.generation % m_stride == 0; };
    std::vector<Slot> entries;
    entries.reserve(std::size_t(std::count_if(m_slots.begin(), m_slots.end(), kept)));
    std::copy_if(m_slots.begin(), m_slots.end(), std::back_inserter(entries), kept);
    std::vector<Slot>().swap(m_slots);
    m_slots.resize(slots);
    m_size = 0;
    for (const Slot& slot : entries)
        insert(slot.hash, slot.generation);
}

}  // namespace zellwerk
