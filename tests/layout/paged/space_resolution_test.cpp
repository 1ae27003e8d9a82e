/*
 * Checks resolve_spaces, which turns a run of adjacent space specifiers into one resolved minimum,
 * optimum and maximum. Each case gives a run and an edge, SpaceEdge::Inside or AtBreak, and the
 * whole expected triple is compared.
 */
#include "layout/paged/space_resolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace lorp {
namespace {

// Builds an unforced specifier, of precedence 0 and conditional unless told otherwise.
SpaceSpecifier space(std::int32_t min, std::int32_t opt, std::int32_t max,
                     std::int32_t precedence = 0, bool conditional = true) {
    return SpaceSpecifier{min, opt, max, false, precedence, conditional};
}
SpaceSpecifier forced(std::int32_t length) {
    SpaceSpecifier s = SpaceSpecifier::fixed(length);
    s.forced = true;
    return s;
}

// Forced specifiers add up and the others drop, so 3000 + 4000 gives 7000 despite the precedence-5
// space. Otherwise the highest precedence wins, then the greatest optimum; equal optima take the
// greatest minimum and the least maximum. At a break, conditional specifiers drop, and the forced
// 5000 in the last case drops with them.
TEST(SpaceResolution, ResolvesRunsOfAdjacentSpaces) {
    struct Case {
        const char* name;
        std::vector<SpaceSpecifier> specifiers;
        SpaceEdge edge;
        ResolvedSpace expected;
    };
    const Case cases[] = {
        {"nothing", {}, SpaceEdge::Inside, {0, 0, 0}},
        {"greatest optimum wins",
         {space(0, 6000, 6000), space(0, 12000, 12000)},
         SpaceEdge::Inside,
         {0, 12000, 12000}},
        {"precedence before size",
         {space(0, 4000, 4000, 1), space(0, 12000, 12000)},
         SpaceEdge::Inside,
         {0, 4000, 4000}},
        {"forced ones add up, the rest drop out",
         {forced(3000), space(0, 20000, 20000, 5), forced(4000)},
         SpaceEdge::Inside,
         {7000, 7000, 7000}},
        {"equal optima: greatest minimum, least maximum",
         {space(1000, 5000, 9000), space(3000, 5000, 7000)},
         SpaceEdge::Inside,
         {3000, 5000, 7000}},
        {"conditional spaces drop at a break",
         {space(0, 12000, 12000), space(0, 2000, 2000, 0, false)},
         SpaceEdge::AtBreak,
         {0, 2000, 2000}},
        {"all conditional at a break",
         {space(0, 12000, 12000), forced(5000)},
         SpaceEdge::AtBreak,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolve_spaces(c.specifiers, c.edge), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace lorp
