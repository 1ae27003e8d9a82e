/*
 * Turns a block-container's or bidi-override's properties into layout choices: how a container is
 * placed, where a positioned one goes, and the one-cell RowSpec that lays it out whole. Keywords
 * and offsets are read from the element's own property list through own_value, so an absent entry
 * counts as not given; sizes, orientation, alignment, borders and padding come from the computed
 * style. fixed_box resolves the two progression dimensions and swaps them for a quarter turn, and
 * frame_of builds the ContainerFrame the row's cell carries. positioned_container_row fills the
 * caller's ContainerPosition, whose y() can only be asked once the laid-out height is known.
 */
#include "layout/paged/containers/block_container.h"

#include <algorithm>

#include "area/rotation_frame.h"
#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

using side::kBottom;
using side::kLeft;
using side::kRight;
using side::kTop;

// Only these two turns swap the frame's width and height in fixed_box and frame_of; every other
// rotation keeps them.
bool quarter_turned(Rotation r) {
    return r == Rotation::Quarter || r == Rotation::ThreeQuarters;
}

// Null when the node has no element data or no property list; callers take null as the property
// not given.
const PropertyValue* own_value(const PagedRun& run, NodeId node, PropertyId id) {
    const FoElementData* element = run.fo().node(node).element();
    const PropertyList* list = element != nullptr ? element->properties() : nullptr;
    return list != nullptr ? list->own(id) : nullptr;
}

// An offset given as a length or a share of `reference`; nothing for auto.
std::optional<std::int32_t> offset(const PagedRun& run, NodeId node, PropertyId id,
                                   std::int32_t reference) {
    const PropertyValue* value = own_value(run, node, id);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Ems resolve against the node's font size and percentages against `reference`; a value that
    // is no length or percentage (auto) answers nothing, and unlike `resolved` a negative offset
    // is kept.
    const std::optional<LengthPercent> length =
        length_percent_value(*value, run.style(node).font_size);
    if (!length) {
        return std::nullopt;
    }
    return length->resolve(Length::from_millipoints(reference)).millipoints();
}

// A negative dimension floors at 0, so -5pt gives 0; an unset dimension (auto) gives nothing.
std::optional<std::int32_t> resolved(const std::optional<LengthPercent>& length,
                                     std::int32_t reference) {
    if (!length) {
        return std::nullopt;
    }
    return std::max(0, length->resolve(Length::from_millipoints(reference)).millipoints());
}

// The content box's width and height on the page that the style fixes.
struct FixedBox {
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
};

// Turned a quarter, the content's inline dimension runs down the page and its block dimension
// across, so the two swap: inline-progression-dimension 100pt at 90 degrees fixes a page height of
// 100pt.
FixedBox fixed_box(const ComputedStyle& style, std::int32_t reference_width,
                   std::int32_t reference_height) {
    const Rotation turn = rotation_of_degrees(style.reference_orientation);
    const std::optional<std::int32_t> inline_size =
        resolved(style.inline_progression_dimension, reference_width);
    const std::optional<std::int32_t> block_size =
        resolved(style.block_progression_dimension, reference_height);
    if (quarter_turned(turn)) {
        return FixedBox{block_size, inline_size};
    }
    return FixedBox{inline_size, block_size};
}

// The frame of a box `width` wide (and `height` high when fixed); a quarter
// turn with no height fixed takes the room the page leaves.
ContainerFrame frame_of(const ComputedStyle& style, std::int32_t width,
                        std::optional<std::int32_t> height, std::int32_t available_height) {
    ContainerFrame frame;
    frame.rotation = rotation_of_degrees(style.reference_orientation);
    frame.align = style.display_align;
    frame.height = height;
    // Turned a quarter, the content's lines are as long as the box is high, so inner_width takes
    // the height; with none fixed that is the available height, which then becomes the fixed
    // height as well.
    if (quarter_turned(frame.rotation)) {
        frame.height = height.value_or(std::max(0, available_height));
        frame.inner_width = *frame.height;
    } else {
        frame.inner_width = std::max(0, width);
    }
    return frame;
}

// Negative results floor at 0; positioned_container_row resolves every side's percentage against
// the reference width.
std::int32_t padding_of(const BoxSide& side, std::int32_t reference) {
    return std::max(0, side.padding.resolve(Length::from_millipoints(reference)).millipoints());
}

}  // namespace

