#pragma once

#include <cstddef>
#include <cstdint>

#include "types/probe_table.h"

namespace lorp {

class PropertyList;

// A map from (list, small number) to a trivially copyable value, for answers
// remembered about property lists. Empty until the first insert; inserts are
// amortised constant and lookups never allocate.
template <class Value>
class ListKeyedMap {
public:
    bool empty() const { return table_.empty(); }

    const Value* find(const PropertyList* list, std::uint16_t key) const {
        if (table_.empty()) {
            return nullptr;
        }
        const Entry* entry = table_.find(hash(list, key), Matches{list, key});
        return entry != nullptr ? &entry->value : nullptr;
    }

    void insert_or_assign(const PropertyList* list, std::uint16_t key, Value value) {
        Entry& entry = table_.find_or_free(hash(list, key), Matches{list, key});
        if (entry.list == nullptr) {
            entry = Entry{list, value, key};
            table_.filled();
        } else {
            entry.value = value;
        }
    }

    void erase(const PropertyList* list, std::uint16_t key) {
        if (table_.empty()) {
            return;
        }
        if (const Entry* entry = table_.find(hash(list, key), Matches{list, key})) {
            table_.erase(*entry);
        }
    }

private:
    struct Entry {
        const PropertyList* list = nullptr;  // null marks a free entry
        Value value{};
        std::uint16_t key = 0;
    };

    struct Matches {
        const PropertyList* list;
        std::uint16_t key;
        bool operator()(const Entry& entry) const { return entry.list == list && entry.key == key; }
    };

    static std::uint64_t hash(const PropertyList* list, std::uint16_t key) {
        // Every bit of the list address and of the key reaches the low bits
        // the table keeps, so the ids of one list spread over the table.
        std::uint64_t h =
            reinterpret_cast<std::uintptr_t>(list) ^ (std::uint64_t{key} * 0x9E3779B97F4A7C15ull);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        return h;
    }

    struct Slots {
        static bool is_free(const Entry& entry) { return entry.list == nullptr; }
        static std::uint64_t hash_of(const Entry& entry) { return hash(entry.list, entry.key); }
        static constexpr std::size_t kFirstSize = 4;
    };

    ProbeTable<Entry, Slots> table_;
};

}  // namespace lorp
