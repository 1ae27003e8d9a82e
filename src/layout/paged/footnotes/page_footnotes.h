#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_records.h"
#include "layout/paged/footnotes/footnote_queue.h"
#include "layout/paged/page_items.h"
#include "layout/paged/page_placement.h"

namespace lorp {

struct PagedRun;
class MarkerLookup;

// The footnotes of a page-sequence's pages. Breaking a page, it tells what
// room the footnotes cited so far take at the foot; placing it, it sets the
// footnotes whose citations the page holds (after those carried over from
// earlier pages) at the foot of the region-body, under the separator, as
// many of their lines as the room below the flow's content holds. What does
// not fit goes on to the next page, cut between lines.
class PageFootnotes {
public:
    // `width` is the region-body's; `separator` the static content shown
    // above the footnotes of each page that has any.
    PageFootnotes(PagedRun& run, BlockTable& blocks, std::int32_t width,
                  std::optional<NodeId> separator);

    FootnoteQueue& queue() { return queue_; }

    // Room taken at the foot of the next page by the footnotes earlier pages
    // could not hold, with the separator above them; 0 when there are none.
    std::int32_t carried(const MarkerLookup& markers);
    // Room a footnote cited on the page adds: its height, and the separator
    // when it is the first footnote there.
    std::int32_t cost_of(NodeId body, bool first_on_page, const MarkerLookup& markers);

    // Whether footnotes cited on pages made already wait for room.
    bool waiting() const { return !queue_.notes().empty() && queue_.notes().front().cited; }

    // Notes the citations among the anchors of a page's flow content.
    void cite(std::span<const AnchorItem> page_anchors);

    // Places the footnotes cited so far in `body`, a region `height` tall
    // whose flow content ends at `content_bottom`, those carried over first.
    // Anchors met in the footnotes are appended to `anchors`.
    Status place(AreaId body, std::int32_t height, std::int32_t content_bottom,
                 std::vector<AnchorItem>& anchors, std::string_view page_text,
                 const MarkerLookup& markers);

private:
    std::int32_t separator_height(const MarkerLookup& markers);

    PagedRun& run_;
    FootnoteQueue queue_;
    PagePlacer placer_;
    std::int32_t width_;
    std::optional<NodeId> separator_;
    std::optional<std::int32_t> separator_height_;
    std::vector<AreaId> placed_;  // scratch: the areas of one page's footnotes
};

}  // namespace lorp
