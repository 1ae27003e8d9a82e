/*
 * Finds the page holding a named place and its corner there, by adding the offsets of each
 * enclosing area while climbing to the Page area.
 */
#include "render/pdf/named_destinations.h"

#include <cstdint>

namespace lorp {

std::optional<PlaceOnPage> locate_place(const AreaTree& tree, const NamedPlace& place) {
    // Area positions are relative to their parents: climb to the page.
    std::int64_t x = place.x;
    std::int64_t y = place.y;
    AreaId at = place.area;
    // The walk stops with no result when an id is not in the tree or the chain ends without
    // reaching a Page area.
    while (tree.contains(at)) {
        const Area& area = tree.get(at);
        if (area.kind == AreaKind::Page) {
            // The page's own offset is not added. The division by 1000 gives points, and y flips
            // to count up from the bottom: y 50000 on a page of height 792000 gives top 742.
            return PlaceOnPage{at, static_cast<double>(x) / 1000.0,
                               static_cast<double>(area.height - y) / 1000.0};
        }
        x += area.x;
        y += area.y;
        const std::optional<AreaId> parent = tree.parent(at);
        if (!parent) {
            break;
        }
        at = *parent;
    }
    return std::nullopt;
}

}  // namespace lorp
