/*
 * Lays out each footnote or float body once, at the queue's width, into a flat list of page items,
 * records the height of stacking them whole, and keeps them in a deque in the order they were
 * added. Lookups scan the deque from its front, so when a body appears twice the earliest entry
 * answers.
 */
#include "layout/paged/inserts/insert_queue.h"

#include <limits>
#include <utility>

#include "layout/paged/block_stacker.h"
#include "layout/paged/page_breaker.h"

namespace lorp {

std::int32_t stacked_height(std::span<const PageItem> items) {
    // The room is the int32 maximum, so the items and not a page height bound what is fed; fit()
    // then gives the height of everything taken.
    PageBreaker breaker(std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!breaker.feed(items[i], i)) {
            break;
        }
    }
    return breaker.fit().height;
}

Status InsertQueue::add(PagedRun& run, NodeId body, BlockTable& blocks, std::string_view page_text,
                        const MarkerLookup* markers) {
    PendingInsert note;
    note.body = body;
    BlockStacker stacker(run, body, blocks, width_);
    stacker.set_page_text(page_text);
    stacker.set_markers(markers);
    if (Status s = stacker.produce_all(note.items); !s.ok()) {
        return s;
    }
    note.height = stacked_height(note.items);
    notes_.push_back(std::move(note));
    return ok_status();
}

std::int32_t InsertQueue::height_of(NodeId body) const {
    for (const PendingInsert& note : notes_) {
        if (note.body == body) {
            return note.height;
        }
    }
    // A body that was never added counts as taking no room.
    return 0;
}

std::optional<AreaId> InsertQueue::first_pending_line() const {
    for (const PendingInsert& note : notes_) {
        // Starts at `from`, skipping the items earlier pages already placed.
        for (std::size_t i = note.from; i < note.items.size(); ++i) {
            if (const auto* line = std::get_if<LineItem>(&note.items[i])) {
                return line->area;
            }
        }
    }
    return std::nullopt;
}

}  // namespace lorp
