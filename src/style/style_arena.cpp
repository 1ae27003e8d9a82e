#include "style/style_arena.h"

#include <cstdint>

#include "style/compute_style.h"

namespace lorp {

namespace {

const PropertyList* list_of(const FoTree& tree, NodeId node) {
    const FoElementData* element = tree.node(node).element();
    return element != nullptr ? element->properties() : nullptr;
}

}  // namespace

StyleArena::StyleArena(const FoTree& tree)
    : tree_(tree), by_node_(tree.node_count(), kNotComputed) {}

const ComputedStyle& StyleArena::style(NodeId node) {
    if (by_node_[node] == kNotComputed) {
        // Walk up to the first node already known, then compute downwards:
        // a loop, as deep documents must not exhaust the stack.
        pending_.clear();
        std::optional<NodeId> at = node;
        while (at && by_node_[*at] == kNotComputed) {
            pending_.push_back(*at);
            at = source_parent(*at);
        }
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            by_node_[*it] = compute(*it);
        }
    }
    return records_[by_node_[node]];
}

std::optional<NodeId> StyleArena::source_parent(NodeId node) const {
    const FoNode& fo = tree_.node(node);
    if (fo.text() != nullptr) {
        return fo.parent();
    }
    const PropertyList* list = list_of(tree_, node);
    return list != nullptr && list->parent() != nullptr ? fo.parent() : std::nullopt;
}

StyleArena::RecordId StyleArena::compute(NodeId node) {
    const std::optional<NodeId> parent = source_parent(node);
    if (tree_.node(node).text() != nullptr) {
        return parent ? by_node_[*parent] : initial_record();
    }
    const PropertyList* list = list_of(tree_, node);
    if (list == nullptr) {
        return initial_record();
    }
    return record_for(*list, parent ? by_node_[*parent] : kNotComputed);
}

std::size_t StyleArena::KeyHash::operator()(const Key& key) const {
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(key.store);
    for (std::uint64_t part :
         {std::uint64_t{key.parent}, std::uint64_t{key.begin}, std::uint64_t{key.count}}) {
        hash = (hash ^ part) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash);
}

StyleArena::RecordId StyleArena::record_for(const PropertyList& list, RecordId parent) {
    // A style depends only on the parent's style and the element's own
    // values: the same parent record and the same run of values in the
    // store give the same record, however far apart the elements are.
    const PropertyValuesKey values = list.values_key();
    const Key key{values.store, parent, values.begin, values.count};
    if (key.store != nullptr) {
        if (const auto found = known_.find(key); found != known_.end()) {
            return found->second;
        }
    }
    const ComputedStyle* parent_style = parent != kNotComputed ? &records_[parent] : nullptr;
    ComputedStyle style = compute_style(list, parent_style, families_);
    RecordId id = parent;
    // Inlines and wrappers that change nothing share their parent's record.
    if (parent_style == nullptr || !(style == *parent_style)) {
        records_.push_back(std::move(style));
        id = static_cast<RecordId>(records_.size() - 1);
    }
    if (key.store != nullptr) {
        known_.emplace(key, id);
    }
    return id;
}

StyleArena::RecordId StyleArena::initial_record() {
    if (initial_ == kNotComputed) {
        const PropertyList empty;
        records_.push_back(compute_style(empty, nullptr, families_));
        initial_ = static_cast<RecordId>(records_.size() - 1);
    }
    return initial_;
}

}  // namespace lorp
