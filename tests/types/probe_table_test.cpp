/*
 * Runs an open-addressing ProbeTable alongside a std::map through thousands of random inserts,
 * overwrites and erases. It checks that the sizes agree after every step, and at the end that each
 * key's presence and value agree. A hash with few distinct values forces long, shared probe runs.
 */
#include "types/probe_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace lorp {
namespace {

struct Entry {
    std::uint64_t key = 0;  // zero marks a free entry
    int value = 0;
};

// Few distinct hashes, so probe runs grow long, wrap around the end of the
// array and cross each other.
struct CollidingSlots {
    static bool is_free(const Entry& entry) { return entry.key == 0; }
    static std::uint64_t hash_of(const Entry& entry) { return hash(entry.key); }
    // Only five hashes occur, 3, 10, 17, 24 and 31, one for each key modulo 5.
    static std::uint64_t hash(std::uint64_t key) { return (key % 5) * 7 + 3; }
    static constexpr std::size_t kFirstSize = 4;
};

TEST(ProbeTable, AgreesWithAMapThroughInsertsErasesAndGrowth) {
    ProbeTable<Entry, CollidingSlots> table;
    std::map<std::uint64_t, int> model;
    const auto matches = [](std::uint64_t key) {
        return [key](const Entry& entry) { return entry.key == key; };
    };
    std::uint64_t state = 12345;
    for (int step = 0; step < 4000; ++step) {
        // A fixed-seed linear congruential step makes the sequence repeatable. Keys fall in 1 to
        // 97, so they are never 0, the free marker.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint64_t key = (state >> 33) % 97 + 1;
        const std::uint64_t hash = CollidingSlots::hash(key);
        if ((state >> 20) % 3 == 0) {
            if (const Entry* held = table.find(hash, matches(key))) {
                table.erase(*held);
            }
            model.erase(key);
        } else {
            // find_or_free returns the matching entry or a free one. A free one is claimed by
            // setting its key and calling filled(), so that the size counts it.
            Entry& entry = table.find_or_free(hash, matches(key));
            if (entry.key == 0) {
                entry.key = key;
                table.filled();
            }
            entry.value = step;
            model[key] = step;
        }
        ASSERT_EQ(table.size(), model.size()) << step;
    }
    for (std::uint64_t key = 1; key <= 97; ++key) {
        const Entry* held = table.find(CollidingSlots::hash(key), matches(key));
        const auto expected = model.find(key);
        ASSERT_EQ(held != nullptr, expected != model.end()) << key;
        if (held != nullptr) {
            EXPECT_EQ(held->value, expected->second) << key;
        }
    }
    EXPECT_FALSE(table.empty());
    EXPECT_EQ((ProbeTable<Entry, CollidingSlots>{}.find(3, matches(1))), nullptr);
}

}  // namespace
}  // namespace lorp
