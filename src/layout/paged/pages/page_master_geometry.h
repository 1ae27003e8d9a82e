#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fo/fo_tree.h"
#include "layout/rect.h"
#include "properties/keyword_lookup.h"
#include "style/style_arena.h"

namespace lorp {

// A region of a page master. Names view the tree's property values: the
// tree must outlive the record.
struct RegionGeometry {
    std::optional<NodeId> node;  // the region element; absent when the master has none
    std::string_view name;       // region-name: the flow-name of the content it takes
    Rect rect;                   // page coordinates
    keyword::DisplayAlign display_align = kInitialKeyword<PropertyId::DisplayAlign>;
    std::int32_t reference_orientation = 0;  // 0, 90, 180 or 270
};

struct BodyGeometry {
    RegionGeometry region;
    std::int32_t column_count = 1;
    std::int32_t column_gap = 12000;
};

// region-before, -after, -start or -end.
struct OuterRegionGeometry {
    RegionGeometry region;
    std::int32_t extent = 0;
    // Before and after only: whether the region takes the corners of the
    // page that start and end would otherwise take.
    bool precedence = false;
};

// The page a simple-page-master makes, in millipoints.
struct PageMasterGeometry {
    NodeId master = 0;
    std::int32_t page_width = 0;
    std::int32_t page_height = 0;
    Rect content;  // the page inside its margins; every region lies in it
    std::int32_t reference_orientation = 0;
    BodyGeometry body;
    OuterRegionGeometry before;
    OuterRegionGeometry after;
    OuterRegionGeometry start;
    OuterRegionGeometry end;
};

// Reads the page of a simple-page-master: display-align and
// reference-orientation as the computed styles give them, the rest from the
// masters' own properties. The page size is the default for "auto",
// "indefinite" and anything that is no positive length; the page margins
// default to 0. The region-body lies inside the page margins, shrunk
// by its own margins; the outer regions lie along the edges of the same
// rectangle, each as deep as its extent. Start and end span the full height
// and shorten before and after, unless before or after has precedence, in
// which case it spans the full width and shortens start and end. Percentages
// of margins and column-gap refer to the width of the rectangle they lie in,
// those of extents to the page's height (before, after) or width (start,
// end). Rectangles never have a negative size. Never fails.
PageMasterGeometry read_page_master_geometry(const FoTree& tree, StyleArena& styles, NodeId master,
                                             std::int32_t default_width,
                                             std::int32_t default_height);

}  // namespace lorp
