#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "area/trait_record.h"
#include "fo/fo_tree.h"
#include "layout/paged/pages/page_master_geometry.h"
#include "layout/paged/row_job.h"
#include "style/computed_style.h"
#include "text/bidi_order.h"

namespace lorp {

struct PagedRun;

// The direction an fo:bidi-override gives its text: an override unless its
// unicode-bidi asks for an embedding (or for nothing).
BidiControl bidi_control(const PagedRun& run, NodeId bidi_override);

// How a block-container is laid out: in the flow line by line, as a block
// is; whole, as one piece of the flow, when it has a fixed height or turns
// its content; or whole and out of the flow, placed against the region it
// stands in (absolute) or the page (fixed).
enum class ContainerPlacement : std::uint8_t { Flow, Whole, Absolute, Fixed };

ContainerPlacement container_placement(const PagedRun& run, NodeId container);

// The width of a container's content box, when its style fixes one:
// turned a quarter, its content's block-progression-dimension runs across
// the page.
std::optional<std::int32_t> container_box_width(const ComputedStyle& style,
                                                std::int32_t reference_width);

// What a positioned container is placed against: the region's content
// rectangle, and the page with the region's corner on it.
struct PositionReference {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t page_width = 0;
    std::int32_t page_height = 0;
    std::int32_t x = 0;  // the region's corner on the page
    std::int32_t y = 0;
};

// The body region of a page master and its page.
PositionReference position_reference(const PageMasterGeometry& geometry);

// How far a page master's body region turns its content: its own
// reference-orientation, or the master's.
Rotation body_rotation(const PageMasterGeometry& geometry);

// The body's content rectangle as the flow fills it: its width and height
// in the turned frame.
std::pair<std::int32_t, std::int32_t> body_frame(const PageMasterGeometry& geometry);

// Where a positioned container goes once its height is known: its border
// box's left edge and top (or bottom) edge, against the region or the page.
struct ContainerPosition {
    bool fixed = false;
    std::int32_t x = 0;
    std::optional<std::int32_t> top;
    std::optional<std::int32_t> bottom;
    std::int32_t reference_height = 0;

    // The border box's top for a box `height` high.
    std::int32_t y(std::int32_t height) const;
};

// The group that lays out an in-flow container whole: its content box at
// `x`, `width` wide, its background and borders drawn by its block.
RowSpec whole_container_row(const PagedRun& run, NodeId container, std::int32_t x,
                            std::int32_t width, std::int32_t available_height);

// The group that lays out a positioned container, with its background and
// borders; `position` tells where its area goes.
RowSpec positioned_container_row(const PagedRun& run, NodeId container,
                                 const PositionReference& reference, ContainerPosition& position);

}  // namespace lorp
