#include "layout/paged/page_breaker.h"

#include <variant>

#include "layout/engine/saturating.h"

namespace lorp {

bool PageBreaker::feed(const PageItem& item, std::size_t index) {
    if (settled_) {
        return false;
    }
    if (const auto* gap = std::get_if<GapItem>(&item)) {
        if (!started_) {
            started_ = true;
            height_ = gap->page_start;
            return true;
        }
        if (!seen_line_) {
            // Nothing to end a page after yet: the gap is room at the top.
            height_ = sat_add(height_, gap->within);
            return true;
        }
        if (gap->rule == BreakRule::Forced) {
            forced_ = index;
            settled_ = true;
            return false;
        }
        if (!first_gap_after_line_.found) {
            first_gap_after_line_ = Candidate{index, true};
        }
        if (sat_add(height_, gap->page_end) <= available_) {
            feasible_[static_cast<int>(gap->rule)] = Candidate{index, true};
        }
        height_ = sat_add(height_, gap->within);
        settled_ = height_ > available_;
        return !settled_;
    }
    if (const auto* line = std::get_if<LineItem>(&item)) {
        started_ = true;
        if (seen_line_ && sat_add(height_, line->height) > available_) {
            settled_ = true;
            return false;
        }
        // The first line of a page goes on it even when it is too tall.
        height_ = sat_add(height_, line->height);
        seen_line_ = true;
        settled_ = height_ > available_ && first_gap_after_line_.found;
        return !settled_;
    }
    return true;
}

std::optional<std::size_t> PageBreaker::choice() const {
    if (forced_) {
        return forced_;
    }
    if (!settled_) {
        return std::nullopt;
    }
    for (const Candidate& c : feasible_) {
        if (c.found) {
            return c.index;
        }
    }
    if (first_gap_after_line_.found) {
        return first_gap_after_line_.index;
    }
    return std::nullopt;
}

}  // namespace lorp
