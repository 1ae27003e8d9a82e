/*
 * Checks what the style arena computes for each element. Each test parses a snippet of flow
 * content through the Styled fixture, which returns null and fails the test when parsing fails. It
 * then looks up elements by id and compares their ComputedStyle fields with expected values. The
 * tests cover inheritance, resolving relative lengths against font sizes, per-component
 * shorthands, margin-to-indent mapping, keyword parsing and the initial style, in both the default
 * and the Xsl11 dialect.
 */
#include "style/computed_style.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "style_fixture.h"

namespace lorp {
namespace {

using testing::pt;
using testing::Styled;

// Builds an expected LengthPercent as a fixed length in points plus a fraction of a reference that
// is left for layout, so lp(0, 0.1) stands for 10% and lp(10, 0.05) for 10pt + 5%.
LengthPercent lp(double points, double fraction = 0) {
    return LengthPercent{pt(points), fraction};
}

// The outer block sets inheritable properties, and the inner block sets only font-size and widows,
// so any other value it shows must come from the outer block.
TEST(ComputedStyle, InheritedValuesAreTheParentsComputedValues) {
    auto doc = Styled::flow(
        "<fo:block id=\"outer\" color=\"red\" font-family=\"'Times New Roman', serif\" "
        "font-size=\"10pt\" letter-spacing=\"0.1em\" line-height=\"1.5\" "
        "text-align-last=\"justify\" hyphenate=\"true\" language=\"en\" "
        "keep-together=\"always\" text-decoration=\"underline\" margin-top=\"10pt\">"
        "<fo:block id=\"inner\" font-size=\"20pt\" widows=\"3\">x</fo:block>"
        "<fo:block id=\"asks\" margin-top=\"inherit\"/>"
        "</fo:block>");
    ASSERT_TRUE(doc);
    const ComputedStyle& outer = doc->of("outer");
    const ComputedStyle& inner = doc->of("inner");
    EXPECT_EQ(inner.color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(inner.font_families.names.size(), 2u);
    EXPECT_EQ(inner.font_families, outer.font_families);
    EXPECT_EQ(inner.font_families.names[0], "Times New Roman");
    EXPECT_EQ(inner.font_families.names[1], "serif");
    // Computed on the parent: a length stays the parent's, a factor applies
    // to the child's own size.
    EXPECT_EQ(inner.letter_spacing, pt(1));
    // The outer 1.5 stays a factor, so the child's 20pt font gives 20 × 1.5 = 30pt. By contrast,
    // 0.1em became 1pt on the 10pt parent before it was inherited.
    EXPECT_EQ(inner.resolved_line_height(), pt(30));
    // XSL inherits these although property lookups do not.
    EXPECT_EQ(inner.text_align_last, keyword::TextAlignLast::Justify);
    EXPECT_TRUE(inner.hyphenate);
    EXPECT_EQ(inner.language, "en");
    EXPECT_EQ(inner.keep_together.within_page.kind, KeepStrength::Kind::Always);
    EXPECT_TRUE(inner.text_decoration.underline);  // drawn under descendants' text
    EXPECT_EQ(inner.widows, 3);
    // Margins are not inherited, unless asked for.
    EXPECT_EQ(inner.space_before, Space{});
    // An explicit inherit copies the parent's computed space, with its 10pt optimum, even though
    // margins are not inherited otherwise.
    EXPECT_EQ(doc->of("asks").space_before, outer.space_before);
    EXPECT_EQ(outer.space_before.range.optimum, lp(10));
}

// Each case is parsed under a 10pt parent. Percentages, ems and larger or smaller scale that 10pt:
// 150% gives 15, calc(2pt + 50%) gives 2 + 5 = 7, larger gives 12, and smaller gives 10 / 1.2 ≈
// 8.333pt, which is 8333 millipoints.
TEST(ComputedStyle, FontSizeResolvesAgainstTheParentsSize) {
    const struct {
        const char* attributes;
        Length size;
    } cases[] = {
        {"", pt(10)},
        {"font-size=\"150%\"", pt(15)},
        {"font-size=\"2em\"", pt(20)},
        {"font-size=\"calc(2pt + 50%)\"", pt(7)},
        {"font-size=\"larger\"", pt(12)},
        {"font-size=\"smaller\"", Length::from_millipoints(8333)},
        {"font-size=\"x-large\"", pt(24)},
        {"font-size=\"-50%\"", pt(12)},  // no size: the initial one
    };
    // Every case builds a fresh document, so no case sees state left by the one before it.
    for (const auto& c : cases) {
        auto doc = Styled::flow(std::string("<fo:block font-size=\"10pt\"><fo:block id=\"b\" ") +
                                c.attributes + "/></fo:block>");
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->of("b").font_size, c.size) << c.attributes;
    }
}

// With a 20pt font, the em values here become fixed lengths: 1.5em is 30pt, 0.5em is 10pt and
// 0.1em is 2pt. Percentages of widths and indents stay fractions for layout, while the percent
// line-height becomes 30pt right away.
TEST(ComputedStyle, EmResolvesAndPercentagesStayForLayout) {
    auto doc = Styled::flow(
        "<fo:block id=\"b\" font-size=\"20pt\" space-before=\"1.5em\" word-spacing=\"0.5em\" "
        "line-height=\"150%\" text-indent=\"10%\" start-indent=\"calc(10pt + 5%)\" "
        "width=\"50%\" padding-left=\"0\" border-top-width=\"thick\" border-top-style=\"solid\" "
        "rule-thickness=\"0.1em\"/>");
    ASSERT_TRUE(doc);
    const ComputedStyle& b = doc->of("b");
    EXPECT_EQ(b.space_before.range, LengthRange::exactly(lp(30)));
    EXPECT_EQ(b.word_spacing, pt(10));
    EXPECT_EQ(b.rule_thickness, pt(2));
    EXPECT_EQ(b.line_height, LineHeight::of_length(pt(30)));
    EXPECT_EQ(b.text_indent, lp(0, 0.1));
    EXPECT_EQ(b.start_indent, lp(10, 0.05));
    // A width of 50% lands in the inline-progression dimension as half the reference. The
    // block-progression dimension stays unset because no height was given.
    EXPECT_EQ(b.inline_progression_dimension, lp(0, 0.5));
    EXPECT_EQ(b.block_progression_dimension, std::nullopt);
    EXPECT_EQ(at(b.sides, RelativeSide::Start).padding, LengthPercent{});
    // The top border maps to the Before side, and the keyword thick computes to 2pt.
    EXPECT_EQ(at(b.sides, RelativeSide::Before).border_width, pt(2));
}

// In the Xsl11 dialect, each em here is resolved against the element's own 20pt, including the
// negative one: 1.5em is 30pt, 1em is 20pt, 2em is 40pt, -1em is -20pt and 3em is 60pt.
TEST(ComputedStyle, EmsInTheXsl11ReadingAreTheElementsFontSize) {
    auto doc = Styled::flow(
        "<fo:block id=\"b\" font-size=\"20pt\" text-indent=\"1.5em\" padding-left=\"1em\" "
        "end-indent=\"2em\" last-line-end-indent=\"-1em\" width=\"3em\"/>",
        Dialect::Xsl11);
    ASSERT_TRUE(doc);
    const ComputedStyle& b = doc->of("b");
    EXPECT_EQ(b.text_indent, lp(30));
    EXPECT_EQ(at(b.sides, RelativeSide::Start).padding, lp(20));
    EXPECT_EQ(b.end_indent, lp(40));
    EXPECT_EQ(b.last_line_end_indent, lp(-20));
    EXPECT_EQ(b.inline_progression_dimension, lp(60));
}

// The parent has a 10pt font, a 20pt start-indent and a 10% end-indent. The functions read those
// computed values: 20 + 10 = 30, 10 × 2 = 20 and 10 + 1 = 11, and the nearest specified
// start-indent gives 20 − 5 = 15.
TEST(ComputedStyle, PropertyFunctionsReadTheParentsComputedValues) {
    auto doc = Styled::flow(
        "<fo:block font-size=\"10pt\" start-indent=\"20pt\" end-indent=\"10%\">"
        "<fo:block id=\"a\" start-indent=\"from-parent(start-indent) + 10pt\" "
        "end-indent=\"inherited-property-value() * 2\" font-size=\"from-parent(font-size) * 2\"/>"
        "<fo:block id=\"b\" start-indent=\"from-nearest-specified-value() - 5pt\" "
        "font-size=\"inherited-property-value(font-size) + 1pt\"/></fo:block>",
        Dialect::Xsl11);
    ASSERT_TRUE(doc);
    const ComputedStyle& a = doc->of("a");
    EXPECT_EQ(a.start_indent, lp(30));
    EXPECT_EQ(a.end_indent, lp(0, 0.2));  // the parent's share of the reference, doubled
    EXPECT_EQ(a.font_size, pt(20));
    const ComputedStyle& b = doc->of("b");
    EXPECT_EQ(b.start_indent, lp(15));
    EXPECT_EQ(b.font_size, pt(11));
}

// Giving only space-before.optimum=10pt yields the range 0, 10, 10. Giving all three space-after
// components yields exactly those values.
TEST(ComputedStyle, ComponentsGivenOneByOneRefineTheWholeValue) {
    auto doc = Styled::flow(
        "<fo:block id=\"b\" space-before.optimum=\"10pt\" space-after.minimum=\"2pt\" "
        "space-after.optimum=\"6pt\" space-after.maximum=\"9pt\" "
        "keep-with-next.within-page=\"always\" keep-together.within-column=\"3\" "
        "padding-before.length=\"3pt\" padding-before.conditionality=\"retain\" "
        "border-after-width=\"1pt\" border-after-style=\"solid\" "
        "border-after-width.conditionality=\"retain\"/>"
        "<fo:block id=\"c\" space-before=\"4pt\" space-before.precedence=\"force\" "
        "space-before.conditionality=\"retain\" space-after=\"5pt\" space-after.precedence=\"3\"/>",
        Dialect::Xsl11);
    ASSERT_TRUE(doc);
    const ComputedStyle& b = doc->of("b");
    EXPECT_EQ(b.space_before.range, (LengthRange{lp(0), lp(10), lp(10)}));
    EXPECT_EQ(b.space_after.range, (LengthRange{lp(2), lp(6), lp(9)}));
    EXPECT_EQ(b.keep_with_next.within_page.kind, KeepStrength::Kind::Always);
    // Keep components that are not given stay Auto; setting within-page leaves within-line alone.
    EXPECT_EQ(b.keep_with_next.within_line.kind, KeepStrength::Kind::Auto);
    EXPECT_EQ(b.keep_together.within_column, (KeepStrength{KeepStrength::Kind::Integer, 3}));
    const BoxSide& before = at(b.sides, RelativeSide::Before);
    EXPECT_EQ(before.padding, lp(3));
    EXPECT_EQ(before.padding_conditionality, keyword::Conditionality::Retain);
    const BoxSide& after = at(b.sides, RelativeSide::After);
    EXPECT_EQ(after.border_width, pt(1));
    EXPECT_EQ(after.border_conditionality, keyword::Conditionality::Retain);
    const ComputedStyle& c = doc->of("c");
    // Precedence force sets the force flag and leaves the integer precedence at 0. Precedence 3
    // clears the flag and stores 3.
    EXPECT_EQ(c.space_before,
              (Space{LengthRange::exactly(lp(4)), true, 0, keyword::Conditionality::Retain}));
    EXPECT_EQ(c.space_after, (Space{LengthRange::exactly(lp(5)), false, 3}));
}

// Each case gives a parent weight and then a child weight. For example, normal (400) then bolder
// gives 700, 900 then bolder stays at 900, and a numeric 650 comes out as 700.
TEST(ComputedStyle, BolderAndLighterStepFromTheInheritedWeight) {
    const struct {
        const char* parent;
        const char* child;
        std::uint16_t weight;
    } cases[] = {
        {"normal", "bolder", 700}, {"100", "bolder", 400},  {"bold", "bolder", 900},
        {"900", "bolder", 900},    {"900", "lighter", 700}, {"bold", "lighter", 400},
        {"300", "lighter", 100},   {"bold", "normal", 400}, {"normal", "650", 700},
        {"bold", "heavy", 400},  // not a weight: the initial one
    };
    // An unrecognised weight such as heavy does not inherit bold; it falls back to the initial
    // 400.
    for (const auto& c : cases) {
        auto doc =
            Styled::flow(std::string("<fo:block font-weight=\"") + c.parent +
                         "\"><fo:inline id=\"i\" font-weight=\"" + c.child + "\"/></fo:block>");
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->of("i").font_weight, c.weight) << c.parent << " then " << c.child;
    }
}

// Block a gets 10pt of margin, 2pt of padding and a drawn 1pt border, which gives 10 + 2 + 1 = 13
// for start-indent. Child indents then build on that 13pt.
TEST(ComputedStyle, MarginsTurnIntoIndentsAndSpaces) {
    auto doc = Styled::flow(
        "<fo:block id=\"a\" margin-left=\"10pt\" padding-left=\"2pt\" "
        "border-left=\"1pt solid black\" margin-right=\"5pt\">"
        "<fo:block id=\"margin\" margin-left=\"4pt\" border-left-width=\"3pt\"/>"
        "<fo:block id=\"indent\" start-indent=\"20pt\"/>"
        "<fo:block id=\"inherits\"/>"
        "<fo:block id=\"both\" margin=\"6pt\" start-indent=\"50pt\" padding-start=\"1pt\" "
        "padding-left=\"9pt\"/>"
        "<fo:block id=\"rl\" writing-mode=\"rl-tb\" margin-right=\"7pt\"/>"
        "</fo:block>");
    ASSERT_TRUE(doc);
    const ComputedStyle& a = doc->of("a");
    EXPECT_EQ(a.start_indent, lp(13));
    EXPECT_EQ(a.end_indent, lp(5));
    EXPECT_EQ(a.space_before, Space{});  // no margin on that side
    // A border width counts only where a border is drawn.
    EXPECT_EQ(doc->of("margin").start_indent, lp(17));
    EXPECT_EQ(doc->of("indent").start_indent, lp(20));
    EXPECT_EQ(doc->of("inherits").start_indent, lp(13));
    EXPECT_EQ(doc->of("inherits").end_indent, lp(5));
    // The margin wins over the indent; padding-start over padding-left.
    const ComputedStyle& both = doc->of("both");
    // The margin of 6pt overrides start-indent 50pt, and padding-start 1pt overrides padding-left
    // 9pt. This gives 13 + 6 + 1 = 20 for start-indent and 5 + 6 = 11 for end-indent.
    EXPECT_EQ(both.start_indent, lp(20));
    EXPECT_EQ(both.end_indent, lp(11));
    EXPECT_EQ(both.space_before,
              (Space{LengthRange::exactly(lp(6)), true, 0, keyword::Conditionality::Retain}));
    EXPECT_EQ(both.space_after, both.space_before);
    // Right to left, the right margin is on the start side.
    EXPECT_EQ(doc->of("rl").start_indent, lp(20));
    EXPECT_EQ(doc->of("rl").end_indent, lp(5));
}

// Each case pairs attributes with a predicate on the resulting style. Keyword matching is
// case-sensitive, so Center falls back to Auto. Values outside a property's set, such as
// sometimes, yes or wavy, fall back to the initial value.
TEST(ComputedStyle, KeywordsAreEnumsAndOthersFallBackToTheInitialValue) {
    using Check = std::function<bool(const ComputedStyle&)>;
    const struct {
        const char* attributes;
        Check holds;
    } cases[] = {
        {"text-align=\"center\"",
         [](const ComputedStyle& s) { return s.text_align == keyword::TextAlign::Center; }},
        {"text-align-last=\"middle\"",
         [](const ComputedStyle& s) {
             return s.text_align_last == keyword::TextAlignLast::Relative;
         }},
        {"display-align=\"Center\"",
         [](const ComputedStyle& s) { return s.display_align == keyword::DisplayAlign::Auto; }},
        {"break-before=\"even-page\" break-after=\"column\"",
         [](const ComputedStyle& s) {
             return s.break_before == keyword::Break::EvenPage &&
                    s.break_after == keyword::Break::Column;
         }},
        {"overflow=\"auto\"",
         [](const ComputedStyle& s) { return s.overflow == keyword::Overflow::Auto; }},
        {"keep-with-next=\"7\" keep-with-previous=\"sometimes\"",
         [](const ComputedStyle& s) {
             return s.keep_with_next.within_column ==
                        KeepStrength{KeepStrength::Kind::Integer, 7} &&
                    s.keep_with_previous == Keep{};
         }},
        {"hyphenate=\"yes\" font-style=\"italic\" font-variant=\"small-caps\"",
         [](const ComputedStyle& s) {
             return !s.hyphenate && s.font_style == keyword::FontStyle::Italic &&
                    s.font_variant == keyword::FontVariant::SmallCaps;
         }},
        {"white-space=\"pre\"",
         [](const ComputedStyle& s) {
             // The white-space shorthand pre expands into four separate properties; the next case
             // shows that an explicit wrap-option overrides its wrap part.
             return !s.white_space_collapse &&
                    s.linefeed_treatment == keyword::LinefeedTreatment::Preserve &&
                    s.white_space_treatment == keyword::WhiteSpaceTreatment::Preserve &&
                    s.wrap_option == keyword::WrapOption::NoWrap;
         }},
        {"white-space=\"pre\" wrap-option=\"wrap\"",
         [](const ComputedStyle& s) {
             return !s.white_space_collapse && s.wrap_option == keyword::WrapOption::Wrap;
         }},
        {"border-top-style=\"dashed\" border-bottom-style=\"none\" color=\"blue\"",
         [](const ComputedStyle& s) {
             const BoxSide& before = at(s.sides, RelativeSide::Before);
             // Giving only a border style yields a 1pt width and a colour taken from the element's
             // color. A style of none gives a zero width.
             return before.border_style == keyword::BorderStyle::Dashed &&
                    before.border_width == pt(1) && before.border_color == Color{0, 0, 255, 255} &&
                    at(s.sides, RelativeSide::After).border_width == Length::zero();
         }},
        {"text-decoration=\"underline line-through blink no-blink\"",
         [](const ComputedStyle& s) {
             return s.text_decoration == TextDecorationLines{true, false, true, false};
         }},
        {"leader-pattern=\"rule\" rule-style=\"wavy\" leader-length=\"30%\"",
         [](const ComputedStyle& s) {
             return s.leader_pattern == keyword::LeaderPattern::Rule &&
                    s.rule_style == keyword::RuleStyle::Solid &&
                    s.leader_length == LengthRange::exactly(lp(0, 0.3));
         }},
        {"reference-orientation=\"-90\" content-width=\"scale-to-fit\" content-height=\"2in\"",
         [](const ComputedStyle& s) {
             // An orientation of -90 is stored as the equivalent 270, and 2in becomes 144pt.
             return s.reference_orientation == 270 &&
                    s.content_width.keyword == keyword::ContentSize::ScaleToFit &&
                    s.content_height.size == lp(144);
         }},
        {"baseline-shift=\"super\" float=\"start\" span=\"all\"",
         [](const ComputedStyle& s) {
             return s.baseline_shift.keyword == keyword::BaselineShift::Super &&
                    s.floating == keyword::Float::Start && s.span == keyword::Span::All;
         }},
    };
    for (const auto& c : cases) {
        auto doc = Styled::flow(std::string("<fo:block id=\"b\" ") + c.attributes + "/>");
        ASSERT_TRUE(doc);
        EXPECT_TRUE(c.holds(doc->of("b"))) << c.attributes;
    }
}

// An empty flow is enough to get a page sequence. The loop finds the first such node, checks its
// style and returns. If the tree has none, the test fails.
TEST(ComputedStyle, AnElementWithoutParentStyleHasTheInitialValues) {
    auto doc = Styled::flow("");
    ASSERT_TRUE(doc);
    const FoTree& tree = doc->tree();
    for (NodeId node = 0; node < tree.node_count(); ++node) {
        const FoElementData* element = tree.node(node).element();
        if (element == nullptr || element->kind() != FoElement::PageSequence) {
            continue;
        }
        const ComputedStyle& style = doc->arena().style(node);
        ASSERT_EQ(style.font_families.names.size(), 1u);
        EXPECT_EQ(style.font_families.names[0], "serif");
        // The expected style is a default-constructed ComputedStyle with the font families copied
        // across, so the comparison checks every other field against the defaults.
        ComputedStyle expected;
        expected.font_families = style.font_families;
        EXPECT_EQ(style, expected);
        // The initial line-height of 14400 millipoints is 14.4pt, which is 1.2 times the initial
        // 12pt font.
        EXPECT_EQ(expected.resolved_line_height(), Length::from_millipoints(14400));
        EXPECT_EQ(expected.leader_length, (LengthRange{lp(0), lp(12), LengthPercent::percent(1)}));
        return;
    }
    FAIL() << "no page sequence";
}

}  // namespace
}  // namespace lorp
