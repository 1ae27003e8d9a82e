// The leader procedure through render_pdf.
#include "render/pdf/leader_drawing.h"

#include <gtest/gtest.h>

#include "render/pdf/render_test_support.h"

namespace lorp {
namespace {

using render_test::content;
using render_test::PageTree;
using render_test::text_area;

// Holds the inputs of one leader case. An unset thickness or style is left to the renderer, which
// the first rule case shows as 0.5 pt and a solid line.
struct Leader {
    LeaderPattern pattern;
    std::optional<std::int32_t> thickness;
    std::optional<RuleStyle> style;
    std::int32_t height;
};

// Draws one leader area at x 10 pt, 20 pt from the top, 100 pt wide. It has a text child whose
// output must not appear, and the function returns the page content.
std::string drawn(const Leader& leader, AreaKind kind = AreaKind::Inline) {
    PageTree t;
    Area area = Area::at(kind, 10000, 20000, 100000, leader.height);
    area.traits.edit().leader_pattern = leader.pattern;
    area.traits.edit().rule_thickness = leader.thickness;
    area.traits.edit().rule_style = leader.style;
    const AreaId id = t.child(std::move(area));
    // A leader's children are never drawn.
    t.child(id, text_area(t.tree, 0, 0, "child"));
    return content(t.tree);
}

TEST(LeaderDrawing, RuleIsOneCentredHorizontalLine) {
    struct Case {
        Leader leader;
        const char* expected;
    };
    // The other cases follow the same formula in points: 792 - 20 - 1 - (12 - 1) / 2 = 765.5, and
    // with height 11 the middle is 766. Double is drawn as one solid line.
    const Case cases[] = {
        // 0.5pt by default: y = 792 - 20 - 0.5 - (12 - 0.5) / 2.
        {{LeaderPattern::Rule, std::nullopt, std::nullopt, 12000},
         "0.000 0.000 0.000 RG\n0.500 w\n[] 0 d\n10.000 765.750 m 110.000 765.750 l S\n"},
        {{LeaderPattern::Rule, 1000, RuleStyle::Dashed, 12000},
         "0.000 0.000 0.000 RG\n1.000 w\n[6 3] 0 d\n10.000 765.500 m 110.000 765.500 l S\n"},
        {{LeaderPattern::Rule, 1000, RuleStyle::Dotted, 11000},
         "0.000 0.000 0.000 RG\n1.000 w\n[1 2] 0 d\n10.000 766.000 m 110.000 766.000 l S\n"},
        {{LeaderPattern::Rule, 1000, RuleStyle::Double, 11000},
         "0.000 0.000 0.000 RG\n1.000 w\n[] 0 d\n10.000 766.000 m 110.000 766.000 l S\n"},
        // The halving truncates toward zero, also below zero: (0 - 501) / 2 = -250.
        {{LeaderPattern::Rule, 501, std::nullopt, 0},
         "0.000 0.000 0.000 RG\n0.501 w\n[] 0 d\n10.000 771.749 m 110.000 771.749 l S\n"},
        {{LeaderPattern::Dots, 1000, std::nullopt, 12000}, ""},
        {{LeaderPattern::Space, 1000, std::nullopt, 12000}, ""},
        {{LeaderPattern::UseContent, 1000, std::nullopt, 12000}, ""},
    };
    for (const Case& c : cases) {
        const int pattern = static_cast<int>(c.leader.pattern);
        EXPECT_EQ(drawn(c.leader), c.expected) << pattern;
        // Text areas and inline areas must give the same output.
        EXPECT_EQ(drawn(c.leader, AreaKind::Text), c.expected) << pattern;
    }
}

// Red becomes the stroke colour, neither area writes its text, and the Dots area draws nothing.
// The line sits at y = 792 - 0 - 0.5 - (1 - 0.5) / 2 = 791.25.
TEST(LeaderDrawing, RuleTakesTheAreaColourAndIgnoresText) {
    PageTree t;
    Area area = text_area(t.tree, 0, 0, "ignored");
    area.height = 1000;
    area.width = 2000;
    area.traits.edit().leader_pattern = LeaderPattern::Rule;
    area.traits.edit().color = Color{255, 0, 0, 255};
    t.child(std::move(area));
    Area dots = text_area(t.tree, 0, 0, "also ignored");
    dots.traits.edit().leader_pattern = LeaderPattern::Dots;
    t.child(std::move(dots));
    EXPECT_EQ(content(t.tree),
              "1.000 0.000 0.000 RG\n0.500 w\n[] 0 d\n0.000 791.250 m 2.000 791.250 l S\n");
}

}  // namespace
}  // namespace lorp
