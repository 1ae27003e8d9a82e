#pragma once

#include <cstdint>
#include <optional>

#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/paged_layout.h"
#include "layout/paged/pages/layout_master_set.h"

namespace lorp {

struct PagedRun;

// What the page numbering of a page-sequence asks of the pages after it:
// the parity its last page must have, if any.
enum class EndParity : std::uint8_t { Any, Odd, Even };

struct SequencePages {
    std::uint64_t first_number = 1;  // the number of its first page
    // The parity force-page-count gives the sequence's last page.
    EndParity end = EndParity::Any;
};

// Lays out one fo:page-sequence on as many pages as its flow needs, one page
// at a time: each page's master chosen as it starts, its flow content broken
// and placed, then its static content laid out. Pages asked for by breaks to
// odd or even pages and by force-page-count are added blank. Answers the
// number the next page would have.
Result<std::uint64_t> layout_page_sequence(PagedRun& run, NodeId sequence,
                                           const LayoutMasterSet& masters,
                                           const PagedLayoutOptions& options,
                                           const SequencePages& pages);

}  // namespace lorp