// With no unicode-bidi on the element an override is assumed, so the result follows only the
// node's direction; Normal gives None and Embed an embedding.
BidiControl bidi_control(const PagedRun& run, NodeId bidi_override) {
    const bool rtl = run.style(bidi_override).direction == keyword::Direction::Rtl;
    keyword::UnicodeBidi kind = keyword::UnicodeBidi::BidiOverride;
    if (const PropertyValue* value = own_value(run, bidi_override, PropertyId::UnicodeBidi)) {
        kind = property_keyword<PropertyId::UnicodeBidi>(*value);
    }
    switch (kind) {
        case keyword::UnicodeBidi::Normal:
            return BidiControl::None;
        case keyword::UnicodeBidi::Embed:
            return rtl ? BidiControl::EmbedRtl : BidiControl::EmbedLtr;
        case keyword::UnicodeBidi::BidiOverride:
            break;
    }
    // Reached for BidiOverride and for any value the switch does not list.
    return rtl ? BidiControl::OverrideRtl : BidiControl::OverrideLtr;
}

// Order decides: absolute-position when given and not auto, then position, then Whole for a fixed
// block-progression-dimension or any rotation, else Flow; position="relative" at 90 degrees gives
// Whole.
ContainerPlacement container_placement(const PagedRun& run, NodeId container) {
    if (const PropertyValue* value = own_value(run, container, PropertyId::AbsolutePosition)) {
        switch (property_keyword<PropertyId::AbsolutePosition>(*value)) {
            case keyword::AbsolutePosition::Absolute:
                return ContainerPlacement::Absolute;
            case keyword::AbsolutePosition::Fixed:
                return ContainerPlacement::Fixed;
            case keyword::AbsolutePosition::Auto:
                break;
        }
    }
    // The position shorthand says the same where absolute-position is not given.
    if (const PropertyValue* value = own_value(run, container, PropertyId::Position)) {
        switch (property_keyword<PropertyId::Position>(*value)) {
            case keyword::Position::Absolute:
                return ContainerPlacement::Absolute;
            case keyword::Position::Fixed:
                return ContainerPlacement::Fixed;
            case keyword::Position::Static:
            case keyword::Position::Relative:
                break;
        }
    }
    const ComputedStyle& style = run.style(container);
    if (style.block_progression_dimension ||
        rotation_of_degrees(style.reference_orientation) != Rotation::None) {
        return ContainerPlacement::Whole;
    }
    return ContainerPlacement::Flow;
}

// The height reference is 0, which the width reads only when turned a quarter, since it then comes
// from block-progression-dimension.
std::optional<std::int32_t> container_box_width(const ComputedStyle& style,
                                                std::int32_t reference_width) {
    return fixed_box(style, reference_width, 0).width;
}

// Width and height are the body's in its turned frame; the page size and the corner stay as the
// page has them.
PositionReference position_reference(const PageMasterGeometry& geometry) {
    const Rect& body = geometry.body.region.rect;
    const auto [width, height] = body_frame(geometry);
    return PositionReference{width,  height, geometry.page_width, geometry.page_height,
                             body.x, body.y};
}

Rotation body_rotation(const PageMasterGeometry& geometry) {
    // The region's computed value takes the master's when it gives none.
    return rotation_of_degrees(geometry.body.region.reference_orientation);
}

std::pair<std::int32_t, std::int32_t> body_frame(const PageMasterGeometry& geometry) {
    const Rect& body = geometry.body.region.rect;
    return frame_size(body_rotation(geometry), body.width, body.height);
}

// Top wins over bottom; bottom counts up from the reference's foot: reference_height 800, bottom
// 100, height 200 gives 500. Neither given gives 0.
std::int32_t ContainerPosition::y(std::int32_t height) const {
    if (top) {
        return *top;
    }
    if (bottom) {
        return sat_sub(sat_sub(reference_height, *bottom), height);
    }
    return 0;
}

RowSpec whole_container_row(const PagedRun& run, NodeId container, std::int32_t x,
                            std::int32_t width, std::int32_t available_height) {
    const ComputedStyle& style = run.style(container);
    RowSpec spec;
    spec.x = x;
    spec.width = width;
    spec.rows.push_back(RowLine{});
    RowCell cell;
    cell.node = container;
    cell.width = width;
    // The fixed height resolves against available_height; a quarter turn with none fixed takes
    // available_height whole.
    cell.frame =
        frame_of(style, width, fixed_box(style, width, available_height).height, available_height);
    // Hidden overflow is clipped by the container's block.
    cell.frame->clip = style.overflow == keyword::Overflow::ErrorIfOverflow;
    // The content is laid out as wide as the frame's inner width, which is the box's height when
    // turned a quarter.
    cell.ref_width = cell.frame->inner_width;
    spec.cells.push_back(std::move(cell));
    return spec;
}

