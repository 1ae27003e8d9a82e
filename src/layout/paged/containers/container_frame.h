#pragma once

#include <cstdint>
#include <optional>

#include "area/area_tree.h"
#include "area/trait_record.h"
#include "error/result.h"
#include "properties/keywords.h"

namespace lorp {

// The content box of a block-container laid out whole: its content is
// stacked in a frame `inner_width` wide, which may be turned, clipped and
// of a fixed height, and aligned within that height.
struct ContainerFrame {
    Rotation rotation = Rotation::None;
    bool clip = false;
    std::int32_t inner_width = 0;
    // The box's height on the page, when fixed; else it follows the content.
    std::optional<std::int32_t> height;
    keyword::DisplayAlign align = keyword::DisplayAlign::Auto;
};

// The box's height on the page for content `content_height` high in the frame.
std::int32_t frame_box_height(const ContainerFrame& frame, std::int32_t content_height);

// The box at (x, y), `width` by `height` in group's coordinates: adds it to
// `group` with `content` (laid out in the frame) inside.
Status place_in_frame(AreaTree& areas, AreaId group, const ContainerFrame& frame, std::int32_t x,
                      std::int32_t y, std::int32_t width, std::int32_t height, AreaId content,
                      std::int32_t content_height);

}  // namespace lorp
