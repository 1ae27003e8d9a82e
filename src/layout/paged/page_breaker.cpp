#include "layout/paged/page_breaker.h"

#include <algorithm>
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
            shrink_ = sat_add(shrink_, gap->shrink);
            return true;
        }
        const PageFit here{sat_add(reach(sat_add(height_, gap->page_end)), notes_), shrink_};
        last_gap_ = here;
        last_index_ = index;
        if (gap->rule == BreakRule::Forced) {
            // The page after a forced break may end short, the pages before
            // it may not: a page squeezed to reach one ends rather at an
            // earlier break that fills it squeezing less, if it has one.
            const bool earlier = here.height > available_ && squeezed_before(index);
            if (!earlier) {
                forced_ = Candidate{index, true, here};
            }
            settled_ = true;
            return false;
        }
        if (!first_gap_after_line_.found) {
            first_gap_after_line_ = Candidate{index, true, here};
        }
        if (fits(here)) {
            const auto kind = static_cast<int>(gap->rule);
            if (here.height <= available_) {
                natural_[kind] = Candidate{index, true, here};
            } else if (squeezed_count_[kind] < kSqueezedKept) {
                squeezed_[kind][squeezed_count_[kind]++] = Candidate{index, true, here};
            }
        }
        height_ = sat_add(height_, gap->within);
        shrink_ = sat_add(shrink_, gap->shrink);
        settled_ = !fits(PageFit{sat_add(reach(height_), notes_), shrink_});
        return !settled_;
    }
    if (const auto* line = std::get_if<LineItem>(&item)) {
        started_ = true;
        std::int32_t notes = sat_add(notes_, notes_waiting_);
        const std::int32_t bottom =
            reach(sat_add(height_, std::max(line->height, std::max(0, line->hang))));
        if (seen_line_ && !fits(PageFit{sat_add(bottom, notes), shrink_})) {
            settled_ = true;
            return false;
        }
        const std::int32_t with_floats = sat_add(notes, floats_waiting_);
        if (fits(PageFit{sat_add(bottom, with_floats), shrink_})) {
            notes = with_floats;
        }
        if (line->hang > 0) {
            hang_bottom_ = std::max(hang_bottom_, sat_add(height_, line->hang));
        }
        floats_waiting_ = 0;
        // The first line of a page goes on it even when it (or its
        // footnotes) is too tall.
        height_ = sat_add(height_, line->height);
        notes_ = notes;
        notes_waiting_ = 0;
        seen_line_ = true;
        settled_ =
            !fits(PageFit{sat_add(reach(height_), notes_), shrink_}) && first_gap_after_line_.found;
        return !settled_;
    }
    return true;
}

void PageBreaker::end_flow() {
    // The flow closes with a gap, fed already: the page holds all of the flow
    // when not settled, and it is squeezed when that gap is past its foot.
    if (!settled_ && last_gap_.height > available_ && squeezed_before(last_index_)) {
        settled_ = true;
    }
}

bool PageBreaker::squeezed_before(std::size_t index) const {
    // A free break only: breaking a keep, or leaving room at the foot, is
    // worse than the squeeze.
    return squeezed_count_[0] > 0 && squeezed_[0][0].index < index;
}

const PageBreaker::Candidate* PageBreaker::chosen() const {
    if (forced_.found) {
        return &forced_;
    }
    if (!settled_) {
        return nullptr;
    }
    for (int kind = 0; kind < 3; ++kind) {
        if (squeezed_count_[kind] > 0) {
            return &squeezed_[kind][std::min(preferred_, squeezed_count_[kind] - 1)];
        }
        if (natural_[kind].found) {
            return &natural_[kind];
        }
    }
    return first_gap_after_line_.found ? &first_gap_after_line_ : nullptr;
}

std::size_t PageBreaker::squeezed_choices() const {
    if (forced_.found || !settled_) {
        return 0;
    }
    for (int kind = 0; kind < 3; ++kind) {
        if (squeezed_count_[kind] > 0 || natural_[kind].found) {
            return squeezed_count_[kind];
        }
    }
    return 0;
}

std::optional<std::size_t> PageBreaker::choice() const {
    const Candidate* c = chosen();
    return c != nullptr ? std::optional<std::size_t>(c->index) : std::nullopt;
}

PageFit PageBreaker::fit() const {
    const Candidate* c = chosen();
    return c != nullptr ? c->fit : last_gap_;
}

double PageBreaker::squeeze() const {
    const PageFit f = fit();
    const std::int64_t over = std::int64_t{f.height} - available_;
    if (over <= 0 || f.shrink <= 0) {
        return 0;
    }
    return std::min(1.0, static_cast<double>(over) / f.shrink);
}

}  // namespace lorp
