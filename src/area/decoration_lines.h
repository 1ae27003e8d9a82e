#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "area/trait_record.h"

namespace lorp {

// Where the lines of a run's text-decoration lie, for renderers that draw
// them as rectangles: each line's centre as a distance below the baseline
// (negative above it) and their common thickness, in millipoints.
struct DecorationLines {
    std::array<std::int32_t, 3> centres{};
    std::size_t count = 0;
    std::int32_t thickness = 0;
};

// The lines of `decoration` on text whose face rises `ascent` above the
// baseline and falls `descent` below it, placed as FOP places them: an
// underline half the descent below the baseline, a line-through 0.45 and an
// overline 1.1 times the ascent above it, each an eighth of the descent
// thick (at least a millipoint).
DecorationLines decoration_lines(const TextDecoration& decoration, std::int32_t ascent,
                                 std::int32_t descent);

}  // namespace lorp
