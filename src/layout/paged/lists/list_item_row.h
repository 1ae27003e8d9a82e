#pragma once

#include <cstdint>

#include "fo/fo_tree.h"
#include "layout/paged/row_job.h"

namespace lorp {

struct PagedRun;

// A list item as a row of two cells, its label and its body, placed across
// the reference area `ref_start`, `ref_width` wide (region coordinates).
// label-end() and body-start() in their indents take the enclosing list
// block's start-indent and provisional distances; the content of each
// inherits its indents measured from there.
RowSpec list_item_row(const PagedRun& run, NodeId item, std::int32_t ref_start,
                      std::int32_t ref_width);

}  // namespace lorp
