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
#include "layout/paged/inserts/insert_queue.h"
#include "layout/paged/page_items.h"
#include "layout/paged/page_placement.h"

namespace lorp {

struct PagedRun;
class MarkerLookup;

// Content set apart from the flow on the pages of a page-sequence: the
// footnotes at the foot of the region-body, under the separator, or the
// before-floats at its top. Breaking a page, it tells what room those cited
// so far take; placing it, it sets those whose citations (anchors) the page
// holds, after those carried over from earlier pages, as far as the room the
// flow's content leaves holds them. What does not fit goes on to the next
// page: a footnote cut between lines, a float whole.
class PageInserts {
public:
    enum class Place : std::uint8_t { Foot, Top };

    // `width` is the region-body's; `separator` the static content shown
    // above the footnotes of each page that has any.
    PageInserts(PagedRun& run, BlockTable& blocks, std::int32_t width, Place place,
                std::optional<NodeId> separator = std::nullopt);

    InsertQueue& queue() { return queue_; }
    const InsertQueue& queue() const { return queue_; }

    // Room taken on the next page by those earlier pages could not hold,
    // with the separator; 0 when there are none.
    std::int32_t carried(const MarkerLookup& markers);
    // Room one cited on the page adds: its height, and the separator when
    // it is the first there.
    std::int32_t cost_of(NodeId body, bool first_on_page, const MarkerLookup& markers);

    // Whether some cited on pages made already wait for room.
    bool waiting() const { return !queue_.notes().empty() && queue_.notes().front().cited; }

    // Notes the citations among the anchors of a page's flow content.
    void cite(std::span<const AnchorItem> page_anchors);

    // Places those cited so far in `body`, a region `height` tall whose
    // flow content takes `content` of it, those carried over first. Anchors
    // met in them are appended to `anchors`. Answers the height they take.
    Result<std::int32_t> place(AreaId body, std::int32_t height, std::int32_t content,
                               std::vector<AnchorItem>& anchors, std::string_view page_text,
                               const MarkerLookup& markers);

    // The height of the separator shown above the page's first one.
    std::int32_t separator_height(const MarkerLookup& markers);

private:
    PagedRun& run_;
    InsertQueue queue_;
    PagePlacer placer_;
    std::int32_t width_;
    Place place_;
    AnchorItem::Kind cited_by_;
    std::optional<NodeId> separator_;
    std::optional<std::int32_t> separator_height_;
    std::vector<AreaId> placed_;  // scratch: the areas set on one page
};

}  // namespace lorp
