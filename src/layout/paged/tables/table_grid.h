#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fo/fo_tree.h"
#include "layout/paged/page_items.h"

namespace lorp {

struct PagedRun;

// What the rows of a table share: its content row, its columns and how
// its cells' borders meet. Column places are from the content's start.
struct TableGrid {
    NodeId table = 0;
    std::int32_t x = 0;  // the content's start, region coordinates
    std::int32_t width = 0;
    std::vector<std::int32_t> column_x;
    std::vector<std::int32_t> column_width;
    bool collapse = false;
    // border-separation, in the separate model: around every cell, and
    // before the first row and after the last.
    std::int32_t spacing_inline = 0;
    std::int32_t spacing_block = 0;
    bool first_group = true;
    // The footer, laid out after the bodies that follow it in the document.
    std::optional<NodeId> footer;
    bool footer_done = false;
};

// The columns of `table` across its content row: fo:table-column widths
// given as lengths, percentages of the table's width or proportional
// shares of what the others leave, number-columns-repeated; columns
// without a width, and those the first row needs beyond the declared
// ones, take equal shares. With table-layout="auto" those shares follow
// the widths of the columns' content instead.
TableGrid table_grid(const PagedRun& run, NodeId table, std::int32_t x, std::int32_t width);

}  // namespace lorp
