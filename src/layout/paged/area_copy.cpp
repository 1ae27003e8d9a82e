/*
 * Deep-copies an area subtree and finds the smallest id within a subtree, each with an explicit
 * stack instead of recursion. copy_areas adds the copied root unattached, then for each popped
 * pair copies every child of the original, attaches it under the copy and queues that pair so its
 * own children follow.
 */
#include "layout/paged/area_copy.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lorp {

Result<AreaId> copy_areas(AreaTree& areas, AreaId source) {
    const AreaId root = areas.add(Area(areas.get(source)));
    // Pairs of an original whose children are still to copy and its copy.
    std::vector<std::pair<AreaId, AreaId>> pending{{source, root}};
    while (!pending.empty()) {
        const auto [original, copy] = pending.back();
        pending.pop_back();
        for (std::optional<AreaId> child = areas.first_child(original); child;
             child = areas.next_sibling(*child)) {
            const AreaId made = areas.add(Area(areas.get(*child)));
            // On failure, the areas already added stay in the tree, unattached.
            if (Status s = areas.attach_child(copy, made); !s.ok()) {
                return std::move(s).error();
            }
            pending.emplace_back(*child, made);
        }
    }
    return root;
}

// first starts at top, so the result is never greater than top.
AreaId first_area_below(const AreaTree& areas, AreaId top, std::vector<AreaId>& walk) {
    AreaId first = top;
    walk.assign(1, top);
    while (!walk.empty()) {
        const AreaId id = walk.back();
        walk.pop_back();
        first = std::min(first, id);
        for (std::optional<AreaId> child = areas.first_child(id); child;
             child = areas.next_sibling(*child)) {
            walk.push_back(*child);
        }
    }
    return first;
}

}  // namespace lorp
