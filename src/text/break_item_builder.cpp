/*
 * Turns a paragraph's words, spaces and break points into boxes, glue and penalties in a
 * caller-owned vector, which the constructor clears. Justified text gets plain stretchable glue.
 * Ragged and centered text wrap each break in glue whose stretches cancel, so a line that does not
 * break there keeps its natural width. trailing_spaces_ marks where the spaces after the last word
 * begin, so forced_break() and finish() can cut them off. finish() ends the paragraph with a
 * forced break unless it already ends in one.
 */
#include "text/break_item_builder.h"

namespace lorp {

BreakItemBuilder::BreakItemBuilder(std::vector<BreakItem>& items, BreakItemStyle style)
    : items_(items), style_(style) {
    items_.clear();
}

void BreakItemBuilder::word(std::int32_t width) {
    if (style_.centered && !line_has_box_) {
        line_start();
    }
    items_.push_back(Box{width});
    line_has_box_ = true;
    after_word_ = true;
    trailing_spaces_ = no_space;
}

void BreakItemBuilder::space(std::int32_t width, std::int32_t stretch, std::int32_t shrink) {
    if (trailing_spaces_ == no_space) {
        trailing_spaces_ = items_.size();
    }
    if (style_.justified) {
        items_.push_back(Glue{width, stretch, shrink});
    } else if (after_word_) {
        // After a word, a space in ragged text becomes a break point. Its width sits in the glue
        // after the penalty, so the space is dropped when the line breaks there.
        ragged_break(Penalty{0, 0, false}, width);
    } else {
        items_.push_back(Glue{width, 0, 0});
    }
    after_word_ = false;
}

void BreakItemBuilder::hyphen_point(std::int32_t hyphen_width) {
    discretionary(Penalty{hyphen_width, style_.hyphen_penalty, true});
}

void BreakItemBuilder::break_opportunity() {
    discretionary(Penalty{0, 0, false});
}

void BreakItemBuilder::discretionary(const Penalty& penalty) {
    // Only the first break point after a word counts; a second one, or one that follows a space,
    // is ignored.
    if (!after_word_) {
        return;
    }
    after_word_ = false;
    if (style_.justified) {
        items_.push_back(penalty);
    } else {
        ragged_break(penalty, 0);
    }
}

void BreakItemBuilder::ragged_break(const Penalty& penalty, std::int32_t space_width) {
    items_.push_back(Penalty{0, never_break, false});
    items_.push_back(Glue{0, style_.ragged_stretch, 0});
    items_.push_back(penalty);
    if (!style_.centered) {
        items_.push_back(Glue{space_width, -style_.ragged_stretch, 0});
        return;
    }
    // When centered, this glue cancels both the stretch before the break and the stretch that
    // line_start adds after it, so the stretch totals zero across a point where the line does not
    // break.
    items_.push_back(Glue{space_width, -2 * style_.ragged_stretch, 0});
    line_start();
}

void BreakItemBuilder::line_start() {
    items_.push_back(Box{0});
    items_.push_back(Penalty{0, never_break, false});
    items_.push_back(Glue{0, style_.ragged_stretch, 0});
}

void BreakItemBuilder::forced_break() {
    drop_trailing_spaces();
    if (!line_has_box_) {
        items_.push_back(Box{0});
    }
    // The first penalty keeps the line from breaking before the fill.
    items_.push_back(Penalty{0, never_break, false});
    items_.push_back(Glue{0, style_.centered ? style_.ragged_stretch : fill_stretch, 0});
    items_.push_back(Penalty{0, always_break, false});
    line_has_box_ = false;
    after_word_ = false;
}

void BreakItemBuilder::finish() {
    drop_trailing_spaces();
    if (items_.empty()) {
        return;
    }
    const auto* last = std::get_if<Penalty>(&items_.back());
    if (last != nullptr && last->penalty <= always_break) {
        return;
    }
    forced_break();
}

void BreakItemBuilder::drop_trailing_spaces() {
    if (trailing_spaces_ != no_space) {
        items_.resize(trailing_spaces_);
        trailing_spaces_ = no_space;
    }
}

}  // namespace lorp
