#include "area/decoration_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorp {
namespace {

TEST(DecorationLines, PlacedByTheFacesAscentAndDescent) {
    // 40pt Helvetica: 28.72pt of ascent, 8.28pt of descent.
    const struct {
        TextDecoration decoration;
        std::int32_t ascent, descent;
        std::vector<std::int32_t> centres;
        std::int32_t thickness;
    } cases[] = {
        {{true, false, false}, 28720, 8280, {4140}, 1035},
        {{false, true, false}, 28720, 8280, {-31592}, 1035},
        {{false, false, true}, 28720, 8280, {-12924}, 1035},
        // Underline, overline and line-through in that order.
        {{true, true, true}, 7180, 2070, {1035, -7898, -3231}, 258},
        {{false, false, false}, 7180, 2070, {}, 258},
        // A face without descent still draws a line a millipoint thick.
        {{true, false, false}, 1000, 0, {0}, 1},
        {{true, true, false}, -5, -5, {0, 0}, 1},
    };
    for (const auto& c : cases) {
        const DecorationLines lines = decoration_lines(c.decoration, c.ascent, c.descent);
        EXPECT_EQ(
            std::vector<std::int32_t>(lines.centres.begin(), lines.centres.begin() + lines.count),
            c.centres);
        EXPECT_EQ(lines.thickness, c.thickness);
    }
}

}  // namespace
}  // namespace lorp
