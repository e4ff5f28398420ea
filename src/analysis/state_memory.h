// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run remembers of its past boards: a 64-bit hash and the generation, never the board.
//
// Memory is bounded whatever the run's length: at most `capacity` generations are held. Their
// hashes lie in one array in generation order (the generation is the position times the stride),
// 8 bytes each, and an index of 32-bit slots, 1.25 for each hash the array has room for, finds
// them by hash (open addressing; each slot holds a position and a few bits of the hash, and the
// full hash is compared in the array). The default capacity of 2^19 costs at most 6.5 MiB: 4 MiB
// of hashes and 2.5 MiB of index. Nothing is set aside meanwhile: while the array grows, its index
// is given back first and made again from the array afterwards (at most the old array and the
// new, 6 MiB); thinning and rehashing work in place.
// When it is full, every other remembered generation is dropped and from then on only every 2nd
// (then 4th, ...) generation is remembered: a cycle is still found, later by at most about a
// stride. Generation 0 is never dropped, so the capacity is at least 2.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zellwerk {

class StateMemory {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 19;

    // Capacities above 2^31 are taken as 2^31.
    explicit StateMemory(std::size_t capacity = kDefaultCapacity);

    // The remembered generations with this hash, ascending.
    std::vector<std::int64_t> generationsWith(std::uint64_t hash) const;
    // Remembers the generation when it is a multiple of the stride. Generations come one after
    // another from 0.
    void remember(std::uint64_t hash, std::int64_t generation);

    // Gives every remembered generation the hash hashOf(generation), asked in ascending order.
    void rehash(const std::function<std::uint64_t(std::int64_t)>& hashOf);

    std::int64_t stride() const { return m_stride; }  // 1 until the table first fills
    std::size_t size() const { return m_hashes.size(); }

private:
    std::size_t homeSlot(std::uint64_t mixedHash) const;
    std::size_t nextSlot(std::size_t slot) const
    {
        return slot + 1 == m_index.size() ? 0 : slot + 1;
    }
    void grow(std::size_t room);
    void thin();
    void makeIndex();
    void place(std::size_t position);

    std::size_t m_capacity;
    std::uint32_t m_tagMask;  // the bits of an index slot above the position: part of the hash
    std::vector<std::uint64_t> m_hashes;  // of generations 0, stride, 2 * stride, ...
    std::vector<std::uint32_t> m_index;   // 0: empty; else the tag and the position + 1
    std::int64_t m_stride = 1;
};

}  // namespace zellwerk
