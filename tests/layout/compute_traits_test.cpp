/*
 * Tests compute_traits, which reads a PropertyList, and through its parent the lists around it,
 * into a TraitRecord of resolved values. Lengths come out in millipoints, 1pt being 1000, and side
 * arrays run top, right, bottom, left, as the set values land. The cases cover initial values,
 * keyword mapping, font-weight stepping along a chain of parents, dropped backgrounds, border
 * radii and the font-size rule.
 */
#include "layout/traits/compute_traits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "properties/property_list.h"

namespace lorp {
namespace {

// Opaque black, the initial text and border colour.
constexpr Color kBlack{0, 0, 0, 255};

// Length in points. compute_traits reports it in millipoints, so pt(2) becomes 2000.
PropertyValue pt(double points) {
    return PropertyValue::length(Length::from_points(points));
}

TEST(ComputeTraitsTest, NothingSetGivesTheInitialRecord) {
    const PropertyList list;
    const TraitRecord t = compute_traits(list);
    EXPECT_EQ(t.color, kBlack);
    EXPECT_EQ(t.background_color, std::nullopt);
    EXPECT_EQ(t.font_family, "serif");
    EXPECT_EQ(t.font_size, 12000);
    EXPECT_EQ(t.font_style, FontStyle::Normal);
    EXPECT_EQ(t.font_weight, std::nullopt);
    // Every side defaults to a 1pt width even though every style is None.
    EXPECT_EQ(t.border_widths, (SideLengths{1000, 1000, 1000, 1000}));
    EXPECT_EQ(t.border_colors, (SideColors{kBlack, kBlack, kBlack, kBlack}));
    const SideStyles none{BorderStyle::None, BorderStyle::None, BorderStyle::None,
                          BorderStyle::None};
    EXPECT_EQ(t.border_styles, none);
    EXPECT_EQ(t.overflow, Overflow::Unset);
    EXPECT_EQ(t.border_radii, std::nullopt);
    EXPECT_EQ(t.letter_spacing, std::nullopt);
    EXPECT_EQ(t.word_spacing, std::nullopt);
    EXPECT_EQ(t.opacity, std::nullopt);
    EXPECT_EQ(t.text_decoration, std::nullopt);
    EXPECT_EQ(t.link_destination, std::nullopt);
    EXPECT_EQ(t.leader_pattern, std::nullopt);
}

TEST(ComputeTraitsTest, SetValuesFillTheirFields) {
    PropertyList list;
    list.set(PropertyId::Color, PropertyValue::color(Color{255, 0, 0, 255}));
    list.set(PropertyId::BackgroundColor, PropertyValue::color(Color{1, 2, 3, 128}));
    list.set(PropertyId::FontFamily, PropertyValue::string("Helvetica"));
    list.set(PropertyId::FontWeight, PropertyValue::integer(700));
    list.set(PropertyId::FontStyle, PropertyValue::string("italic"));
    list.set(PropertyId::BorderTopWidth, pt(2));
    // A percentage border width resolves to 0, the last entry checked below.
    list.set(PropertyId::BorderLeftWidth, PropertyValue::percentage(0.5));
    list.set(PropertyId::BorderTopStyle, PropertyValue::string("wavy"));
    list.set(PropertyId::BorderRightStyle, PropertyValue::string("dashed"));
    list.set(PropertyId::BorderBottomColor, PropertyValue::color(Color{0, 0, 255, 255}));
    list.set(PropertyId::LetterSpacing, pt(1));
    list.set(PropertyId::Overflow, PropertyValue::string("hidden"));
    const TraitRecord t = compute_traits(list);
    EXPECT_EQ(t.color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(t.background_color, (Color{1, 2, 3, 128}));
    EXPECT_EQ(t.font_family, "Helvetica");
    EXPECT_EQ(t.font_weight, 700);
    EXPECT_EQ(t.font_style, FontStyle::Italic);
    // Index 0 is top (2pt, 2000) and index 3 is left (the percentage, 0). Right and bottom keep
    // the initial 1000.
    EXPECT_EQ(t.border_widths, (SideLengths{2000, 1000, 1000, 0}));
    ASSERT_TRUE(t.border_styles);
    EXPECT_EQ((*t.border_styles)[0], BorderStyle::Solid);  // unknown style draws solid
    EXPECT_EQ((*t.border_styles)[1], BorderStyle::Dashed);
    EXPECT_EQ((*t.border_colors)[2], (Color{0, 0, 255, 255}));
    EXPECT_EQ(t.letter_spacing, 1000);
    EXPECT_EQ(t.overflow, Overflow::Hidden);
}

TEST(ComputeTraitsTest, FontKeywordsReachTheirFields) {
    struct Case {
        const char* style;
        std::optional<FontStyle> expected;
    };
    const Case styles[] = {{"italic", FontStyle::Italic},
                           {"oblique", FontStyle::Oblique},
                           {"normal", FontStyle::Normal},
                           {"slanted", std::nullopt}};
    for (const Case& c : styles) {
        PropertyList list;
        list.set(PropertyId::FontStyle, PropertyValue::string(c.style));
        EXPECT_EQ(compute_traits(list).font_style, c.expected) << c.style;
    }

    // Weights from the outermost list in, and the weight of each list.
    struct Chain {
        std::vector<PropertyValue> weights;
        std::vector<std::optional<std::uint16_t>> expected;
    };
    const auto text = [](const char* t) { return PropertyValue::string(t); };
    // Second chain traced: bolder on the initial 400 gives 700, then 900. Bolder again stays at
    // 900, and lighter steps down to 700. In the third, lighter from 400 gives 100, bolder gives
    // 400, and lighter gives 100 again.
    const Chain chains[] = {
        {{text("bold"), text("normal"), PropertyValue::integer(650)}, {700, 400, 650}},
        {{text("bolder"), text("bolder"), text("bolder"), text("lighter")}, {700, 900, 900, 700}},
        {{text("lighter"), text("bolder"), text("lighter")}, {100, 400, 100}},
        {{PropertyValue::integer(300), text("bolder"), text("600")}, {300, 400, 600}},
        // A list that sets nothing has its parent's weight; a keyword it
        // inherits is not stepped again.
        {{PropertyValue::inherit(), text("bolder"), PropertyValue::inherit()},
         {std::nullopt, 700, 700}},
        {{text("heavy"), text("lighter")}, {std::nullopt, 100}},
    };
    for (const Chain& c : chains) {
        std::vector<std::unique_ptr<PropertyList>> lists;
        for (const PropertyValue& weight : c.weights) {
            lists.push_back(
                std::make_unique<PropertyList>(lists.empty() ? nullptr : lists.back().get()));
            if (!weight.is_inherit()) {
                lists.back()->set(PropertyId::FontWeight, weight);
            }
        }
        // Asked innermost first, so the outer answers come from the walk.
        for (std::size_t i = lists.size(); i-- > 0;) {
            EXPECT_EQ(compute_traits(*lists[i]).font_weight, c.expected[i]) << i;
        }
    }
}

TEST(ComputeTraitsTest, TransparentOrGradientBackgroundIsAbsent) {
    PropertyList list;
    list.set(PropertyId::BackgroundColor, PropertyValue::color(Color{255, 255, 255, 0}));
    // Alpha 0 counts as no background.
    EXPECT_EQ(compute_traits(list).background_color, std::nullopt);
    list.set(PropertyId::BackgroundColor, PropertyValue::string("yellow-ish"));
    // A string value instead of a colour also yields no background.
    EXPECT_EQ(compute_traits(list).background_color, std::nullopt);
}

TEST(ComputeTraitsTest, BorderRadii) {
    PropertyList shorthand_zero;
    // The shorthand at 0 still yields a record of four zeros.
    shorthand_zero.set(PropertyId::XBorderRadius, pt(0));
    EXPECT_EQ(compute_traits(shorthand_zero).border_radii, (SideLengths{0, 0, 0, 0}));

    PropertyList corners_zero;
    for (PropertyId id : {PropertyId::XBorderBeforeStartRadius, PropertyId::XBorderBeforeEndRadius,
                          PropertyId::XBorderAfterEndRadius, PropertyId::XBorderAfterStartRadius}) {
        corners_zero.set(id, pt(0));
    }
    // Setting the four corner properties to 0 gives no radii at all, unlike the shorthand.
    EXPECT_EQ(compute_traits(corners_zero).border_radii, std::nullopt);

    PropertyList one_corner;
    one_corner.set(PropertyId::XBorderAfterEndRadius, pt(3));
    // Only the after-end corner is set, so its 3pt lands at index 2 as 3000 and the others stay 0.
    EXPECT_EQ(compute_traits(one_corner).border_radii, (SideLengths{0, 0, 3000, 0}));
}

TEST(ComputeTraitsTest, FontSizeRule) {
    PropertyList ten;
    ten.set(PropertyId::FontSize, pt(10));
    const struct {
        const PropertyList* parent;
        PropertyValue value;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {&ten, PropertyValue::relative_font_size(RelativeFontSize::Larger), 12000},
        {nullptr, PropertyValue::relative_font_size(RelativeFontSize::Smaller), 10000},
        {nullptr, PropertyValue::relative_font_size(RelativeFontSize::Medium), 16000},
        {nullptr, PropertyValue::relative_font_size(RelativeFontSize::XxSmall), 9000},
        {&ten, pt(20), 20000},
        {&ten, PropertyValue::percentage(1.5), std::nullopt},
    };
    // Expected values: larger of the parent's 10pt is 12000, and smaller with no parent is 10000.
    // medium is 16000 and xx-small 9000. An absolute 20pt wins over the parent, and a percentage
    // leaves font_size empty.
    for (const auto& c : cases) {
        PropertyList list(c.parent);
        list.set(PropertyId::FontSize, c.value);
        EXPECT_EQ(compute_traits(list).font_size, c.expected) << display(c.value);
    }
}

}  // namespace
}  // namespace lorp
