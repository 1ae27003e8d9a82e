#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_records.h"
#include "layout/paged/page_items.h"

namespace lorp {

struct PagedRun;
class MarkerLookup;

// A footnote body (or a before-float) laid out whole when its citation is
// read, waiting to be placed at the foot (the top) of a page: its items as a
// flow of their own (a gap, then lines with gaps between them, then the
// closing gap), and how far earlier pages have taken them.
struct PendingInsert {
    NodeId body = 0;
    std::vector<PageItem> items;
    std::size_t from = 0;     // the gap the part still to place starts at
    std::int32_t height = 0;  // of that part, stacked from its gap
    bool cited = false;       // its citation is on a page made already
};

// The footnotes (or floats) read and not yet placed to their end, in the
// order of their citations. The flow's stacker (and the stackers of its
// cells) add to it; the pages take from its front.
class InsertQueue {
public:
    explicit InsertQueue(std::int32_t width) : width_(width) {}

    // Lays out `body` across the region's width and queues it. Footnotes and
    // floats inside it are read as plain content.
    Status add(PagedRun& run, NodeId body, BlockTable& blocks, std::string_view page_text,
               const MarkerLookup* markers);

    std::deque<PendingInsert>& notes() { return notes_; }
    const std::deque<PendingInsert>& notes() const { return notes_; }

    // The height still to place of the queued content of `body`.
    std::int32_t height_of(NodeId body) const;

    // The first area of a line not yet placed, which later pages still read.
    std::optional<AreaId> first_pending_line() const;

private:
    std::deque<PendingInsert> notes_;
    std::int32_t width_;
};

// The height of a run of items stacked from its first gap (at a page's top)
// to its last (at a page's foot), every space at its optimum.
std::int32_t stacked_height(std::span<const PageItem> items);

}  // namespace lorp
