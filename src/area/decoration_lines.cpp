/*
 * Places a run's underline, overline and line-through relative to the baseline, working from the
 * face's ascent and descent.
 */
#include "area/decoration_lines.h"

#include <algorithm>

namespace lorp {

DecorationLines decoration_lines(const TextDecoration& decoration, std::int32_t ascent,
                                 std::int32_t descent) {
    // Negative metrics count as zero, and widening to 64 bits keeps up * 11 from overflowing;
    // ascent 10000 puts an overline at -11000 and descent 7 gives thickness max(0, 1) = 1.
    const std::int64_t up = std::max(ascent, 0);
    const std::int64_t down = std::max(descent, 0);
    DecorationLines lines;
    lines.thickness = static_cast<std::int32_t>(std::max<std::int64_t>(down / 8, 1));
    if (decoration.underline) {
        lines.centres[lines.count++] = static_cast<std::int32_t>(down / 2);
    }
    if (decoration.overline) {
        lines.centres[lines.count++] = static_cast<std::int32_t>(-(up * 11 / 10));
    }
    if (decoration.line_through) {
        lines.centres[lines.count++] = static_cast<std::int32_t>(-(up * 45 / 100));
    }
    return lines;
}

}  // namespace lorp