RowSpec positioned_container_row(const PagedRun& run, NodeId container,
                                 const PositionReference& reference, ContainerPosition& position) {
    const ComputedStyle& style = run.style(container);
    // A fixed container measures against the page, any other against the region's content
    // rectangle.
    position.fixed = container_placement(run, container) == ContainerPlacement::Fixed;
    const std::int32_t ref_width = position.fixed ? reference.page_width : reference.width;
    const std::int32_t ref_height = position.fixed ? reference.page_height : reference.height;
    position.reference_height = ref_height;

    // The relative sides map to top, right, bottom and left in this fixed order for both the
    // border and the inset arrays.
    const BoxSide& before = at(style.sides, RelativeSide::Before);
    const BoxSide& after = at(style.sides, RelativeSide::After);
    const BoxSide& start = at(style.sides, RelativeSide::Start);
    const BoxSide& end = at(style.sides, RelativeSide::End);
    const SideLengths border = {before.border_width.millipoints(), end.border_width.millipoints(),
                                after.border_width.millipoints(), start.border_width.millipoints()};
    // Each inset is border plus padding, every padding resolved against the reference width.
    const SideLengths inset = {
        sat_add(border[kTop], padding_of(before, ref_width)),
        sat_add(border[kRight], padding_of(end, ref_width)),
        sat_add(border[kBottom], padding_of(after, ref_width)),
        sat_add(border[kLeft], padding_of(start, ref_width)),
    };
    const std::int32_t across = sat_add(inset[kLeft], inset[kRight]);
    const std::int32_t down = sat_add(inset[kTop], inset[kBottom]);

    // Left and right resolve against the reference width, top and bottom against its height; auto
    // leaves each empty.
    const std::optional<std::int32_t> left = offset(run, container, PropertyId::Left, ref_width);
    const std::optional<std::int32_t> right = offset(run, container, PropertyId::Right, ref_width);
    position.top = offset(run, container, PropertyId::Top, ref_height);
    position.bottom = offset(run, container, PropertyId::Bottom, ref_height);

    // Offsets on both sides fix the size the style leaves open; a box
    // squeezed below nothing is empty and its content overflows.
    FixedBox box = fixed_box(style, ref_width, ref_height);
    // The width is always fixed after this: reference 500, left 50, no right, borders and padding
    // 20 give room 450 and width 430; no offsets fill the whole reference.
    if (!box.width) {
        const std::int32_t room = sat_sub(sat_sub(ref_width, left.value_or(0)), right.value_or(0));
        box.width = std::max(0, sat_sub(room, across));
    }
    // The height is fixed only by both top and bottom; otherwise it stays open and follows the
    // content.
    if (!box.height && position.top && position.bottom) {
        box.height = std::max(
            0, sat_sub(sat_sub(sat_sub(ref_height, *position.top), *position.bottom), down));
    }
    const std::int32_t outer_width = sat_add(*box.width, across);
    // Left wins; else right counts in from the right edge: reference 500, right 40, outer width
    // 200 give x 260; neither gives 0.
    position.x = left ? *left : right ? sat_sub(sat_sub(ref_width, *right), outer_width) : 0;

    RowSpec spec;
    // The row starts at 0 because `position` carries where the area goes.
    spec.x = 0;
    spec.width = outer_width;
    spec.rows.push_back(RowLine{});
    RowCell cell;
    cell.node = container;
    cell.width = outer_width;
    // The area's edges sit half a border in from the outer box, while the content sits the full
    // border and padding in.
    cell.area_inset = {border[kTop] / 2, border[kRight] / 2, border[kBottom] / 2,
                       border[kLeft] / 2};
    cell.content_inset = inset;
    TraitRecord traits = block_traits(style);
    cell.frame = frame_of(style, *box.width, box.height, ref_height);
    // Either hidden overflow from the traits or error-if-overflow clips the frame.
    cell.frame->clip =
        traits.overflow == Overflow::Hidden || style.overflow == keyword::Overflow::ErrorIfOverflow;
    cell.traits = SharedTraits(std::move(traits));
    cell.ref_width = cell.frame->inner_width;
    spec.cells.push_back(std::move(cell));
    return spec;
}

}  // namespace lorp
