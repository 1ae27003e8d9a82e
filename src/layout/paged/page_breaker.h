#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "layout/paged/page_items.h"

namespace lorp {

// Chooses where one page ends, looking at the candidates of that page only:
// the caller feeds it the page's items in order, starting with the gap the
// page starts at, until it answers that the page is settled or the flow has
// no more. Memory is that of a few counters, whatever the page holds.
//
// Of the gaps after at least one line whose page would fit, it takes the
// latest of the least resisting kind: free, then kept, then forbidden (a keep
// that cannot be honoured is given up rather than overflow the page). When
// none fits, as when the first line is taller than the page, the page ends
// at the first gap after a line and its content overflows. A forced break
// ends the page at once.
class PageBreaker {
public:
    explicit PageBreaker(std::int32_t available_height) : available_(available_height) {}

    // Feeds the item at position `index` of the caller's numbering. Answers
    // false once the page is settled: no later item can change the choice.
    bool feed(const PageItem& item, std::size_t index);

    // The index of the gap the page ends at, or nothing when every item fed
    // fits and the page is not settled (the flow ended on it).
    std::optional<std::size_t> choice() const;

    // The page's height so far, from its top to the end of the last item fed.
    std::int32_t height() const { return height_; }

private:
    struct Candidate {
        std::size_t index = 0;
        bool found = false;
    };
    // Feasible candidates by kind: free, kept, forbidden.
    Candidate feasible_[3];
    Candidate first_gap_after_line_;
    std::optional<std::size_t> forced_;
    std::int32_t available_;
    std::int32_t height_ = 0;
    bool started_ = false;
    bool seen_line_ = false;
    bool settled_ = false;
};

}  // namespace lorp
