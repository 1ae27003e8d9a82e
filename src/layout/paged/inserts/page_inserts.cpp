/*
 * Footnotes sit at the foot of the region, under a separator, and before-floats sit at its top;
 * both are queued with their bodies already laid out. While a page is being broken, carried() and
 * cost_of() report the room these need. cite() marks the entries whose anchors lie on a finished
 * page, and place() then moves the cited front of the queue into block areas inside the region
 * body. A note placed whole is popped from the queue. A footnote cut part way has its `from`
 * advanced and its height recomputed, so the next page resumes from that point.
 */
#include "layout/paged/inserts/page_inserts.h"

#include <algorithm>

#include "layout/engine/saturating.h"
#include "layout/paged/page_breaker.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/static_content.h"

namespace lorp {

// cited_by_ picks the anchor kind cite() reacts to: footnote anchors for Foot, before-float
// anchors for Top.
PageInserts::PageInserts(PagedRun& run, BlockTable& blocks, std::int32_t width, Place place,
                         std::optional<NodeId> separator)
    : run_(run),
      queue_(width),
      placer_(run.pass.areas, blocks),
      width_(width),
      place_(place),
      cited_by_(place == Place::Foot ? AnchorItem::Kind::Footnote : AnchorItem::Kind::BeforeFloat),
      separator_(separator) {}

// Cached after the first call, including the 0 given when there is no separator or it fails to lay
// out. It is measured in a scratch area attached to no page.
std::int32_t PageInserts::separator_height(const MarkerLookup& markers) {
    if (!separator_height_) {
        separator_height_ = 0;
        if (separator_) {
            // Measured once, in an area no page holds.
            const AreaId scratch = run_.pass.areas.add(Area::at(AreaKind::FootnoteSeparator));
            Result<std::int32_t> bottom =
                stack_static_blocks(run_, *separator_, scratch, width_, {}, &markers);
            separator_height_ = bottom.ok() ? *bottom : 0;
        }
    }
    return *separator_height_;
}

// Sums only the leading run of cited entries and stops at the first uncited one, since place()
// takes only from the front while entries are cited.
std::int32_t PageInserts::carried(const MarkerLookup& markers) {
    std::int32_t height = 0;
    for (const PendingInsert& note : queue_.notes()) {
        if (!note.cited) {
            break;
        }
        height = sat_add(height, note.height);
    }
    return waiting() ? sat_add(height, separator_height(markers)) : 0;
}

std::int32_t PageInserts::cost_of(NodeId body, bool first_on_page, const MarkerLookup& markers) {
    const std::int32_t height = queue_.height_of(body);
    // Example: a 12000 note with a 3000 separator costs 15000 as the page's first and 12000 after
    // that.
    return first_on_page ? sat_add(height, separator_height(markers)) : height;
}

// Each anchor marks at most one entry, the first with the same body.
void PageInserts::cite(std::span<const AnchorItem> page_anchors) {
    for (const AnchorItem& anchor : page_anchors) {
        if (anchor.kind != cited_by_) {
            continue;
        }
        for (PendingInsert& note : queue_.notes()) {
            if (note.body == anchor.node) {
                note.cited = true;
                break;
            }
        }
    }
}

Result<std::int32_t> PageInserts::place(AreaId body, std::int32_t height,
                                        std::int32_t content_bottom,
                                        std::vector<AnchorItem>& anchors,
                                        std::string_view page_text, const MarkerLookup& markers) {
    std::deque<PendingInsert>& notes = queue_.notes();
    if (!waiting()) {
        return 0;
    }
    AreaTree& areas = run_.pass.areas;
    placed_.clear();
    std::int32_t used = 0;
    if (place_ == Place::Foot) {
        // The separator area goes first in placed_, so it is stacked above the notes; `first`
        // below marks where the notes begin.
        const AreaId separator = areas.add(Area::at(AreaKind::FootnoteSeparator, 0, 0, width_, 0));
        placed_.push_back(separator);
        if (separator_) {
            Result<std::int32_t> bottom =
                stack_static_blocks(run_, *separator_, separator, width_, page_text, &markers);
            if (!bottom) {
                return std::move(bottom).error();
            }
            areas.get(separator).height = *bottom;
            used = *bottom;
        }
    }
    const std::size_t first = placed_.size();
    // Example: a 700000 region with content ending at 600000 leaves 100000, less whatever the
    // separator uses.
    const std::int32_t room = sat_sub(height, content_bottom);
    while (!notes.empty() && notes.front().cited) {
        PendingInsert& note = notes.front();
        const std::span<const PageItem> rest =
            std::span<const PageItem>(note.items).subspan(note.from);
        const std::int32_t left = sat_sub(room, used);
        // A page whose flow holds nothing takes some of it even when it does
        // not fit, so that every page moves them on.
        const bool forced = placed_.size() == first && content_bottom == 0;
        // The default is the whole rest. For floats, `needed` stays at the full height, so a float
        // is placed whole or not at all.
        std::size_t stop = rest.size() - 1;
        std::int32_t needed = note.height;
        if (place_ == Place::Foot) {
            // The whole of it unless the breaker cuts it before its last gap.
            PageBreaker breaker(left);
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (!breaker.feed(rest[i], i)) {
                    break;
                }
            }
            // choice() gives a cut only when the breaker made one; otherwise the whole rest stays
            // chosen.
            stop = breaker.choice().value_or(stop);
            needed = breaker.fit().height;
        }
        // `forced` holds only for the first note on a page whose flow is empty, so such a page
        // never stays bare.
        if (needed > left && !forced) {
            break;
        }
        const bool whole = stop + 1 == rest.size();
        // Each one's part on the page is a plain block of its own.
        const AreaId area = areas.add(Area::at(AreaKind::Block, 0, 0, width_, 0));
        if (Status s = placer_.place_page(rest.first(stop + 1), area, anchors); !s.ok()) {
            return std::move(s).error();
        }
        areas.get(area).height = placer_.content_bottom();
        used = sat_add(used, placer_.content_bottom());
        placed_.push_back(area);
        if (whole) {
            notes.pop_front();
            continue;
        }
        // The gap at `stop` becomes the first item of what remains. Example: `from` 0 and `stop` 5
        // make the next page start at item 5.
        note.from += stop;
        note.height = stacked_height(std::span<const PageItem>(note.items).subspan(note.from));
        // A cut note stays at the front of the queue, so the notes behind it wait for the next
        // page.
        break;
    }
    if (placed_.size() == first) {
        return 0;  // nothing fitted: the separator waits too
    }
    // Stacked down from the region's top, or up from its foot.
    std::int32_t y = place_ == Place::Top ? 0 : sat_sub(height, used);
    for (AreaId area : placed_) {
        Area& a = areas.get(area);
        a.y = y;
        y = sat_add(y, a.height);
        if (Status s = areas.attach_child(body, area); !s.ok()) {
            return std::move(s).error();
        }
    }
    return used;
}

}  // namespace lorp
