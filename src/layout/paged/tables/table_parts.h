#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_records.h"
#include "layout/paged/tables/table_grid.h"

namespace lorp {

class MarkerLookup;
struct PagedRun;

// Whether `part` (a table's header or footer) holds an fo:retrieve-table-marker.
bool holds_table_marker(const FoTree& tree, NodeId part);

// The first fo:marker of the class an fo:retrieve-table-marker names in
// its table, in document order: what the header or footer shows while its
// height is measured, before any page is known.
std::optional<NodeId> first_table_marker(const FoTree& tree, NodeId retrieve_table_marker);

// The headers and footers whose content depends on the page: those holding
// an fo:retrieve-table-marker. Where such a part is shown, an empty Block
// as large as it stands in; once the page's markers are known, the part is
// laid out again for that page and its rows go into the Block.
class TableParts {
public:
    // Notes a part whose areas `shown` (rows stacked in one Block) show
    // again at breaks, laid out across `grid` as it stood when the part began.
    void add(AreaId shown, NodeId part, const TableGrid& grid);
    bool holds(AreaId shown) const { return shown_.count(shown) != 0; }

    // An empty Block standing in for `shown`, or for its row group
    // `group` (the first page's header rows, placed one by one).
    AreaId stand_in(AreaTree& areas, AreaId shown);
    // Row groups are counted per part, in the order they are asked for.
    AreaId stand_in_row(AreaTree& areas, AreaId shown, AreaId row);

    // Fills the stand-ins placed since the last call, `markers` answering
    // the parts' fo:retrieve-table-marker for the page numbered `page`.
    Status fill_placed(PagedRun& run, BlockTable& blocks, const MarkerLookup& markers,
                       std::string_view page);

private:
    struct Part {
        NodeId node = 0;
        TableGrid grid;
        std::uint32_t rows_stood_in = 0;
    };
    struct StandIn {
        AreaId area = 0;
        std::size_t part = 0;
        std::optional<std::uint32_t> group;  // all the part's rows when unset
    };

    std::vector<Part> parts_;
    std::unordered_map<AreaId, std::size_t> shown_;  // shown area, its part
    std::vector<StandIn> waiting_;                   // stand-ins not yet filled
};

}  // namespace lorp
