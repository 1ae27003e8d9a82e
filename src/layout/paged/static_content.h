#pragma once

#include <cstdint>
#include <string_view>

#include "area/area_kind.h"
#include "area/area_tree.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_stacker.h"
#include "layout/paged/pages/page_master_geometry.h"

namespace lorp {

struct PagedRun;

// Lays out an fo:static-content in its region of one page with the flow's
// block and line machinery, never paginated: a region area of `kind` over
// the region's rectangle, clipped to it, its blocks stacked from the top (or
// set at the middle or bottom as display-align asks). Page numbers show
// `page_text`; retrieve-markers ask `markers`.
// Stacks the blocks of `content` (static content, never paginated) in
// `area` from its top, `width` wide; answers the bottom of what it placed.
Result<std::int32_t> stack_static_blocks(PagedRun& run, NodeId content, AreaId area,
                                         std::int32_t width, std::string_view page_text,
                                         const MarkerLookup* markers);

Status layout_static_content(PagedRun& run, NodeId static_content, AreaId page, AreaKind kind,
                             const RegionGeometry& region, std::string_view page_text,
                             const MarkerLookup& markers);

}  // namespace lorp
