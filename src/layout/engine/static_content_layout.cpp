/*
 * Lays out an fo:static-content as a region area on its page, stacking each child block directly
 * below the one before it. Each fo:retrieve-marker child is replaced by the children of the marker
 * it selects, stacked the same way. The selection reads the context's class-name map, which
 * collect_markers must have filled from the current sequence's flow beforehand.
 */
#include "layout/engine/static_content_layout.h"

#include <optional>
#include <string>

#include "layout/engine/block_layout.h"
#include "layout/engine/fo_access.h"
#include "layout/engine/saturating.h"
#include "layout/traits/compute_traits.h"

namespace lorp {

namespace {

// The marker a retrieve-marker selects, if its class has any.
std::optional<NodeId> retrieved_marker(const LayoutRun& run, NodeId retrieve) {
    const auto* attributes = attributes_of<RetrieveMarkerAttributes>(run.fo, retrieve);
    if (attributes == nullptr) {
        return std::nullopt;
    }
    const auto it = run.context.markers.find(attributes->retrieve_class_name);
    if (it == run.context.markers.end() || it->second.empty()) {
        return std::nullopt;
    }
    // All of a flow's markers count as one page, so each "first" position gives the class's first
    // marker in document order and each "last" position its last.
    switch (attributes->retrieve_position) {
        case RetrievePosition::FirstStartingWithinPage:
        case RetrievePosition::FirstIncludingCarryover:
            return it->second.front();
        case RetrievePosition::LastStartingWithinPage:
        case RetrievePosition::LastEndingWithinPage:
            return it->second.back();
    }
    // Reached only for a value outside the four listed positions.
    return std::nullopt;
}

}  // namespace

void collect_markers(LayoutRun& run, NodeId flow) {
    // The map is rebuilt on each call, so markers from an earlier sequence never carry over.
    run.context.markers.clear();
    // Pre-order walk along the links: depth costs nothing on the call stack.
    std::optional<NodeId> at = run.fo.node(flow).first_child();
    while (at) {
        // The walk also descends into markers, so a marker nested inside another is collected too.
        if (const auto* marker = attributes_of<MarkerAttributes>(run.fo, *at);
            marker != nullptr && is_element(run.fo, *at, FoElement::Marker)) {
            run.context.markers[marker->marker_class_name].push_back(*at);
        }
        if (std::optional<NodeId> down = run.fo.node(*at).first_child()) {
            at = down;
            continue;
        }
        // Climbs while the node has no next sibling. Example: flow > A > M with A followed by B;
        // after M it climbs to A, finds B and goes on there. Reaching the flow ends the walk.
        while (at && *at != flow && !run.fo.node(*at).next_sibling()) {
            at = run.fo.node(*at).parent();
        }
        if (!at || *at == flow) {
            break;
        }
        at = run.fo.node(*at).next_sibling();
    }
}

Status layout_static_content(LayoutRun& run, NodeId static_content, AreaId page, AreaKind kind,
                             const Rect& region) {
    Area area = Area::at(kind, region.x, region.y, region.width, region.height);
    if (const PropertyList* properties = properties_of(run.fo, static_content)) {
        area.traits = region_traits(*properties, true);
    }
    const AreaId region_area = run.areas.add(std::move(area));
    if (Status s = run.areas.attach_child(page, region_area); !s.ok()) {
        return s;
    }

    // Top of the next block, measured from the top of the region area.
    std::int32_t y = 0;
    const auto stack_block = [&](NodeId node) -> Status {
        Result<std::optional<AreaId>> block = layout_block(run, node, region_area, y, region.width);
        if (!block.ok()) {
            return std::move(block).error();
        }
        // A child that yields no area leaves y where it was.
        if (*block) {
            const Area& placed = run.areas.get(**block);
            // Example: a block placed at y 12000 with height 3000 puts the next one at 15000;
            // sat_add saturates instead of overflowing.
            y = sat_add(placed.y, placed.height);
        }
        return ok_status();
    };
    for (NodeId child : run.fo.children(static_content)) {
        if (!is_element(run.fo, child, FoElement::RetrieveMarker)) {
            if (Status s = stack_block(child); !s.ok()) {
                return s;
            }
            continue;
        }
        // A retrieve-marker whose class has no markers adds nothing.
        if (std::optional<NodeId> marker = retrieved_marker(run, child)) {
            for (NodeId content : run.fo.children(*marker)) {
                if (Status s = stack_block(content); !s.ok()) {
                    return s;
                }
            }
        }
    }
    return ok_status();
}

}  // namespace lorp
