// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storage of 64-bit words that starts on a 64-byte boundary, so whole vector loads of a row never
// straddle more cache lines than they must.
//
// Big blocks (a board's planes) are mapped from the system on their own and given back to it when
// freed, so that planes given back lower the resident memory at once: malloc itself raises its
// threshold for such mappings after a big block is freed, and would then keep later planes in its
// heap, where memory freed is not given back.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace zellwerk {

// `bytes` of storage on a 64-byte boundary, and giving it back; throw std::bad_alloc when out of memory.
void* allocateCacheLines(std::size_t bytes);
void freeCacheLines(void* block, std::size_t bytes) noexcept;

template <typename T>
struct CacheLineAllocator {
    using value_type = T;

    CacheLineAllocator() = default;
    template <typename U>
    CacheLineAllocator(const CacheLineAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(allocateCacheLines(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeCacheLines(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

using AlignedWords = std::vector<std::uint64_t, CacheLineAllocator<std::uint64_t>>;

}  // namespace zellwerk
