/*
 * Shares trait records by content. intern hashes a record once, probes an open table for an equal
 * entry and stores a new one only on a miss. computed puts a direct-mapped cache of recent results
 * in front, keyed by the property list's values key, and runs compute_traits and intern only on a
 * cache miss.
 */
#include "layout/traits/trait_interner.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "layout/traits/compute_traits.h"

namespace lorp {

namespace {

// Feeds every field, absent ones included, into one 64-bit mix.
class Mixer {
public:
    // Each value is folded into the state in turn, so the same values in another order hash
    // differently.
    void add(std::uint64_t value) {
        state_ = (state_ ^ value) * 0x9E3779B97F4A7C15ULL;
        state_ ^= state_ >> 29;
    }
    void add(const SharedText& text) {
        add(text.has_value());
        if (text) {
            add(std::hash<std::string_view>{}(*text));
        }
    }
    template <typename T>
    void add(const std::optional<T>& value) {
        // The presence flag goes in first, so an absent field and a present zero hash apart.
        add(value.has_value());
        if (value) {
            add_value(*value);
        }
    }
    std::size_t result() const { return static_cast<std::size_t>(state_); }

private:
    void add_value(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    // Through uint32 so that a negative length widens without sign extension.
    void add_value(std::int32_t value) { add(static_cast<std::uint32_t>(value)); }
    void add_value(std::uint16_t value) { add(value); }
    void add_value(FontStyle value) { add(static_cast<std::uint64_t>(value)); }
    void add_value(LeaderPattern value) { add(static_cast<std::uint64_t>(value)); }
    void add_value(RuleStyle value) { add(static_cast<std::uint64_t>(value)); }
    void add_value(Color value) {
        add(std::uint64_t{value.red} << 24 | std::uint64_t{value.green} << 16 |
            std::uint64_t{value.blue} << 8 | value.alpha);
    }
    void add_value(const TextDecoration& value) {
        add(std::uint64_t{value.underline} | std::uint64_t{value.overline} << 1 |
            std::uint64_t{value.line_through} << 2);
    }
    template <typename T, std::size_t N>
    void add_value(const std::array<T, N>& values) {
        for (const T& value : values) {
            add_value(value);
        }
    }
    void add_value(BorderStyle value) { add(static_cast<std::uint64_t>(value)); }

    std::uint64_t state_ = 0x243F6A8885A308D3ULL;
};

}  // namespace

// Every field is fed in a fixed order, so equal records hash equal; find still compares whole
// records, so a hash collision cannot merge two records.
std::uint64_t TraitInterner::hash(const TraitRecord& r) {
    Mixer m;
    m.add(r.opacity);
    m.add(r.font_family);
    m.add(r.link_destination);
    m.add(r.leader_pattern);
    m.add(r.rule_style);
    m.add(r.font_size);
    m.add(r.rule_thickness);
    m.add(r.letter_spacing);
    m.add(r.word_spacing);
    m.add(r.border_widths);
    m.add(r.border_radii);
    m.add(r.font_weight);
    m.add(r.font_style);
    m.add(r.border_styles);
    m.add(r.color);
    m.add(r.background_color);
    m.add(r.border_colors);
    m.add(r.text_decoration);
    m.add(static_cast<std::uint64_t>(r.overflow));
    m.add(static_cast<std::uint64_t>(r.link_kind));
    return m.result();
}

SharedTraits TraitInterner::computed(const PropertyList& properties) {
    const PropertyValuesKey key = properties.values_key();
    Mixer m;
    // Only the key's identity is hashed, not the resolved values, so a lookup costs three mixes.
    m.add(reinterpret_cast<std::uintptr_t>(key.parent));
    m.add(reinterpret_cast<std::uintptr_t>(key.store));
    m.add(std::uint64_t{key.begin} << 32 | key.count);
    // A different key that lands in this slot replaces the one cached there.
    Recent& slot = recent_[m.result() % kRecent];
    // Slots start with a value-initialised key, so a null store forces a computation rather than
    // matching an empty slot.
    if (slot.key != key || slot.key.store == nullptr) {
        slot.key = key;
        slot.traits = intern(compute_traits(properties));
    }
    return slot.traits;
}

SharedTraits TraitInterner::intern(const TraitRecord& record) {
    const std::uint64_t h = hash(record);
    Entry& entry = find(record, h);
    // An empty handle in the entry means find stopped at a free slot, and the record is stored
    // there.
    return entry.traits.empty() ? insert(entry, h, SharedTraits(record)) : entry.traits;
}

SharedTraits TraitInterner::intern(const SharedTraits& traits) {
    const std::uint64_t h = hash(*traits);
    Entry& entry = find(*traits, h);
    if (!entry.traits.empty()) {
        return entry.traits;
    }
    // An empty handle cannot stand in the table, where it marks a free entry.
    return insert(entry, h, traits.empty() ? SharedTraits(TraitRecord{}) : traits);
}

TraitInterner::Entry& TraitInterner::find(const TraitRecord& record, std::uint64_t hash) {
    // The cheap hash test runs first, so a full record comparison happens only on a hash match.
    return entries_.find_or_free(
        hash, [&](const Entry& entry) { return entry.hash == hash && *entry.traits == record; });
}

SharedTraits TraitInterner::insert(Entry& free, std::uint64_t hash, SharedTraits traits) {
    free.hash = hash;
    free.traits = std::move(traits);
    // The table is told of the new entry only once it holds a non-empty handle, which is what
    // marks it as used.
    entries_.filled();
    return free.traits;
}

}  // namespace lorp
