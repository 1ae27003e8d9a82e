#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "fo/fo_tree.h"

namespace lorp {

// The page masters of a document by name: every simple-page-master and
// page-sequence-master in the layout-master-sets under the root. Built once
// per layout, so that each page-sequence finds its master in constant time.
// The names view the tree's attribute records: the tree must outlive the set.
class LayoutMasterSet {
public:
    // When a name is given twice, the first master in document order keeps it.
    static LayoutMasterSet read(const FoTree& tree);

    std::optional<NodeId> simple_page_master(std::string_view name) const;
    std::optional<NodeId> page_sequence_master(std::string_view name) const;

private:
    std::unordered_map<std::string_view, NodeId> simple_;
    std::unordered_map<std::string_view, NodeId> sequence_;
};

}  // namespace lorp
