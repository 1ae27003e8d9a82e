#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/break_items.h"

namespace lorp {

// How a paragraph's spaces and breaks turn into items.
struct BreakItemStyle {
    // Justified spaces are plain glue that stretches and shrinks. Lines that
    // are not justified keep their spaces at natural width, and
    // each place to break lends the line ending there `ragged_stretch`:
    // glue(0, +stretch), penalty, glue(space, -stretch), which cancel on
    // lines that go on. A penalty(never) before the first glue keeps it from
    // being a break of its own: one with no stretch, never better than the
    // penalty after it, which would only add work.
    bool justified = false;
    // Centred lines take the ragged stretch at both ends: a break lends it
    // to the line ending there and to the line starting after it, the
    // paragraph's first line has it at its start, and its last line ends
    // with it rather than with a fill, so that all lines come out about as
    // long.
    bool centered = false;
    std::int32_t ragged_stretch = 10008;  // 10.008pt
    std::int32_t hyphen_penalty = 50;
};

// Builds the items of one paragraph from its words, spaces and break points,
// appending to `items` (cleared first). Each call appends a fixed pattern, so
// a caller that maps items back to text notes items.size() before a call.
//
// Spaces right before a forced break or the paragraph's end are dropped.
// Spaces and break points offer a break only right after a word: at a line's
// start, after a space or after another break point they add none, so each
// run of items between boxes holds at most one place to break.
class BreakItemBuilder {
public:
    BreakItemBuilder(std::vector<BreakItem>& items, BreakItemStyle style);

    // An unbreakable piece of text: box(width).
    void word(std::int32_t width);
    // Justified: glue(width, stretch, shrink). Ragged: penalty(never),
    // glue(0, +s), penalty(0), glue(width, -s), the space's own stretch and
    // shrink unused.
    void space(std::int32_t width, std::int32_t stretch, std::int32_t shrink);
    // A hyphenation point inside a word, setting a hyphen `hyphen_width` wide
    // when the line breaks there: a flagged penalty(hyphen_width,
    // hyphen_penalty), with the ragged stretch around it.
    void hyphen_point(std::int32_t hyphen_width);
    // A free break inside a word (after "/" or "-", between ideographs): an
    // unflagged penalty(0, 0), with the ragged stretch around it.
    void break_opportunity();
    // A line that must end here: penalty(never), glue(0, fill),
    // penalty(forced). An empty line holds an empty box.
    void forced_break();
    // Ends the paragraph as a forced break does, unless it is empty or
    // already ends with one.
    void finish();

private:
    // A break inside a word: the penalty alone, or ragged_break's pattern.
    void discretionary(const Penalty& penalty);
    // penalty(never), glue(0, +s), `penalty`, glue(space_width, -s); when
    // centred, glue(space_width, -2s) and line_start().
    void ragged_break(const Penalty& penalty, std::int32_t space_width);
    // Centred: box(0), penalty(never), glue(0, +s), the stretch at a line's
    // start, kept by the box when a break comes before it.
    void line_start();
    void drop_trailing_spaces();

    std::vector<BreakItem>& items_;
    BreakItemStyle style_;
    bool line_has_box_ = false;  // since the last forced break
    bool after_word_ = false;    // the last piece was a word
    static constexpr std::size_t no_space = SIZE_MAX;
    std::size_t trailing_spaces_ = no_space;  // first item of the spaces at the end
};

}  // namespace lorp
