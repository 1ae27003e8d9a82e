/*
 * Implements the slot runs behind a tree's property lists, and sharing between equal runs. Each
 * list keeps its sorted slots as one run inside a block: set() opens the list and copies its run
 * to the end of the newest block if it is not already open, then replaces or inserts in place;
 * seal(), called when another list is made or opened, hashes the finished run and either points
 * the list at an equal earlier run or interns the run's strings and records it in runs_. Setting a
 * value erases only that list's remembered answers, and discard_last undoes the newest list
 * together with its answers.
 */
#include "properties/property_store.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace lorp {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // Folds v into h in an order-dependent way, so two runs holding the same slots in a different
    // order get different hashes.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t text_hash(const std::string& text) {
    return std::hash<std::string_view>{}(text);
}

// Hash and equality for sharing runs. Strings and lists of tokens compare by
// content; other boxed payloads only when they are the same box, so runs
// holding distinct gradients or expressions are simply never shared and can
// never pile up in one hash bucket. Sharing is only ever decided between
// values that are equal.
std::uint64_t item_hash(const PropertyValue& value) {
    const std::uint64_t kind = static_cast<std::uint64_t>(value.kind());
    if (const std::string* text = value.string()) {
        return mix(kind, text_hash(*text));
    }
    return mix(kind, value.payload_bits());
}

bool same_item(const PropertyValue& a, const PropertyValue& b) {
    if (a.shares_payload_with(b)) {
        return true;
    }
    // Values that share no payload can still match only when their kinds agree and both are
    // strings with equal text; any other pair counts as different.
    if (a.kind() != b.kind()) {
        return false;
    }
    const std::string* text = a.string();
    return text != nullptr && *text == *b.string();
}

std::uint64_t value_hash(const PropertyValue& value) {
    if (const std::vector<PropertyValue>* items = value.list()) {
        std::uint64_t h = mix(static_cast<std::uint64_t>(ValueKind::List), items->size());
        for (const PropertyValue& item : *items) {
            h = mix(h, item_hash(item));
        }
        return h;
    }
    return item_hash(value);
}

bool same_value(const PropertyValue& a, const PropertyValue& b) {
    const std::vector<PropertyValue>* left = a.list();
    const std::vector<PropertyValue>* right = b.list();
    // Two different lists match item by item, in order and with the same length; every other pair
    // falls back to same_item.
    if (left == nullptr || right == nullptr || left == right) {
        return same_item(a, b);
    }
    return std::equal(left->begin(), left->end(), right->begin(), right->end(), same_item);
}

std::uint32_t run_hash(std::span<const PropertySlot> run) {
    std::uint64_t h = run.size();
    for (const PropertySlot& slot : run) {
        h = mix(h, static_cast<std::uint64_t>(slot.id));
        h = mix(h, value_hash(slot.value));
    }
    // Folded to 32 bits because a RunEntry keeps only a 32-bit hash.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool same_run(std::span<const PropertySlot> a, std::span<const PropertySlot> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PropertySlot& x, const PropertySlot& y) {
                          // Slots must pair up position by position, so equal runs must also list
                          // their ids in the same sorted order.
                          return x.id == y.id && same_value(x.value, y.value);
                      });
}

}  // namespace

PropertyStore::~PropertyStore() = default;

PropertyList& PropertyStore::new_list(const PropertyList* parent) {
    // Sealing first means the list that was being filled gets shared or kept before the new, empty
    // list appears.
    seal();
    if (lists_ == nullptr) {
        lists_ = std::make_unique<std::deque<PropertyList>>();
    }
    // A deque keeps earlier elements in place on emplace_back, so pointers held to parent lists
    // stay valid.
    return lists_->emplace_back(parent, *this);
}

void PropertyStore::discard_last(const PropertyList& list) {
    if (lists_ == nullptr || lists_->empty() || &lists_->back() != &list) {
        return;
    }
    // An open list's run is the tail of the newest block, so it can simply be cut off.
    if (open_ == &list) {
        drop_open_run();
        open_ = nullptr;
    }
    // The next list may be made at the same address: it must not find
    // answers remembered for this one.
    if (!sources_.empty()) {
        // Every catalogued id is erased, because any of them may have a remembered answer for this
        // address.
        for (std::uint16_t id = 1; id <= kPropertyCount; ++id) {
            sources_.erase(&list, id);
        }
    }
    // Font answers use id 0 as their key.
    font_sizes_.erase(&list, 0);
    font_weights_.erase(&list, 0);
    lists_->pop_back();
}

std::uint32_t PropertyStore::end_index() const {
    if (blocks_.empty()) {
        return 0;
    }
    // An index is its block number shifted by kBlockBits plus the offset, not a running total.
    // With three blocks and 5 slots in the last one, the result is (2 << 12) + 5 = 8197, whatever
    // the first two blocks hold.
    return static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) + blocks_.back().size());
}

void PropertyStore::drop_open_run() {
    std::vector<PropertySlot>& block = blocks_.back();
    block.erase(block.end() - open_->count_, block.end());
}

std::vector<PropertySlot>& PropertyStore::add_block(std::size_t needed) {
    // Small at first, so that a list made on its own stays small; a tree's
    // store soon reaches full blocks.
    std::size_t capacity = kFirstBlockSlots;
    if (!blocks_.empty()) {
        // Capacities double as 8, 16, 32 and so on, stopping at kBlockSlots; a reserve of `needed`
        // covers a run larger than that step.
        capacity = std::min(kBlockSlots, 2 * blocks_.back().capacity());
    }
    std::vector<PropertySlot>& block = blocks_.emplace_back();
    block.reserve(std::max(capacity, needed));
    return block;
}

