/*
 * Places fo:float nodes beside the flow and records them so that later blocks can narrow around
 * them. float_side maps the float keyword to a side, swapping inside and outside by page parity,
 * and declared_width picks a width from the float's children. layout_float puts a Float area at
 * the current y, past the floats already on that side, and stacks the children inside it as
 * blocks. It then sets the area's height and appends a FloatRecord to FloatLists. width_at and
 * drop_ended let the flow query and prune those lists as y moves down.
 */
#include "layout/engine/float_layout.h"

#include <algorithm>
#include <optional>
#include <string>

#include "layout/engine/block_layout.h"
#include "layout/engine/fo_access.h"
#include "layout/engine/saturating.h"
#include "layout/property_reader.h"
#include "layout/traits/compute_traits.h"

namespace lorp {

namespace {

// Height used when the children leave no positive content height.
constexpr std::int32_t kDefaultFloatHeight = 50000;
// Temporary height while the children are laid out; it is replaced at the end.
constexpr std::int32_t kInitialFloatHeight = 1000;

// Any value that names no side ("none", "before", an unknown text, a value
// that is not a text) leaves the float out altogether.
std::optional<FloatSide> float_side(const PropertyList& properties, bool page_is_odd) {
    const std::optional<keyword::Float> value =
        read_keyword<keyword::Float>(properties, PropertyId::Float);
    if (!value) {
        return std::nullopt;
    }
    switch (*value) {
        case keyword::Float::Left:
        case keyword::Float::Start:
            return FloatSide::Left;
        case keyword::Float::Right:
        case keyword::Float::End:
            return FloatSide::Right;
        case keyword::Float::Inside:
            // On an odd page, inside means left and outside means right; on an even page it is the
            // reverse.
            return page_is_odd ? FloatSide::Left : FloatSide::Right;
        case keyword::Float::Outside:
            return page_is_odd ? FloatSide::Right : FloatSide::Left;
        case keyword::Float::Before:
        case keyword::Float::None:
            break;
    }
    return std::nullopt;
}

// A missing, zero or negative length gives nullopt.
std::optional<std::int32_t> positive_length(const PropertyList& properties, PropertyId id) {
    std::optional<std::int32_t> value = read_length(properties, id);
    return value && *value > 0 ? value : std::nullopt;
}

// The first positive width that the float's children declare.
std::optional<std::int32_t> declared_width(const LayoutRun& run, NodeId float_node) {
    // Children are checked in order. Each child's width or inline-progression-dimension counts,
    // and an external-graphic also offers its content-width.
    for (NodeId child : run.fo.children(float_node)) {
        const PropertyList* properties = properties_of(run.fo, child);
        if (properties == nullptr) {
            continue;
        }
        for (PropertyId id : {PropertyId::Width, PropertyId::InlineProgressionDimension}) {
            if (auto width = positive_length(*properties, id)) {
                return width;
            }
        }
        if (is_element(run.fo, child, FoElement::ExternalGraphic)) {
            for (PropertyId id : {PropertyId::ContentWidth, PropertyId::Width}) {
                if (auto width = positive_length(*properties, id)) {
                    return width;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// A float whose bottom equals y counts as ended.
void FloatLists::drop_ended(std::int32_t y) {
    const auto ended = [y](const FloatRecord& f) { return f.bottom <= y; };
    left.erase(std::remove_if(left.begin(), left.end(), ended), left.end());
    right.erase(std::remove_if(right.begin(), right.end(), ended), right.end());
}

// Sums the widths of the floats on that side whose span [top, bottom) contains y. Example: left
// floats 20000 and 15000 wide, both covering y, give 35000.
std::int32_t FloatLists::width_at(FloatSide side, std::int32_t y) const {
    std::int32_t total = 0;
    for (const FloatRecord& f : side == FloatSide::Left ? left : right) {
        if (f.top <= y && y < f.bottom) {
            total = sat_add(total, f.width);
        }
    }
    return total;
}

Status layout_float(LayoutRun& run, NodeId float_node, AreaId region, std::int32_t y,
                    std::int32_t available_width, bool page_is_odd, FloatLists& lists) {
    const PropertyList* properties = properties_of(run.fo, float_node);
    if (properties == nullptr) {
        return ok_status();
    }
    const std::optional<FloatSide> side = float_side(*properties, page_is_odd);
    if (!side) {
        return ok_status();
    }
    // With no declared width, the float takes the whole available width.
    const std::int32_t width = declared_width(run, float_node).value_or(available_width);
    // A left float starts after the left floats active at y. Example for the right: available
    // 100000, width 30000 and right floats 20000 give x 50000.
    const std::int32_t x = *side == FloatSide::Left ? lists.width_at(FloatSide::Left, y)
                                                    : sat_sub(sat_sub(available_width, width),
                                                              lists.width_at(FloatSide::Right, y));

    Area area = Area::at(AreaKind::Float, x, y, width, kInitialFloatHeight);
    area.traits = compute_traits(*properties);
    const AreaId id = run.areas.add(std::move(area));
    if (Status s = run.areas.attach_child(region, id); !s.ok()) {
        return s;
    }

    // t is the y inside the float where the next child block goes; each one stacks below the last
    // placed block.
    std::int32_t t = 0;
    for (NodeId child : run.fo.children(float_node)) {
        Result<std::optional<AreaId>> block = layout_block(run, child, id, t, width);
        if (!block.ok()) {
            return std::move(block).error();
        }
        if (*block) {
            const Area& placed = run.areas.get(**block);
            t = sat_add(placed.y, placed.height);
        }
    }
    // t below 1 means no block added height, so the fixed default applies.
    const std::int32_t height = t < 1 ? kDefaultFloatHeight : t;
    run.areas.get(id).height = height;
    // The record spans [y, y + height) and is what width_at and drop_ended test against.
    FloatRecord record{id, y, sat_add(y, height), width, *side};
    (*side == FloatSide::Left ? lists.left : lists.right).push_back(record);
    return ok_status();
}

}  // namespace lorp
