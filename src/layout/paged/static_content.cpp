/*
 * Lays an fo:static-content into one page region. layout_static_content builds a clipped, possibly
 * rotated region area and attaches it to the page, then calls stack_static_blocks. That function
 * runs the block stacker over the content and places every item on that one area with a page
 * placer. The page text and the marker lookup are handed to the stacker before it produces items.
 * The bottom the placer answers then drives display-align, which moves the region's child areas
 * down afterwards.
 */
#include "layout/paged/static_content.h"

#include <vector>

#include "area/rotation_frame.h"
#include "layout/engine/saturating.h"
#include "layout/paged/page_placement.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"

namespace lorp {

// Produces all the items first and places them in a single place_page call on the given area, so
// no page break is taken here.
Result<std::int32_t> stack_static_blocks(PagedRun& run, NodeId content, AreaId area,
                                         std::int32_t width, std::string_view page_text,
                                         const MarkerLookup* markers) {
    BlockTable blocks;
    BlockStacker stacker(run, content, blocks, width);
    stacker.set_page_text(page_text);
    stacker.set_markers(markers);
    std::vector<PageItem> items;
    if (Status s = stacker.produce_all(items); !s.ok()) {
        return std::move(s).error();
    }
    PagePlacer placer(run.pass.areas, blocks);
    std::vector<AnchorItem> anchors;
    if (Status s = placer.place_page(items, area, anchors); !s.ok()) {
        return std::move(s).error();
    }
    return placer.content_bottom();
}

Status layout_static_content(PagedRun& run, NodeId static_content, AreaId page, AreaKind kind,
                             const RegionGeometry& region, std::string_view page_text,
                             const MarkerLookup& markers) {
    const Rect& rect = region.rect;
    // The area takes the region's rectangle in page coordinates; its content is stacked in the
    // frame worked out below.
    Area area = Area::at(kind, rect.x, rect.y, rect.width, rect.height);
    TraitRecord traits;
    if (region.node) {
        // The background comes only from a region node; without one, the trait record keeps its
        // defaults apart from overflow and rotation.
        traits.background_color = visible(run.style(*region.node).background_color);
    }
    traits.overflow = Overflow::Hidden;
    // A turned region lays its content out in a frame of its own, turned
    // into its box when drawn, as the body does.
    traits.rotation = rotation_of_degrees(region.reference_orientation);
    // Width and height of the content frame under that rotation: the blocks are stacked
    // frame_width wide and aligned against frame_height.
    const auto [frame_width, frame_height] = frame_size(traits.rotation, rect.width, rect.height);
    area.traits = run.pass.traits.intern(traits);
    const AreaId region_area = run.pass.areas.add(std::move(area));
    if (Status s = run.pass.areas.attach_child(page, region_area); !s.ok()) {
        return s;
    }

    Result<std::int32_t> bottom =
        stack_static_blocks(run, static_content, region_area, frame_width, page_text, &markers);
    if (!bottom) {
        return std::move(bottom).error();
    }

    std::int32_t shift = 0;
    // Room is the frame's unused height below the content. E.g. a 72000 frame with content ending
    // at 30000 leaves 42000, all of it shifted for After and 21000 for Center.
    const std::int32_t room = sat_sub(frame_height, *bottom);
    if (region.display_align == keyword::DisplayAlign::After) {
        shift = room;
    } else if (region.display_align == keyword::DisplayAlign::Center) {
        shift = room / 2;
    }
    // Content taller than the frame gives negative room and no shift, so it stays at the top and
    // the hidden overflow clips it.
    if (shift > 0) {
        // Only the region area's direct children are moved.
        for (std::optional<AreaId> child = run.pass.areas.first_child(region_area); child;
             child = run.pass.areas.next_sibling(*child)) {
            Area& placed = run.pass.areas.get(*child);
            placed.y = sat_add(placed.y, shift);
        }
    }
    return ok_status();
}

}  // namespace lorp
