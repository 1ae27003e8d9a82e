#pragma once

#include <cstdint>

#include "fo/fo_tree.h"
#include "layout/paged/row_job.h"

namespace lorp {

struct PagedRun;

// A list item as a row of two cells, its label and its body, placed across
// the reference area `ref_start`, `ref_width` wide (region coordinates).
// label-end() and body-start() in their indents take the item's
// start-indent and the provisional distances; the content of each inherits
// its indents measured from there. `fix` corrects the indents the item
// inherits (those of an enclosing label or body).
RowSpec list_item_row(const PagedRun& run, NodeId item, std::int32_t ref_start,
                      std::int32_t ref_width, IndentFix fix);

}  // namespace lorp
