/*
 * Lays out one fo:page-sequence as a single page area: it resolves the page geometry from the
 * sequence's master reference, adds the page, and records the sequence's id against the current
 * page number. It then picks out the flow and the static contents of the four outer regions,
 * collects the flow's markers so that retrieve-markers can see them, lays out the static regions,
 * then the flow, then the footnotes in the body region. Any failing step returns at once, before
 * the page number is advanced.
 */
#include "layout/engine/page_sequence_layout.h"

#include <array>
#include <optional>
#include <string_view>

#include "layout/engine/flow_layout.h"
#include "layout/engine/fo_access.h"
#include "layout/engine/footnote_layout.h"
#include "layout/engine/page_geometry.h"
#include "layout/engine/static_content_layout.h"
#include "layout/traits/compute_traits.h"

namespace lorp {

namespace {

// The four outer regions in the order their static content is laid out.
constexpr std::array<std::string_view, 4> kRegionNames = {"xsl-region-before", "xsl-region-after",
                                                          "xsl-region-start", "xsl-region-end"};
// Matched by index with kRegionNames and with the rects built below, so the three arrays must keep
// the same order.
constexpr std::array<AreaKind, 4> kRegionKinds = {AreaKind::RegionBefore, AreaKind::RegionAfter,
                                                  AreaKind::RegionStart, AreaKind::RegionEnd};

}  // namespace

Status layout_page_sequence(LayoutRun& run, NodeId sequence, const LayoutConfig& config) {
    const auto* attributes = attributes_of<PageSequenceAttributes>(run.fo, sequence);
    const std::string_view master =
        attributes != nullptr ? std::string_view(attributes->master_reference) : std::string_view();
    const PageGeometry geometry =
        resolve_geometry(run.fo, master, config.default_page_width, config.default_page_height);

    Area page_area = Area::at(AreaKind::Page, 0, 0, geometry.page_width, geometry.page_height);
    if (const PropertyList* properties = properties_of(run.fo, sequence)) {
        page_area.traits = region_traits(*properties, false);
    }
    const AreaId page = run.areas.add(std::move(page_area));
    // The id is recorded before anything is laid out, so it gets this sequence's page number; a
    // later registration of the same id replaces it.
    if (std::optional<std::string_view> id = run.fo.id_of(sequence)) {
        record_id_page(run.context, *id);
        run.areas.name_place({std::string(*id), page});
    }

    std::optional<NodeId> flow;
    std::array<std::optional<NodeId>, 4> statics;
    // With more than one fo:flow the last one wins; a static-content whose flow-name names none of
    // the four regions is ignored, and a later one for the same region replaces an earlier one.
    for (NodeId child : run.fo.children(sequence)) {
        if (is_element(run.fo, child, FoElement::Flow)) {
            flow = child;
        } else if (is_element(run.fo, child, FoElement::StaticContent)) {
            const auto* names = attributes_of<FlowAttributes>(run.fo, child);
            for (std::size_t i = 0; names != nullptr && i < kRegionNames.size(); ++i) {
                if (names->flow_name == kRegionNames[i]) {
                    statics[i] = child;
                }
            }
        }
    }

    // Drops the previous sequence's markers, so without a flow every retrieve-marker here finds
    // nothing.
    run.context.markers.clear();
    if (flow) {
        collect_markers(run, *flow);
    }
    const std::array<Rect, 4> rects = {geometry.region_before, geometry.region_after,
                                       geometry.region_start, geometry.region_end};
    // Static regions go before the flow, in kRegionNames order.
    for (std::size_t i = 0; i < statics.size(); ++i) {
        if (statics[i]) {
            if (Status s = layout_static_content(run, *statics[i], page, kRegionKinds[i], rects[i]);
                !s.ok()) {
                return s;
            }
        }
    }
    if (flow) {
        if (Status s = layout_flow(run, *flow, page, geometry.region_body); !s.ok()) {
            return s;
        }
    }
    // Runs even when there is no flow.
    if (Status s = place_footnotes(run, page, geometry.region_body); !s.ok()) {
        return s;
    }
    // Only a fully laid out sequence moves the count on to the next page.
    ++run.context.page_number;
    return ok_status();
}

}  // namespace lorp
