#pragma once

#include <optional>

#include "fo/fo_tree.h"
#include "layout/paged/row_job.h"
#include "layout/paged/tables/table_grid.h"

namespace lorp {

struct PagedRun;

// The rows of a table part from `first` (an fo:table-row, or a cell of a
// part without rows) on, as few as the cells spanning rows bind together,
// as one group across the table's content row. Rows from loose cells
// follow starts-row and ends-row, or end once the columns are full.
// `next` is where the part goes on after the group.
RowSpec table_row_group(const PagedRun& run, TableGrid& grid, NodeId first,
                        std::optional<NodeId>& next);

}  // namespace lorp
