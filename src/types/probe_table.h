#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lorp {

// The open-addressing table behind lorp's hash maps and interning sets:
// linear probing over a power-of-two array at most half full, so every probe
// run ends at a free entry and a lookup allocates nothing. The entries are
// the caller's; `Slots` says which entry is free and what hash a held entry
// has (kept in it or computed again), which growing and erasing need:
//
//   static bool is_free(const Entry&);
//   static std::uint64_t hash_of(const Entry&);
//   static constexpr std::size_t kFirstSize;  // a power of two
//
// The low bits of a hash choose where its probe run starts, so hashes must
// be mixed well enough there.
template <class Entry, class Slots>
class ProbeTable {
public:
    bool empty() const { return used_ == 0; }
    std::size_t size() const { return used_; }

    // The held entry along the probe run of `hash` that `match` accepts, or
    // null.
    template <class Match>
    const Entry* find(std::uint64_t hash, Match&& match) const {
        if (entries_.empty()) {
            return nullptr;
        }
        for (std::size_t at = start(hash);; at = next(at)) {
            const Entry& entry = entries_[at];
            if (Slots::is_free(entry)) {
                return nullptr;
            }
            if (match(entry)) {
                return &entry;
            }
        }
    }

    // The held entry `match` accepts or, when there is none, the free entry
    // where one of this hash belongs, with room made for it first. The caller
    // fills a free entry and then calls filled(). The reference lasts until
    // the next call that may grow the table.
    template <class Match>
    Entry& find_or_free(std::uint64_t hash, Match&& match) {
        if ((used_ + 1) * 2 > entries_.size()) {
            grow();
        }
        for (std::size_t at = start(hash);; at = next(at)) {
            Entry& entry = entries_[at];
            if (Slots::is_free(entry) || match(entry)) {
                return entry;
            }
        }
    }
    void filled() { ++used_; }

    // Frees a held entry and pulls later members of its probe run back into
    // the hole, so that no tombstones are needed.
    void erase(const Entry& held) {
        std::size_t hole = static_cast<std::size_t>(&held - entries_.data());
        for (std::size_t at = next(hole);; at = next(at)) {
            Entry& entry = entries_[at];
            if (Slots::is_free(entry)) {
                break;
            }
            const std::size_t home = start(Slots::hash_of(entry));
            if (((at - home) & mask()) >= ((at - hole) & mask())) {
                entries_[hole] = std::move(entry);
                hole = at;
            }
        }
        entries_[hole] = Entry{};
        --used_;
    }

private:
    std::size_t mask() const { return entries_.size() - 1; }
    std::size_t start(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & mask(); }
    std::size_t next(std::size_t at) const { return (at + 1) & mask(); }

    void grow() {
        std::vector<Entry> old(entries_.empty() ? Slots::kFirstSize : entries_.size() * 2);
        old.swap(entries_);
        for (Entry& entry : old) {
            if (Slots::is_free(entry)) {
                continue;
            }
            std::size_t at = start(Slots::hash_of(entry));
            while (!Slots::is_free(entries_[at])) {
                at = next(at);
            }
            entries_[at] = std::move(entry);
        }
    }

    std::vector<Entry> entries_;  // size zero or a power of two
    std::size_t used_ = 0;
};

}  // namespace lorp