void PropertyStore::open(PropertyList& list) {
    seal();
    // Room for the current slots and one more, in one block.
    const std::size_t needed = std::size_t{list.count_} + 1;
    if (blocks_.empty() || blocks_.back().size() + needed > blocks_.back().capacity()) {
        add_block(needed);
    }
    // Blocks never reallocate, so the old run stays readable while it is copied.
    const std::span<const PropertySlot> current = run(list.begin_, list.count_);
    std::vector<PropertySlot>& block = blocks_.back();
    block.insert(block.end(), current.begin(), current.end());
    // The list now reads the fresh copy at the end; the old run, which other lists may share, is
    // left unchanged. With 3 slots and an end index of 4100 after the copy, begin_ becomes 4097.
    list.begin_ = end_index() - list.count_;
    open_ = &list;
}

void PropertyStore::set(PropertyList& list, PropertyId id, PropertyValue value) {
    // Any earlier list that was still open is sealed here, through open().
    if (open_ != &list) {
        open(list);
    }
    const auto key = static_cast<std::uint16_t>(id);
    ever_held_[key / 64] |= std::uint64_t{1} << (key % 64);
    // Only this list's answer is dropped; descendants keep theirs, which is why every set() has to
    // come before any lookup.
    sources_.erase(&list, key);
    if (id == PropertyId::FontSize) {
        font_sizes_.erase(&list, 0);
    }
    if (id == PropertyId::FontWeight) {
        font_weights_.erase(&list, 0);
    }

    std::vector<PropertySlot>* block = &blocks_.back();
    // The open run is always the last count_ slots of the newest block.
    auto first = block->end() - list.count_;
    auto at = std::lower_bound(first, block->end(), id,
                               [](const PropertySlot& slot, PropertyId k) { return slot.id < k; });
    // Replacing a value in place keeps the count and the sort order unchanged.
    if (at != block->end() && at->id == id) {
        at->value = std::move(value);
        return;
    }
    if (block->size() == block->capacity()) {
        // The open run moves to a fresh block, so that it stays in one piece.
        const auto offset = at - first;
        std::vector<PropertySlot>& fresh = add_block(std::size_t{list.count_} + 1);
        // add_block can reallocate blocks_ itself, which leaves `block` dangling, so the previous
        // block is looked up again as the one before last. The slot buffers inside the blocks do
        // not move.
        block = &blocks_[blocks_.size() - 2];
        first = block->end() - list.count_;
        fresh.insert(fresh.end(), std::make_move_iterator(first),
                     std::make_move_iterator(block->end()));
        block->erase(first, block->end());
        block = &fresh;
        at = block->begin() + offset;
        // The insertion offset is kept, so the new slot still lands in sorted position inside the
        // moved run.
        list.begin_ = end_index() - list.count_;
    }
    block->insert(at, PropertySlot{id, std::move(value)});
    ++list.count_;
}

void PropertyStore::seal() {
    PropertyList* list = open_;
    if (list == nullptr) {
        return;
    }
    open_ = nullptr;
    // An empty list has no slots to hash or share.
    if (list->count_ == 0) {
        return;
    }
    const std::uint32_t hash = run_hash(run(list->begin_, list->count_));
    if (share_existing(*list, hash)) {
        return;
    }
    intern_strings(list->begin_, list->count_);
    keep(*list, hash);
}

bool PropertyStore::share_existing(PropertyList& list, std::uint32_t hash) {
    const std::span<const PropertySlot> fresh = run(list.begin_, list.count_);
    const RunEntry* shared = runs_.find(hash, [&](const RunEntry& entry) {
        // Comparing the count is a cheap filter that runs before any slot-by-slot comparison.
        return entry.hash == hash && entry.count == list.count_ &&
               same_run(run(entry.begin, entry.count), fresh);
    });
    if (shared == nullptr) {
        return false;
    }
    std::vector<PropertySlot>& block = blocks_.back();
    // The fresh copy is the tail of the newest block, so dropping it gives the space back.
    block.erase(block.end() - list.count_, block.end());
    // The list now reads the earlier run, which no set() will ever change, because a later change
    // reopens the list into a copy.
    list.begin_ = shared->begin;
    return true;
}

void PropertyStore::keep(const PropertyList& list, std::uint32_t hash) {
    // Only runs share_existing found no equal of come here.
    runs_.find_or_free(hash, [](const RunEntry&) { return false; }) =
        RunEntry{hash, list.begin_, list.count_};
    runs_.filled();
}

std::uint64_t PropertyStore::StringSlots::hash_of(const PropertyValue& entry) {
    // This hashes with the same text_hash that intern_strings probes with, so an entry is always
    // found under the hash it was stored with.
    return text_hash(*entry.string());
}

void PropertyStore::intern_strings(std::uint32_t begin, std::uint16_t count) {
    // The run's start index is split into a block number and an offset, the same way run() splits
    // it.
    std::vector<PropertySlot>& block = blocks_[begin >> kBlockBits];
    const std::size_t first = begin & (kBlockSlots - 1);
    for (std::size_t i = first; i < first + count; ++i) {
        PropertyValue& value = block[i].value;
        const std::string* text = value.string();
        if (text == nullptr) {
            continue;
        }
        PropertyValue& held = strings_.find_or_free(
            text_hash(*text), [&](const PropertyValue& entry) { return *entry.string() == *text; });
        // A free entry means this text is new, so the slot's value is stored; otherwise the slot
        // takes the value already held for that text.
        if (held.is_auto()) {
            held = value;
            strings_.filled();
        } else {
            value = held;
        }
    }
}

}  // namespace lorp
