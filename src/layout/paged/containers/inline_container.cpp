/*
 * Lays out an fo:inline-container through the same one-cell row as a block-container laid out
 * whole, and finds the first baseline the line lines it up with.
 */
#include "layout/paged/containers/inline_container.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "layout/engine/saturating.h"
#include "layout/paged/containers/block_container.h"
#include "layout/paged/paged_context.h"

namespace lorp {

RowSpec inline_container_row(const PagedRun& run, NodeId container, std::int32_t available,
                             std::int32_t available_height) {
    // The style's fixed width wins, else the whole available width; the content box starts at x 0.
    const std::int32_t width =
        container_box_width(run.style(container), available).value_or(available);
    return whole_container_row(run, container, 0, width, available_height);
}

std::int32_t first_baseline(const AreaTree& areas, AreaId root) {
    // Depth first, in drawing order, each area with its parent's top.
    std::vector<std::pair<AreaId, std::int32_t>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [id, parent_y] = stack.back();
        stack.pop_back();
        const Area& area = areas.get(id);
        const std::int32_t y = id == root ? 0 : sat_add(parent_y, area.y);
        // The first text area with a glyph run answers its top plus the run's baseline.
        if (area.kind == AreaKind::Text && area.glyph_run != kNoGlyphRun) {
            return sat_add(y, areas.glyph_run(area.glyph_run).baseline);
        }
        const std::size_t first = stack.size();
        for (std::optional<AreaId> child = areas.first_child(id); child;
             child = areas.next_sibling(*child)) {
            stack.emplace_back(*child, y);
        }
        // Children are pushed in order and reversed, so A, B, C become C, B, A and A pops first,
        // keeping drawing order.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    }
    // No text with a glyph run anywhere answers root's height.
    return areas.get(root).height;
}

}  // namespace lorp
