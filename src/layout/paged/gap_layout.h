#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/paged/page_items.h"
#include "layout/paged/space_resolution.h"

namespace lorp {

// One block edge met between two lines: the end of a block (its padding and
// border after, then its space-after) or the start of one (its space-before,
// then its border and padding before).
struct GapEdge {
    BlockSlot block = 0;
    bool is_start = false;
    std::int32_t thickness = 0;  // padding and border on that side
    SpaceSpecifier space;
};

// The edges between two lines in document order, and where a page would
// break among them: before the first start, so that blocks end on the page
// they finish and start on the page they begin.
struct GapEdges {
    std::span<const GapEdge> edges;
    // Padding and border that blocks going on across a page break keep at
    // the bottom of the one page and the top of the next (conditionality
    // "retain").
    std::int32_t retained_end = 0;
    std::int32_t retained_start = 0;
    // The flow's closing gap: every edge ends the last page.
    bool flow_end = false;
};

// A gap laid out both ways: as room within a page, and as the end of one
// page and the start of the next. Offsets are one per edge, in order.
struct GapLayout {
    GapItem gap;
    std::vector<std::int32_t> offsets;
    std::vector<std::int32_t> offsets_at_break;
    std::size_t break_index = 0;  // edges before it end the page, the rest start the next
};

// Resolves the runs of adjacent spaces (those with no padding or border
// between them) and places every edge. Within a page each run's resolved
// space goes where the run is nearest the break position, so that a block
// does not take in the spaces of its first or last child. At a break the
// conditional spaces trailing the page and leading the next are dropped,
// unless retained padding or border stands between them and the break.
void lay_out_gap(const GapEdges& edges, GapLayout& out);

}  // namespace lorp
