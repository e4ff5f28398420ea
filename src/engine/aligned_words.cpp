// SPDX-License-Identifier: GPL-3.0-or-later
#include "aligned_words.h"

#include <sys/mman.h>

namespace zellwerk {

namespace {

constexpr std::align_val_t kAlignment{64};

// Blocks from this size on are mapped on their own. Under AddressSanitizer every block comes from
// operator new, so that reads past a plane's end are caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapBigBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapBigBlocks = false;
#else
constexpr bool kMapBigBlocks = true;
#endif
#else
constexpr bool kMapBigBlocks = true;
#endif
constexpr std::size_t kMappedBytes = 1024 * 1024;

bool mapped(std::size_t bytes) { return kMapBigBlocks && bytes >= kMappedBytes; }

}  // namespace

void* allocateCacheLines(std::size_t bytes)
{
    if (!mapped(bytes))
        return ::operator new(bytes, kAlignment);
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void freeCacheLines(void* block, std::size_t bytes) noexcept
{
    if (mapped(bytes))
        ::munmap(block, bytes);
    else
        ::operator delete(block, kAlignment);
}

}  // namespace zellwerk
