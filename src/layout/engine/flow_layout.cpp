/*
 * Lays out a flow's children into a RegionBody area on the page, either as a single column that
 * wraps around floats or as several columns filled in order. layout_flow makes the region, reads
 * column-count and column-gap, and picks the path. single_column tracks y and a FloatLists. Floats
 * are placed at the current y without moving it, "clear" moves y below the named floats, and each
 * block is narrowed by the floats at its y and shifted right past the left ones. multi_column
 * works out the column geometry, opens each block's area itself, and moves to the next column on
 * breaks or overflow, never past the last one.
 */
#include "layout/engine/flow_layout.h"

#include <algorithm>
#include <optional>
#include <string>

#include "layout/engine/block_layout.h"
#include "layout/engine/float_layout.h"
#include "layout/engine/fo_access.h"
#include "layout/engine/saturating.h"
#include "layout/property_reader.h"
#include "layout/traits/compute_traits.h"

namespace lorp {

namespace {

// The gap used when column-gap is absent.
constexpr std::int32_t kDefaultColumnGap = 12000;

// The lowest bottom among the floats that "clear" names and that reach below y.
std::int32_t cleared_y(const PropertyList& properties, const FloatLists& lists, std::int32_t y) {
    // With no clear value, or inside, outside or none, y comes back unchanged. Example: y 10000, a
    // left float ending at 30000, clear left: the result is 30000.
    const std::optional<keyword::Clear> clear =
        read_keyword<keyword::Clear>(properties, PropertyId::Clear);
    if (!clear) {
        return y;
    }
    bool left = false;
    bool right = false;
    switch (*clear) {
        case keyword::Clear::Left:
        case keyword::Clear::Start:
            left = true;
            break;
        case keyword::Clear::Right:
        case keyword::Clear::End:
            right = true;
            break;
        case keyword::Clear::Both:
            left = right = true;
            break;
        case keyword::Clear::Inside:
        case keyword::Clear::Outside:
        case keyword::Clear::None:
            break;
    }
    std::int32_t result = y;
    const auto consider = [&](const std::vector<FloatRecord>& floats) {
        for (const FloatRecord& f : floats) {
            if (f.bottom > y) {
                result = std::max(result, f.bottom);
            }
        }
    };
    if (left) {
        consider(lists.left);
    }
    if (right) {
        consider(lists.right);
    }
    return result;
}

Status single_column(LayoutRun& run, NodeId flow, AreaId region, const Rect& body) {
    // Decides whether inside and outside floats go left or right.
    const bool page_is_odd = run.context.page_number % 2 == 1;
    FloatLists floats;
    std::int32_t y = 0;
    for (NodeId child : run.fo.children(flow)) {
        // Floats that end at or above y are pruned before each child, so width_at sees only live
        // ones.
        floats.drop_ended(y);
        if (is_element(run.fo, child, FoElement::Float)) {
            if (Status s = layout_float(run, child, region, y, body.width, page_is_odd, floats);
                !s.ok()) {
                return s;
            }
            // A float does not move y, so the next block starts beside it.
            continue;
        }
        if (const PropertyList* properties = properties_of(run.fo, child)) {
            y = cleared_y(*properties, floats, y);
        }
        const std::int32_t left = floats.width_at(FloatSide::Left, y);
        const std::int32_t right = floats.width_at(FloatSide::Right, y);
        Result<std::optional<AreaId>> block =
            layout_block(run, child, region, y, sat_sub(sat_sub(body.width, left), right));
        if (!block.ok()) {
            return std::move(block).error();
        }
        if (*block) {
            Area& area = run.areas.get(**block);
            // The block was placed at its start indent; this moves it right past the left floats.
            if (left > 0) {
                area.x = sat_add(area.x, left);
            }
            y = sat_add(area.y, area.height);
        }
    }
    return ok_status();
}

// The column breaks a block asks for before itself. "column" is the obvious
// one; the page-level values break the column too, since a page sequence
// never makes a second page. ("always" is no break-before keyword, and
// validation refuses it before layout could see it.)
bool breaks_before(const PropertyList& properties) {
    const std::optional<keyword::Break> value =
        read_keyword<keyword::Break>(properties, PropertyId::BreakBefore);
    return value && *value != keyword::Break::Auto;
}

// After a block only "column" breaks the column.
bool breaks_after(const PropertyList& properties) {
    return read_keyword<keyword::Break>(properties, PropertyId::BreakAfter) ==
           keyword::Break::Column;
}

Status multi_column(LayoutRun& run, NodeId flow, AreaId region, const Rect& body,
                    std::int32_t count, std::int32_t gap) {
    const std::int32_t column_height = body.height;
    // Example: width 100000, gap 12000, three columns: (100000 - 24000) / 3 = 25333.
    const std::int32_t column_width = sat_sub(body.width, sat_mul(gap, count - 1)) / count;
    std::int32_t column = 0;
    std::int32_t state_y = 0;
    for (NodeId child : run.fo.children(flow)) {
        const PropertyList* properties = properties_of(run.fo, child);
        if (!is_block_level(run.fo, child) || properties == nullptr) {
            continue;
        }
        BlockMetrics m = read_block_metrics(*properties, run.context.traits);
        std::int32_t y = sat_add(state_y, m.space_before);
        state_y = y;
        // A break before is honoured only if a further column exists; in the last column it is
        // ignored.
        if (breaks_before(*properties) && column + 1 < count) {
            ++column;
            y = state_y = 0;
        }
        // Space-before enters this test twice: once inside y, once on its own.
        const std::int64_t needed = std::int64_t{m.space_before} + m.space_after + y + m.font_size;
        // Example: height 50000, y 40000, font size 12000, no spaces: 52000 is more than 50000, so
        // the block moves to the top of the next column.
        if (column_height < needed && column + 1 < count) {
            ++column;
            y = 0;
        }
        // y moves on by the font size, the area's starting height, not by the height of the
        // laid-out content.
        state_y = sat_add(y, m.font_size);

        // Example: column 2, width 25333, gap 12000 gives 74666 plus the start indent.
        const std::int32_t x = sat_add(m.start_indent, sat_mul(column, sat_add(column_width, gap)));
        const std::int32_t width = sat_sub(sat_sub(column_width, m.start_indent), m.end_indent);
        Area area = Area::at(AreaKind::Block, x, y, width, m.font_size);
        area.traits = std::move(m.traits);
        const AreaId id = run.areas.add(std::move(area));
        if (Status s = run.areas.attach_child(region, id); !s.ok()) {
            return s;
        }
        // Fills the area opened here; layout_block would open a second one.
        if (Status s = layout_block_content(run, child, id, m.text_indent); !s.ok()) {
            return s;
        }
        state_y = sat_add(state_y, m.space_after);
        // In the last column a break after is ignored, and state_y keeps growing.
        if (breaks_after(*properties) && column + 1 < count) {
            ++column;
            state_y = 0;
        }
    }
    return ok_status();
}

}  // namespace

Status layout_flow(LayoutRun& run, NodeId flow, AreaId page, const Rect& body) {
    const PropertyList* properties = properties_of(run.fo, flow);
    Area region = Area::at(AreaKind::RegionBody, body.x, body.y, body.width, body.height);
    if (properties != nullptr) {
        // The region takes its colour from the flow's color property.
        region.traits.edit().color = read_color(*properties, PropertyId::Color);
    }
    const AreaId id = run.areas.add(std::move(region));
    if (Status s = run.areas.attach_child(page, id); !s.ok()) {
        return s;
    }
    std::int64_t count = 1;
    std::int32_t gap = kDefaultColumnGap;
    if (properties != nullptr) {
        // A missing column-count counts as 1, and any count of 1 or less, including zero or
        // negative values, takes the single-column path.
        count = read_integer(*properties, PropertyId::ColumnCount).value_or(1);
        gap = read_length(*properties, PropertyId::ColumnGap).value_or(kDefaultColumnGap);
    }
    if (count > 1) {
        // Validation keeps column-count small; clamp anyway so the arithmetic stays 32-bit.
        return multi_column(run, flow, id, body,
                            static_cast<std::int32_t>(std::min<std::int64_t>(count, 1 << 16)), gap);
    }
    return single_column(run, flow, id, body);
}

}  // namespace lorp
