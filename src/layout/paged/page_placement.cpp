/*
 * Builds the Block and line areas of one page at a time from its items, keeping a stack of open
 * fragments whose innermost is the parent of what is placed next. place_page reopens the blocks
 * carried over in continuing_, then walks the items, moving y down by line heights and by gap
 * heights less their share of shrink, opening and closing fragments at block edges. Fragments
 * still open at the end are closed at the page's foot and recorded for the next call. Positions
 * are worked out in region coordinates and made relative to the parent as each area is attached.
 */
#include "layout/paged/page_placement.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "layout/engine/saturating.h"
#include "layout/paged/area_copy.h"

namespace lorp {

namespace {

using side::kBottom;
using side::kLeft;
using side::kRight;
using side::kTop;

}  // namespace

// The top border counts only on the first fragment or when retained. Example: x 100, left border
// 4, right 6 gives area_x 102 and a width 5 less than the border box. Height stays 0 until close.
Status PagePlacer::open(BlockSlot block, std::int32_t top, bool first, AreaId region) {
    const BlockRecord& record = blocks_.at(block);
    const std::int32_t parent_x = open_.empty() ? 0 : open_.back().area_x;
    const std::int32_t parent_y = open_.empty() ? 0 : open_.back().area_y;
    const std::int32_t top_border =
        first || record.border_before_retained ? record.border[kTop] : 0;
    const std::int32_t area_x = sat_add(record.x, record.border[kLeft] / 2);
    const std::int32_t area_y = sat_add(top, top_border / 2);
    const std::int32_t width =
        sat_sub(record.width, (record.border[kLeft] + record.border[kRight]) / 2);
    Area area =
        Area::at(AreaKind::Block, sat_sub(area_x, parent_x), sat_sub(area_y, parent_y), width, 0);
    area.traits = record.traits;
    const AreaId id = areas_.add(std::move(area));
    // Attached before the push, so parent_area still names the enclosing fragment or the region.
    if (Status s = areas_.attach_child(parent_area(region), id); !s.ok()) {
        return s;
    }
    open_.push_back(Fragment{block, id, top, area_x, area_y, first});
    return ok_status();
}

Status PagePlacer::place_repeated(AreaId shown, std::int32_t y) {
    Result<AreaId> copy = parts_ != nullptr && parts_->holds(shown)
                              ? Result<AreaId>(parts_->stand_in(areas_, shown))
                              : copy_areas(areas_, shown);
    if (!copy) {
        return std::move(copy).error();
    }
    const Fragment& f = open_.back();
    Area& area = areas_.get(*copy);
    // The header's x is in region coordinates, so only the fragment's corner is taken off.
    area.x = sat_sub(area.x, f.area_x);
    area.y = sat_sub(y, f.area_y);
    return areas_.attach_child(f.area, *copy);
}

// Example: area_y 20, bottom 120, a shown bottom border of 4 gives height 120 − 20 − 2 = 98.
void PagePlacer::close(std::int32_t bottom, bool last) {
    const Fragment f = open_.back();
    open_.pop_back();
    const BlockRecord& record = blocks_.at(f.block);
    const bool top_shown = f.first || record.border_before_retained;
    const bool bottom_shown = last || record.border_after_retained;
    const std::int32_t bottom_border = bottom_shown ? record.border[kBottom] : 0;
    Area& area = areas_.get(f.area);
    area.height = sat_sub(sat_sub(bottom, f.area_y), bottom_border / 2);
    // An edge not drawn on this fragment gets width 0 in the area's traits; they are edited only
    // when such an edge has a width.
    if ((!top_shown && record.border[kTop] != 0) ||
        (!bottom_shown && record.border[kBottom] != 0)) {
        TraitRecord& traits = area.traits.edit();
        if (traits.border_widths) {
            if (!top_shown) {
                (*traits.border_widths)[kTop] = 0;
            }
            if (!bottom_shown) {
                (*traits.border_widths)[kBottom] = 0;
            }
        }
    }
}

Result<AreaId> PagePlacer::take_bands(std::span<const PageItem> items, std::size_t& i) {
    const auto& first = std::get<LineItem>(items[i]);
    const std::int32_t from = *first.band_top;
    std::int32_t to = sat_add(from, first.height);
    // The bands that follow without space between them, up to the page's end.
    while (i + 2 < items.size()) {
        const auto* gap = std::get_if<GapItem>(&items[i + 1]);
        const auto* next = std::get_if<LineItem>(&items[i + 2]);
        if (gap == nullptr || next == nullptr || gap->within != 0 || gap->shrink != 0 ||
            next->area != first.area || next->band_top != to) {
            break;
        }
        to = sat_add(to, next->height);
        i += 2;
    }
    // A span covering the group from its top down places the group itself, uncut.
    if (from == 0 && to >= areas_.get(first.area).height) {
        return first.area;  // all of it: the group itself
    }
    // bands_ records where this cut stops, for the next cut of the same group.
    return cut_band(areas_, first.area, from, to, bands_);
}

Status PagePlacer::place_page(std::span<const PageItem> items, AreaId region,
                              std::vector<AnchorItem>& anchors, double squeeze) {
    // Blocks going on from the previous page open again at the top, each
    // inside the retained top edges of those around it.
    std::int32_t top = 0;
    // continuing_ is outermost first, so each block reopens inside the one before; with retained
    // tops 10 then 6, the inner opens at 10 and content starts at 16.
    for (BlockSlot block : continuing_) {
        if (Status s = open(block, top, false, region); !s.ok()) {
            return s;
        }
        const BlockRecord& record = blocks_.at(block);
        top = sat_add(top, record.retained_before);
        // The repeated header ends where content starts, inside the retained top edge.
        if (record.repeated_header) {
            const std::int32_t at = sat_sub(top, record.repeated_header_height);
            if (Status s = place_repeated(*record.repeated_header, at); !s.ok()) {
                return s;
            }
        }
    }
    continuing_.clear();

    // items must begin and end with a GapItem; std::get throws otherwise.
    const std::size_t last = items.size() - 1;
    // With no line on the page at_page_top stays true, so edge_y never reads this 0.
    std::size_t last_line = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::holds_alternative<LineItem>(items[i])) {
            last_line = i;
        }
    }

    // Content starts below what the opening gap puts at the page's top.
    std::int32_t y = std::get<GapItem>(items.front()).page_start;
    std::int32_t gap_top = 0;
    std::int32_t given_up = 0;  // what the last gap's spaces gave up to fit the page
    bool at_page_top = true;
    std::int32_t hang_bottom = 0;  // the foot of the side floats placed
    // Where a block edge lies: before the page's first line it belongs to
    // the gap the page starts at and is measured from the page's top; after
    // its last line it belongs to the gap the page ends at.
    const auto edge_y = [&](std::int32_t offset, std::int32_t offset_at_break, std::size_t i) {
        if (at_page_top) {
            return offset_at_break;
        }
        // Between lines an edge moves up by what its gap gave up, but not above the gap's top:
        // offset 12 with 5 given up lies at gap_top + 7.
        return sat_add(gap_top,
                       i > last_line ? offset_at_break : std::max(0, sat_sub(offset, given_up)));
    };
    for (std::size_t i = 1; i < items.size(); ++i) {
        const PageItem& item = items[i];
        // Out-of-flow lines keep the position their area already has and do not move y; a Page
        // placement falls back to the region when it has no parent.
        if (const auto* line = std::get_if<LineItem>(&item);
            line != nullptr && line->placement != LinePlacement::Flow) {
            const std::optional<AreaId> page = areas_.parent(region);
            const AreaId parent = line->placement == LinePlacement::Page && page ? *page : region;
            if (Status s = areas_.attach_child(parent, line->area); !s.ok()) {
                return s;
            }
        } else if (line != nullptr) {
            AreaId placed = line->area;
            std::int32_t height = line->height;
            // take_bands moves i to the last band merged, so the loop resumes after it.
            if (line->band_top) {
                Result<AreaId> band = take_bands(items, i);
                if (!band) {
                    return std::move(band).error();
                }
                placed = *band;
                height = areas_.get(placed).height;
            }
            const AreaId parent = parent_area(region);
            const std::int32_t parent_x = open_.empty() ? 0 : open_.back().area_x;
            const std::int32_t parent_y = open_.empty() ? 0 : open_.back().area_y;
            Area& area = areas_.get(placed);
            area.x = sat_sub(area.x, parent_x);
            area.y = sat_sub(y, parent_y);
            if (Status s = areas_.attach_child(parent, placed); !s.ok()) {
                return s;
            }
            // Side floats take no room, but their foot counts toward content_bottom.
            if (line->hang > 0) {
                hang_bottom = std::max(hang_bottom, sat_add(y, line->hang));
            }
            y = sat_add(y, height);
            gap_top = y;
            given_up = 0;
            at_page_top = false;
        } else if (const auto* gap = std::get_if<GapItem>(&item)) {
            // The closing gap adds no height here; its page_end is added after the loop.
            if (i != last) {
                // A full page takes its share of what the spaces may give up
                // where the blocks after them start.
                given_up = static_cast<std::int32_t>(std::llround(squeeze * gap->shrink));
                gap_top = y;
                y = sat_add(y, sat_sub(gap->within, given_up));
            }
        } else if (const auto* end = std::get_if<BlockEndItem>(&item)) {
            // The innermost fragment is closed as the block's last and its slot released.
            close(edge_y(end->offset, end->offset_at_break, i), true);
            blocks_.release(end->block);
        } else if (const auto* start = std::get_if<BlockStartItem>(&item)) {
            const std::int32_t at = edge_y(start->offset, start->offset_at_break, i);
            if (Status s = open(start->block, at, true, region); !s.ok()) {
                return s;
            }
        } else {
            anchors.push_back(std::get<AnchorItem>(item));
            // The anchor takes the y reached so far, from the region's top.
            anchors.back().y = y;
        }
    }

    // What is still open goes on to the next page: each fragment ends inside
    // the retained bottom edges of those around it.
    const GapItem& end_gap = std::get<GapItem>(items.back());
    // Every fragment still open keeps its retained bottom edge on this page.
    std::int32_t retained = 0;
    for (const Fragment& f : open_) {
        retained = sat_add(retained, blocks_.at(f.block).retained_after);
    }
    const std::int32_t page_end = sat_add(gap_top, end_gap.page_end);
    // Example: page_end 500, retained 8 (outer) and 4 (inner): bottom starts at 488, the inner
    // closes at 492 and the outer at 500, each footer at the bottom before its block's retained
    // edge is added.
    std::int32_t bottom = sat_sub(page_end, retained);
    // Floats hanging below the last line can make the content's bottom lower than the page end.
    bottom_ = std::max(page_end, hang_bottom);
    // Filled from the back as fragments are popped, so the outermost block stays first.
    continuing_.resize(open_.size());
    for (std::size_t k = open_.size(); k-- > 0;) {
        const BlockSlot block = open_.back().block;
        continuing_[k] = block;
        if (const std::optional<AreaId> footer = blocks_.at(block).repeated_footer) {
            if (Status s = place_repeated(*footer, bottom); !s.ok()) {
                return s;
            }
        }
        bottom = sat_add(bottom, blocks_.at(block).retained_after);
        close(bottom, false);
    }
    return ok_status();
}

}  // namespace lorp
