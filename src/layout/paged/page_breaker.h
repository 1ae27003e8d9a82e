#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "layout/engine/saturating.h"
#include "layout/paged/page_items.h"

namespace lorp {

// What a page holds up to a break: its height with every space at its
// optimum, and how much the spaces within it may give up.
struct PageFit {
    std::int32_t height = 0;
    std::int32_t shrink = 0;
};

// Chooses where one page ends, looking at the candidates of that page only:
// the caller feeds it the page's items in order, starting with the gap the
// page starts at, until it answers that the page is settled or the flow has
// no more. Memory is that of a few counters, whatever the page holds.
//
// A page fits when its content, its spaces shrunk as far as their minimums
// allow, is no taller than the page. Of the gaps after at least one line
// whose page would fit, it looks at the least resisting kind first: free,
// then kept, then forbidden (a keep that cannot be honoured is given up
// rather than overflow the page). Within a kind, a page that fills the
// height by shrinking its spaces least is preferred to one that leaves room
// at the foot: the first gap past the natural height that fits when shrunk
// (or a later one the caller prefers), else the latest gap that fits at its
// natural height. When none fits, as when the first line
// is taller than the page, the page ends at the first gap after a line and
// its content overflows. A forced break ends the page at once, and so does the
// flow's end (see end_flow), unless the page must shrink its spaces to reach
// it and has a free break past its natural height before: the page before a
// forced break may end short, so the page ends there, squeezed less. A side
// float takes no height of the flow but must end on the page that holds it:
// every break after it is measured to its foot at least.
class PageBreaker {
public:
    // A breaker that may not shrink spaces takes every page at its natural height.
    explicit PageBreaker(std::int32_t available_height, bool may_shrink = true)
        : available_(available_height), may_shrink_(may_shrink) {}

    // Room at the foot of the page for footnotes, taken with the next line
    // fed (the line that cites them): a page must hold the line and its
    // footnotes both, unless the line is the page's first.
    void add_footnote(std::int32_t height) { notes_waiting_ = sat_add(notes_waiting_, height); }
    // Room at the top of the page for a float anchored in the next line fed,
    // taken if the page holds the line and the float both; else the float
    // waits for a later page and the line does not.
    void add_float(std::int32_t height) { floats_waiting_ = sat_add(floats_waiting_, height); }

    // Tells the breaker the flow has no more items: its end is a break the
    // page must take, as a forced one is.
    void end_flow();

    // Feeds the item at position `index` of the caller's numbering. Answers
    // false once the page is settled: no later item can change the choice.
    bool feed(const PageItem& item, std::size_t index);

    // The index of the gap the page ends at, or nothing when every item fed
    // fits and the page is not settled (the flow ended on it).
    std::optional<std::size_t> choice() const;

    // The chosen page's fit, and how far its spaces must shrink for it to
    // fit: 0 (they keep their optimum) to 1 (down to their minimums).
    PageFit fit() const;
    double squeeze() const;

    // When the page ends by shrinking its spaces, the gaps of the chosen kind
    // it may end at that way, first to last (the first four): how many there
    // are (0 when the page does not end so), and the one to take, 0 (the
    // first, which squeezes least) unless told otherwise.
    std::size_t squeezed_choices() const;
    void prefer(std::size_t choice) { preferred_ = choice; }

private:
    struct Candidate {
        std::size_t index = 0;
        bool found = false;
        PageFit fit;
    };

    // A height on the page, or the foot of the lowest hanging content above
    // it, whichever is lower.
    std::int32_t reach(std::int32_t height) const { return std::max(height, hang_bottom_); }
    bool fits(PageFit f) const {
        return std::int64_t{f.height} - (may_shrink_ ? f.shrink : 0) <= available_;
    }
    const Candidate* chosen() const;
    // Whether a page that must shrink its spaces to reach a forced break (or
    // the flow's end) at `index` has an earlier free break to end at instead.
    bool squeezed_before(std::size_t index) const;

    static constexpr std::size_t kSqueezedKept = 4;

    // Candidates by kind (free, kept, forbidden): the latest that fits at its
    // natural height, and the first few that fit only with their spaces shrunk.
    Candidate natural_[3];
    Candidate squeezed_[3][kSqueezedKept];
    std::size_t squeezed_count_[3] = {};
    std::size_t preferred_ = 0;
    Candidate first_gap_after_line_;
    Candidate forced_;
    PageFit last_gap_;
    std::size_t last_index_ = 0;
    std::int32_t available_;
    bool may_shrink_ = true;
    std::int32_t height_ = 0;
    std::int32_t shrink_ = 0;
    std::int32_t notes_ = 0;
    std::int32_t notes_waiting_ = 0;
    std::int32_t floats_waiting_ = 0;
    std::int32_t hang_bottom_ = 0;  // of the side floats fed
    bool started_ = false;
    bool seen_line_ = false;
    bool settled_ = false;
};

}  // namespace lorp
