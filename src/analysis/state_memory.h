#pragma once
// What a run remembers of its past boards: a 64-bit hash and the generation, never the board.
//
// Memory is bounded whatever the run's length: at most `capacity` generations are held, in a table
// of 2 * capacity slots of 16 bytes (32 MiB for the default of 2^20); while the table grows, thins
// or is rehashed, the generations it keeps are held aside as well, at most a quarter as much again.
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
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;

    explicit StateMemory(std::size_t capacity = kDefaultCapacity);

    // The remembered generations with this hash, ascending.
    std::vector<std::int64_t> generationsWith(std::uint64_t hash) const;
    // Remembers the generation when it is a multiple of the stride. Generations come in ascending order.
    void remember(std::uint64_t hash, std::int64_t generation);

    // Gives every remembered generation the hash hashOf(generation), asked in ascending order (a
    // list of the generations, 8 bytes each, is held meanwhile).
    void rehash(const std::function<std::uint64_t(std::int64_t)>& hashOf);

    std::int64_t stride() const { return m_stride; }  // 1 until the table first fills
    std::size_t size() const { return m_size; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::int64_t generation = -1;  // -1: empty
    };
    void insert(std::uint64_t hash, std::int64_t generation);
    void rebuild(std::size_t slots);

    std::size_t m_capacity;
    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    std::int64_t m_stride = 1;
};

}  // namespace zellwerk
