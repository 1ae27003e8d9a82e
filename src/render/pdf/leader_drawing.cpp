/*
 * Strokes a Rule leader as one horizontal line, turning the area's top-down millipoint position
 * into the page's upward y.
 */
#include "render/pdf/leader_drawing.h"

#include <string_view>

namespace lorp {

namespace {

constexpr std::int32_t kDefaultThickness = 500;

// The dash array of a rule's stroke.
std::string_view dash_array(RuleStroke stroke) {
    switch (stroke) {
        case RuleStroke::Solid:
            break;
        case RuleStroke::Dashed:
            return "[6 3] 0 d\n";
        case RuleStroke::Dotted:
            return "[1 2] 0 d\n";
    }
    // Solid falls through to the empty dash array, which resets any dash pattern set earlier in
    // the stream.
    return "[] 0 d\n";
}

}  // namespace

void draw_leader(ContentStream& out, const Area& area, std::int64_t x, std::int64_t top,
                 std::int64_t page_height) {
    const TraitRecord& traits = *area.traits;
    if (traits.leader_pattern != LeaderPattern::Rule) {
        return;
    }
    // Without a rule thickness the stroke is 500 millipoints wide.
    const std::int64_t thickness = traits.rule_thickness.value_or(kDefaultThickness);
    out.color(traits.color.value_or(Color{})).raw(" RG\n");
    out.points(thickness).raw(" w\n");
    out.raw(dash_array(rule_stroke(traits.rule_style)));
    // The halving is in whole millipoints, truncated toward zero.
    const std::int64_t y = page_height - top - thickness - (area.height - thickness) / 2;
    out.points(x).raw(" ").points(y).raw(" m ");
    out.points(x + area.width).raw(" ").points(y).raw(" l S\n");
}

}  // namespace lorp
