#pragma once

#include "fo/fo_tree.h"

namespace lorp {

// Calls visit(marker) for each fo:marker among the first children of
// `node`, in order: markers come before any other content, white space
// between them aside.
template <typename Visit>
void for_each_leading_marker(const FoTree& tree, NodeId node, Visit&& visit) {
    for (std::optional<NodeId> child = tree.node(node).first_child(); child;
         child = tree.node(*child).next_sibling()) {
        const FoNode& n = tree.node(*child);
        if (const TextNode* text = n.text()) {
            if (!text->trimmed().empty()) {
                return;
            }
            continue;
        }
        if (n.element()->kind() != FoElement::Marker) {
            return;
        }
        visit(*child);
    }
}

}  // namespace lorp
