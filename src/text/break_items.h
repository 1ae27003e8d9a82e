#pragma once

#include <cstdint>
#include <limits>
#include <variant>

namespace lorp {

// What a paragraph is broken over: boxes, glue and penalties, widths in
// millipoints.

// Content kept whole on one line: a word, a syllable, an inline picture.
struct Box {
    std::int32_t width = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

// Space that stretches or shrinks with its line. Glue right after a box is a
// place to break; a break there drops the glue, and glue (and penalties) at
// the start of a line are dropped too.
struct Glue {
    std::int32_t width = 0;
    std::int32_t stretch = 0;  // fill_stretch: without limit
    std::int32_t shrink = 0;

    friend bool operator==(const Glue&, const Glue&) = default;
};

// A place to break at a cost. `width` is set only when the line ends here (a
// hyphen). `flagged` marks hyphenation points: two in a row cost extra, and a
// pass that does not hyphenate ignores them.
struct Penalty {
    std::int32_t width = 0;
    std::int32_t penalty = 0;
    bool flagged = false;

    friend bool operator==(const Penalty&, const Penalty&) = default;
};

using BreakItem = std::variant<Box, Glue, Penalty>;

// Penalties of never_break and more forbid a break; always_break and less force one.
inline constexpr std::int32_t never_break = 1000;
inline constexpr std::int32_t always_break = -1000;

// Stretch without limit, for the glue that fills a paragraph's last line: a
// line holding it has adjustment ratio 0 whenever it is not too long.
inline constexpr std::int32_t fill_stretch = std::numeric_limits<std::int32_t>::max();

}  // namespace lorp
