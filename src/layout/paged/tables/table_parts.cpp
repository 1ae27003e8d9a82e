#include "layout/paged/tables/table_parts.h"

#include <algorithm>
#include <variant>

#include "layout/paged/block_stacker.h"
#include "layout/paged/markers/nearest_table.h"
#include "layout/paged/paged_context.h"

namespace lorp {

namespace {

// Calls visit(node) on `top` and the elements below it in document order,
// until visit answers true; answers whether one did.
template <typename Visit>
bool find_below(const FoTree& tree, NodeId top, Visit&& visit) {
    // Depth-first with an explicit stack; a non-element node is skipped along with everything
    // under it.
    std::vector<NodeId> pending{top};
    while (!pending.empty()) {
        const NodeId node = pending.back();
        pending.pop_back();
        if (tree.node(node).element() == nullptr) {
            continue;
        }
        if (visit(node)) {
            return true;
        }
        const std::size_t at = pending.size();
        for (std::optional<NodeId> c = tree.node(node).first_child(); c;
             c = tree.node(*c).next_sibling()) {
            pending.push_back(*c);
        }
        // Children are pushed in order and then reversed, so the first child pops first and the
        // visit keeps document order.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
    }
    return false;
}

}  // namespace

bool holds_table_marker(const FoTree& tree, NodeId part) {
    return find_below(tree, part, [&](NodeId node) {
        return tree.node(node).element()->kind() == FoElement::RetrieveTableMarker;
    });
}

std::optional<NodeId> first_table_marker(const FoTree& tree, NodeId retrieve_table_marker) {
    const auto* wanted =
        tree.node(retrieve_table_marker).element()->attributes<RetrieveTableMarkerAttributes>();
    // The search covers the whole table, header and footer included, and stops at the first marker
    // whose class name matches.
    const std::optional<NodeId> table = nearest_table(tree, retrieve_table_marker);
    if (wanted == nullptr || !table) {
        return std::nullopt;
    }
    std::optional<NodeId> found;
    find_below(tree, *table, [&](NodeId node) {
        const FoElementData* element = tree.node(node).element();
        if (element->kind() != FoElement::Marker) {
            return false;
        }
        const auto* marker = element->attributes<MarkerAttributes>();
        if (marker != nullptr && marker->marker_class_name == wanted->retrieve_class_name) {
            found = node;
        }
        return found.has_value();
    });
    return found;
}

void TableParts::add(AreaId shown, NodeId part, const TableGrid& grid) {
    shown_.emplace(shown, parts_.size());
    parts_.push_back(Part{part, grid, 0});
}

AreaId TableParts::stand_in(AreaTree& areas, AreaId shown) {
    const Area& whole = areas.get(shown);
    const AreaId area =
        areas.add(Area::at(AreaKind::Block, whole.x, whole.y, whole.width, whole.height));
    // `shown` must have been added, since shown_.at throws std::out_of_range otherwise.
    waiting_.push_back(StandIn{area, shown_.at(shown), std::nullopt});
    return area;
}

AreaId TableParts::stand_in_row(AreaTree& areas, AreaId shown, AreaId row) {
    const Area& group = areas.get(row);
    const AreaId area =
        areas.add(Area::at(AreaKind::Block, group.x, group.y, group.width, group.height));
    Part& part = parts_[shown_.at(shown)];
    // The counter is per part: the nth call for a part gets group n − 1, matching the nth row line
    // when the part is laid out again.
    waiting_.push_back(StandIn{area, shown_.at(shown), part.rows_stood_in++});
    return area;
}

Status TableParts::fill_placed(PagedRun& run, BlockTable& blocks, const MarkerLookup& markers,
                               std::string_view page) {
    AreaTree& areas = run.pass.areas;
    std::vector<PageItem> items;
    for (std::size_t k = 0; k < waiting_.size();) {
        const StandIn in = waiting_[k];
        if (areas.contains(in.area) && !areas.parent(in.area)) {
            ++k;  // not placed yet
            continue;
        }
        if (!areas.contains(in.area)) {
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(k));
        // The part again, its row groups one line each.
        const Part& part = parts_[in.part];
        BlockStacker stacker(run, part.node, blocks, part.grid.width);
        stacker.adopt_table(part.grid);
        stacker.set_table_markers(&markers);
        stacker.set_page_text(page);
        items.clear();
        if (Status s = stacker.produce_all(items); !s.ok()) {
            return s;
        }
        std::uint32_t group = 0;
        std::int32_t y = 0;
        for (const PageItem& item : items) {
            const auto* line = std::get_if<LineItem>(&item);
            // Only lines with no band_top, or band_top 0, count as row groups; each advances the
            // group index and y whether attached or not.
            if (line == nullptr || (line->band_top && *line->band_top != 0)) {
                continue;
            }
            Area& area = areas.get(line->area);
            if (!in.group || *in.group == group) {
                area.y = in.group ? 0 : y;
                if (in.group) {
                    area.x = 0;
                }
                if (Status s = areas.attach_child(in.area, line->area); !s.ok()) {
                    return s;
                }
            }
            y += area.height;
            ++group;
        }
    }
    return ok_status();
}

}  // namespace lorp
