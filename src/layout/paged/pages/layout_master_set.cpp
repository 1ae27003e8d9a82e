/*
 * Indexes the page masters of a document by master-name. read walks the layout-master-sets
 * directly under the root, node 0, and puts each simple-page-master and each page-sequence-master
 * into its own map. A name is then resolved with one hash lookup.
 */
#include "layout/paged/pages/layout_master_set.h"

#include "layout/engine/fo_access.h"

namespace lorp {

namespace {

std::optional<NodeId> find(const std::unordered_map<std::string_view, NodeId>& names,
                           std::string_view name) {
    const auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<NodeId>(it->second);
}

}  // namespace

LayoutMasterSet LayoutMasterSet::read(const FoTree& tree) {
    LayoutMasterSet set;
    // An empty tree has no root to read, so the set stays empty.
    if (tree.node_count() == 0) {
        return set;
    }
    for (NodeId masters : tree.children(0)) {
        if (!is_element(tree, masters, FoElement::LayoutMasterSet)) {
            continue;
        }
        for (NodeId master : tree.children(masters)) {
            const auto* names = attributes_of<MasterNameAttributes>(tree, master);
            // Children that carry no master-name attribute record are skipped.
            if (names == nullptr) {
                continue;
            }
            if (is_element(tree, master, FoElement::SimplePageMaster)) {
                // emplace leaves an existing key alone, which is how the first master of a name
                // keeps it.
                set.simple_.emplace(names->master_name, master);
            } else if (is_element(tree, master, FoElement::PageSequenceMaster)) {
                set.sequence_.emplace(names->master_name, master);
            }
        }
    }
    return set;
}

std::optional<NodeId> LayoutMasterSet::simple_page_master(std::string_view name) const {
    return find(simple_, name);
}

std::optional<NodeId> LayoutMasterSet::page_sequence_master(std::string_view name) const {
    return find(sequence_, name);
}

}  // namespace lorp
