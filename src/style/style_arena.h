#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "fo/fo_tree.h"
#include "properties/property_list.h"
#include "style/computed_style.h"
#include "style/font_families.h"

namespace lorp {

// The computed styles of one FO tree, made on demand: the first ask for a
// node computes its style and those of its ancestors that have none yet, top
// down, and keeps them; later asks are one index read. Nothing is computed
// for a tree nobody asks about.
//
// A text node has its parent element's style. An element that keeps no
// property list, and every element whose parent keeps none, inherits from
// the initial values, as property lookups do. Elements with the same own
// values under parents of the same style share one record, and so does an
// element with its parent when it changes nothing.
//
// The arena reads the tree, which must outlive it and stay unchanged.
class StyleArena {
public:
    explicit StyleArena(const FoTree& tree);
    StyleArena(const StyleArena&) = delete;
    StyleArena& operator=(const StyleArena&) = delete;

    // Precondition: node < tree.node_count(). The reference stays valid for
    // the life of the arena.
    const ComputedStyle& style(NodeId node);

    // How many distinct records the arena holds.
    std::size_t record_count() const { return records_.size(); }

private:
    using RecordId = std::uint32_t;
    static constexpr RecordId kNotComputed = UINT32_MAX;

    // The node whose style this node's depends on, if any.
    std::optional<NodeId> source_parent(NodeId node) const;
    RecordId compute(NodeId node);
    RecordId record_for(const PropertyList& list, RecordId parent);
    RecordId initial_record();

    const FoTree& tree_;
    std::vector<RecordId> by_node_;
    std::deque<ComputedStyle> records_;  // a deque: records never move
    FontFamilies families_;
    RecordId initial_ = kNotComputed;
    std::vector<NodeId> pending_;  // reused by every ask

    // The record of each parent record and run of own values seen so far.
    struct Key {
        const PropertyStore* store;
        RecordId parent;
        std::uint32_t begin;
        std::uint32_t count;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, RecordId, KeyHash> known_;
};

}  // namespace lorp
