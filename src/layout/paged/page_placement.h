#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "layout/paged/block_records.h"
#include "layout/paged/page_items.h"
#include "layout/paged/row_slices.h"
#include "layout/paged/tables/table_parts.h"

namespace lorp {

// Turns the items of one page after another into areas: a Block area per
// fragment of a block on the page, and the line areas placed in them. A
// block broken across pages gets a fragment on each, the edges at the break
// drawn only where their conditionality retains them.
//
// The renderers stroke a border along the edges of its area, so a fragment's
// area is its border box inset by half of each border's width; a line's area
// is its content row.
class PagePlacer {
public:
    PagePlacer(AreaTree& areas, BlockTable& blocks) : areas_(areas), blocks_(blocks) {}

    // Places a page's items below `region`, whose content starts at its
    // top-left corner. items.front() is the gap the page starts at (the
    // flow's first, or the one the previous page ended at) and items.back()
    // the gap it ends at (a break, or the flow's last). The anchors met are
    // appended to `anchors`. `squeeze` (0 to 1) is how far the spaces within
    // the page shrink toward their minimums for its content to fit.
    Status place_page(std::span<const PageItem> items, AreaId region,
                      std::vector<AnchorItem>& anchors, double squeeze = 0);

    // The bottom of the content placed on the last page, from the region's top,
    // side floats hanging below the last line included.
    std::int32_t content_bottom() const { return bottom_; }
    // Headers and footers shown again through stand-ins rather than copies.
    void set_table_parts(TableParts* parts) { parts_ = parts; }

private:
    struct Fragment {
        BlockSlot block;
        AreaId area;
        std::int32_t top;     // border box top, region coordinates
        std::int32_t area_x;  // the area's corner, region coordinates
        std::int32_t area_y;
        bool first;  // the block's first fragment: its top edge is its own
    };

    Status open(BlockSlot block, std::int32_t top, bool first, AreaId region);
    void close(std::int32_t bottom, bool last);
    // A copy of `shown` (a table's header or footer, its x in region
    // coordinates) in the innermost fragment, its top at `y`.
    Status place_repeated(AreaId shown, std::int32_t y);
    // The band items[i] starts, with the bands of the same group that follow
    // it, cut out of the group as one area; `i` moves to the last taken.
    Result<AreaId> take_bands(std::span<const PageItem> items, std::size_t& i);
    AreaId parent_area(AreaId region) const { return open_.empty() ? region : open_.back().area; }

    AreaTree& areas_;
    BlockTable& blocks_;
    std::vector<Fragment> open_;
    BandCursor bands_;                   // where the next cut of a row group resumes
    std::vector<BlockSlot> continuing_;  // blocks to reopen on the next page, outermost first
    std::int32_t bottom_ = 0;
    TableParts* parts_ = nullptr;
};

}  // namespace lorp
