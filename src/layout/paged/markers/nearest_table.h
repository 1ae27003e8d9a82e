/*
 * Climbs parent links from `node`, never testing `node` itself, and returns the first ancestor
 * that is an fo:table element.
 */
#pragma once

#include <optional>

#include "fo/fo_tree.h"

namespace lorp {

// The nearest fo:table above `node`, if any.
inline std::optional<NodeId> nearest_table(const FoTree& tree, NodeId node) {
    for (std::optional<NodeId> up = tree.node(node).parent(); up; up = tree.node(*up).parent()) {
        // Text nodes have no element data, hence the null check.
        const FoElementData* element = tree.node(*up).element();
        if (element != nullptr && element->kind() == FoElement::Table) {
            return up;
        }
    }
    return std::nullopt;
}

}  // namespace lorp
