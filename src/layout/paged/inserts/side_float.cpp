/*
 * Measures a side float's width from its children, places it at the start or the end of the
 * content row, and stacks its content as static blocks to find its height. SideRoom turns a
 * float's horizontal extent into the insets that rows beside it give up, but only while
 * `remaining` is positive.
 */
#include "layout/paged/inserts/side_float.h"

#include <algorithm>
#include <vector>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/static_content.h"
#include "layout/paged/tables/content_widths.h"

namespace lorp {

// Example: a start float whose right edge is 50000, on a row starting at 20000, takes an inset of
// 30000; a row starting past the float's right edge takes 0.
std::int32_t SideRoom::start_inset(std::int32_t start) const {
    return active() && at_start ? std::max(0, sat_sub(right, start)) : 0;
}

// Example: a row from 0 to 100000 beside an end float whose left edge is 80000 gives up 20000.
std::int32_t SideRoom::end_inset(std::int32_t start, std::int32_t width) const {
    return active() && !at_start ? std::max(0, sat_sub(sat_add(start, width), left)) : 0;
}

namespace {

// The room a child of the float asks across the row: its inline-
// progression-dimension where it sets one, else the width its content
// takes set without breaks, with its margins, borders and padding.
Result<std::int32_t> child_width(PagedRun& run, NodeId child, std::int32_t row_width) {
    const ComputedStyle& style = run.style(child);
    const Length reference = Length::from_millipoints(row_width);
    std::int32_t edges = 0;
    // Only the start and end sides count. Margins and padding resolve against the row width, and
    // each value is clamped at zero.
    for (RelativeSide side : {RelativeSide::Start, RelativeSide::End}) {
        const BoxSide& box = at(style.sides, side);
        edges =
            sat_add(edges, std::max(0, at(style.margin, side).resolve(reference).millipoints()));
        edges = sat_add(edges, std::max(0, box.padding.resolve(reference).millipoints()));
        edges = sat_add(edges, std::max(0, box.border_width.millipoints()));
    }
    // An explicit inline-progression-dimension skips measuring the content.
    if (style.inline_progression_dimension) {
        return sat_add(
            edges,
            std::max(0, style.inline_progression_dimension->resolve(reference).millipoints()));
    }
    Result<ContentWidths> content = measure_content(run, child);
    if (!content) {
        return std::move(content).error();
    }
    // The maximum width is the content set without line breaks.
    return sat_add(edges, content->maximum);
}

// A side float is as wide as its widest child asks, no wider than the row.
Result<std::int32_t> float_width(PagedRun& run, NodeId node, std::int32_t row_width) {
    std::int32_t widest = 0;
    for (NodeId child : run.fo().children(node)) {
        // Children that have no element are skipped.
        if (run.fo().node(child).element() == nullptr) {
            continue;
        }
        Result<std::int32_t> width = child_width(run, child, row_width);
        if (!width) {
            return std::move(width).error();
        }
        widest = std::max(widest, *width);
    }
    // With no counted children the width is 0; a negative row width also clamps to 0.
    return std::clamp(widest, 0, std::max(0, row_width));
}

}  // namespace

Result<SideFloat> lay_out_side_float(PagedRun& run, NodeId node, std::int32_t row_start,
                                     std::int32_t row_width, std::string_view page_text,
                                     const MarkerLookup* markers) {
    const keyword::Float side = run.style(node).floating;
    SideFloat out;
    // Any value other than end or right, left included, puts the float at the row's start.
    out.at_start = side != keyword::Float::End && side != keyword::Float::Right;
    Result<std::int32_t> measured = float_width(run, node, row_width);
    if (!measured) {
        return std::move(measured).error();
    }
    const std::int32_t width = *measured;
    // Example: row_start 10000, row_width 200000 and width 50000 at the end give left 160000 and
    // right 210000.
    out.left = out.at_start ? row_start : sat_sub(sat_add(row_start, row_width), width);
    out.right = sat_add(out.left, width);

    AreaTree& areas = run.pass.areas;
    // The area is created with height 0; its height is set from the stacked content below.
    out.area = areas.add(Area::at(AreaKind::Float, out.left, 0, width, 0));
    Result<std::int32_t> height =
        stack_static_blocks(run, node, out.area, width, page_text, markers);
    if (!height) {
        return std::move(height).error();
    }
    out.height = *height;
    areas.get(out.area).height = out.height;
    return out;
}

}  // namespace lorp
