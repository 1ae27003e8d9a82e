#pragma once

#include <cstdint>
#include <string_view>

#include "area/area_tree.h"
#include "error/result.h"
#include "fo/fo_tree.h"

namespace lorp {

struct PagedRun;
class MarkerLookup;

// A float at the side of the content row, laid out whole: its area (x in
// region coordinates, its top where the next line starts) and the room it
// takes from the lines beside it, from the row's start or its end.
struct SideFloat {
    AreaId area = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;  // its extent across the region
    std::int32_t right = 0;
    bool at_start = true;
};

// The room a side float still takes from the lines that follow it.
struct SideRoom {
    std::int32_t remaining = 0;  // of its height, below the lines set so far
    std::int32_t left = 0;
    std::int32_t right = 0;
    bool at_start = true;

    bool active() const { return remaining > 0; }
    // What a content row [start, start + width) gives up at each end.
    std::int32_t start_inset(std::int32_t start) const;
    std::int32_t end_inset(std::int32_t start, std::int32_t width) const;
};

// Lays out an fo:float with float start, end, left or right in the content
// row [row_start, row_start + row_width): as wide as its widest child asks
// (the child's inline-progression-dimension, else its content set without
// line breaks), at most the row's width.
Result<SideFloat> lay_out_side_float(PagedRun& run, NodeId node, std::int32_t row_start,
                                     std::int32_t row_width, std::string_view page_text,
                                     const MarkerLookup* markers);

}  // namespace lorp
