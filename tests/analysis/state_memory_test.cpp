// SPDX-License-Identifier: GPL-3.0-or-later
// StateMemory against a plain list of what it must remember, through growing, thinning and
// rehashing, with hashes that share slots, tags or all their bits.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "state_memory.h"

namespace zellwerk {
namespace {

// Every remembered generation with its hash, thinned as the memory must thin.
class PlainMemory {
public:
    explicit PlainMemory(std::size_t capacity) : m_capacity(capacity) {}

    // Generations are expected in ascending order from 0. With capacity 5, 0 to 4 fill the list; 5
    // doubles the stride to 2, which leaves 0, 2, 4, and is itself dropped as odd. Then 6 and 8
    // fill the list again, and 10 thins it to 0, 4, 8.
    void remember(std::uint64_t hash, std::int64_t generation)
    {
        if (generation % m_stride != 0)
            return;
        if (m_kept.size() == m_capacity) {
            // The stride doubles before the erase, because the erase and the second check both
            // test against the new stride. Generation 0 is a multiple of any stride, so it
            // survives every thinning.
            m_stride *= 2;
            std::erase_if(m_kept, [this](const auto& kept) { return kept.second % m_stride != 0; });
            if (generation % m_stride != 0)
                return;
        }
        m_kept.emplace_back(hash, generation);
    }
    void rehash(const std::function<std::uint64_t(std::int64_t)>& hashOf)
    {
        // Only the hash is overwritten, through the reference; generations, their order and the
        // stride stay as they were. hashOf is called once per kept entry, oldest first, which the
        // rehash test relies on.
        for (auto& [hash, generation] : m_kept)
            hash = hashOf(generation);
    }
    // The result follows the order of remembering, so it is ascending here, and it is empty for an
    // unknown hash.
    std::vector<std::int64_t> generationsWith(std::uint64_t hash) const
    {
        std::vector<std::int64_t> result;
        for (const auto& [keptHash, generation] : m_kept)
            if (keptHash == hash)
                result.push_back(generation);
        return result;
    }
    // The set folds repeated hashes, so expectSame looks up each distinct hash once.
    std::set<std::uint64_t> hashes() const
    {
        std::set<std::uint64_t> result;
        for (const auto& kept : m_kept)
            result.insert(kept.first);
        return result;
    }
    std::int64_t stride() const { return m_stride; }
    std::size_t size() const { return m_kept.size(); }

private:
    std::size_t m_capacity;
    std::int64_t m_stride = 1;
    std::vector<std::pair<std::uint64_t, std::int64_t>> m_kept;
};

std::uint64_t
spread(std::uint64_t x)  // splitmix64's finaliser: distinct hashes with every bit in play
{
    // Each xor-shift and each multiplication by an odd constant can be undone modulo 2^64, so
    // different inputs never collide. Input 0 gives 0.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// Every hash the plain list holds, and a few it does not, give the same generations.
void expectSame(const StateMemory& memory, const PlainMemory& plain,
                const std::vector<std::uint64_t>& absent)
{
    // A failed ASSERT leaves only this helper; the calling test carries on with its next step.
    ASSERT_EQ(memory.size(), plain.size());
    ASSERT_EQ(memory.stride(), plain.stride());
    for (std::uint64_t hash : plain.hashes())
        ASSERT_EQ(memory.generationsWith(hash), plain.generationsWith(hash)) << "hash " << hash;
    for (std::uint64_t hash : absent)
        ASSERT_EQ(memory.generationsWith(hash), plain.generationsWith(hash)) << "hash " << hash;
}

struct HashedRun {
    const char* name;
    std::size_t capacity;
    std::int64_t generations;
    // Must give the same answer for the same generation, since the test calls it separately for
    // each memory and again after the loop.
    std::function<std::uint64_t(std::int64_t)> hashOf;
};

const std::uint64_t kTop = std::uint64_t{1} << 63;

// clang-format off
const HashedRun kRuns[] = {
    {"the least capacity, thinned again and again", 2, 300, [](std::int64_t g) { return std::uint64_t(g % 3); }},
    {"odd capacity: thinning keeps the odd one out at position 0", 5, 400, [](std::int64_t g) { return spread(g % 7); }},
    {"distinct hashes, grown past the first room and thinned", 5000, 12000, [](std::int64_t g) { return spread(g); }},
    {"hashes apart in their top bit or lowest bit alone", 3001, 7000,
     [](std::int64_t g) { return (g % 3 == 1 ? kTop : 0) | std::uint64_t(g % 5 == 2) | 0x5555000000000000u; }},
    {"0 and all ones", 700, 2100, [](std::int64_t g) { return g % 2 == 0 ? 0 : ~std::uint64_t{0}; }},
    {"no tag bits, every slot's hash compared", std::numeric_limits<std::size_t>::max(), 5000,
     [](std::int64_t g) { return spread(g % 613); }},
    {"one tag bit", std::size_t{1} << 30, 5000, [](std::int64_t g) { return std::uint64_t(g % 41); }},
};
// clang-format on

TEST(StateMemory, AgreesWithThePlainListThroughGrowingAndThinning)
{
    for (const HashedRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        StateMemory memory(run.capacity);
        // The plain list needs room for at least 2: with 0 its size would pass the capacity on the
        // first entry and never equal it again.
        PlainMemory plain(std::max<std::size_t>(run.capacity, 2));
        // Some runs do produce one of these, such as 1 from g % 3. That does no harm, as the
        // expected answer comes from the plain list. The last value differs from a hash of the
        // top-bit run in bit 1 alone.
        const std::vector<std::uint64_t> absent = {1, kTop | 1, spread(~std::uint64_t{0}),
                                                   0x5555000000000003u};
        for (std::int64_t g = 0; g < run.generations; ++g) {
            memory.remember(run.hashOf(g), g);
            plain.remember(run.hashOf(g), g);
            // A full comparison scans the whole list for each distinct hash, so it runs at every
            // early step and then only at each 997th.
            if (g < 64 || g % 997 == 0)
                expectSame(memory, plain, absent);
        }
        expectSame(memory, plain, absent);
        // Has to stop the test on an empty result, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(memory.generationsWith(run.hashOf(0)).empty());
        EXPECT_EQ(memory.generationsWith(run.hashOf(0)).front(), 0)
            << "generation 0 is never dropped";
    }
}

TEST(StateMemory, OneHashThroughoutFillsTheIndexAroundItsEnd)
{
    // Every generation under one hash: a single run of taken slots from the hash's home slot, which
    // wraps round the index's end for many of these hashes. Lookups of the others end at the one
    // empty slot that is left whatever the home.
    constexpr std::size_t kCapacity = 8;
    for (std::uint64_t k = 0; k < 64; ++k) {
        SCOPED_TRACE(k);
        const std::uint64_t hash = spread(k);
        StateMemory memory(kCapacity);
        for (std::int64_t g = 0; g < std::int64_t(kCapacity); ++g)
            memory.remember(hash, g);
        // Eight generations fill the capacity exactly, so nothing has been thinned yet.
        EXPECT_EQ(memory.generationsWith(hash),
                  (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
        // Inputs 64 to 79 lie outside the range of k, and spread is one-to-one, so none of these
        // can equal the remembered hash.
        for (std::uint64_t other = 0; other < 16; ++other)
            EXPECT_TRUE(memory.generationsWith(spread(other + 64)).empty());
        memory.remember(hash, 8);  // thins to 0, 2, 4, 6, and 8 joins them
        EXPECT_EQ(memory.generationsWith(hash), (std::vector<std::int64_t>{0, 2, 4, 6, 8}));
    }
}

TEST(StateMemory, RehashAsksEachRememberedGenerationInOrderAndFindsByTheNewHashes)
{
    struct Case {
        const char* name;
        std::size_t capacity;
        // Both are exclusive ends. With capacity 6, the 50 generations before the rehash leave 0,
        // 16, 32, 48 at stride 16; going on to 100 thins once more, to 0, 32, 64, 96. The first
        // case ends exactly full at 3000 and never thins.
        std::int64_t before, after;  // generations remembered before and after the rehash
    };
    // clang-format off
    const Case cases[] = {
        {"not yet full", 3000, 2000, 3000},
        {"thinned", 6, 50, 100},
        {"grown and thinned", 1500, 4000, 9000},
    };
    // clang-format on
    const auto oldHash = [](std::int64_t g) { return std::uint64_t(g % 11); };
    // Cycles through 17 values where oldHash has 11, so generations that shared a hash before are
    // grouped differently afterwards.
    const auto newHash = [](std::int64_t g) { return spread(std::uint64_t(g % 17) + 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateMemory memory(c.capacity);
        PlainMemory plain(c.capacity);
        for (std::int64_t g = 0; g < c.before; ++g) {
            memory.remember(oldHash(g), g);
            plain.remember(oldHash(g), g);
        }
        std::vector<std::int64_t> asked;
        memory.rehash([&](std::int64_t g) {
            asked.push_back(g);
            return newHash(g);
        });
        std::vector<std::int64_t> want;
        plain.rehash([&](std::int64_t g) {
            want.push_back(g);
            return newHash(g);
        });
        // Comparing the whole sequences also catches a generation asked twice, skipped or already
        // thinned away.
        EXPECT_EQ(asked, want);
        // The plain list has overwritten its old hashes, so an entry still found under one of them
        // in the memory shows up as a difference.
        expectSame(memory, plain, {oldHash(1), oldHash(2)});
        // Carries on from the next generation under the new hashes, to check that adding and
        // thinning still work on a rehashed memory.
        for (std::int64_t g = c.before; g < c.after; ++g) {
            memory.remember(newHash(g), g);
            plain.remember(newHash(g), g);
        }
        expectSame(memory, plain, {oldHash(1), oldHash(2)});
    }
}

}  // namespace
}  // namespace zellwerk
