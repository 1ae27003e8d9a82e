#pragma once

#include <cstdint>
#include <vector>

#include "error/result.h"
#include "fo/fo_tree.h"

namespace lorp {

struct PagedRun;

// What a column's content asks for: the width of its longest word, and the
// width its longest paragraph takes set on one line.
struct ContentWidths {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// The content widths of each of `columns` columns of `table`, from the
// cells that span one column, their padding and borders included. Tables
// nested in cells count for nothing, so each text is measured once however
// deep tables nest.
Result<std::vector<ContentWidths>> content_widths(PagedRun& run, NodeId table, std::size_t columns);

// The content widths of the text below `node`, its blocks each starting a
// line; tables nested in it count for nothing.
Result<ContentWidths> measure_content(PagedRun& run, NodeId node);

}  // namespace lorp
