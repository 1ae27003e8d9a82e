/*
 * Fills a TraitRecord from typed property reads: compute_traits for elements, region_traits for
 * the little that regions carry. Border sides are read from three parallel property tables indexed
 * by side, so the tables must keep the same side order. Each read that fails leaves its field
 * absent or at the fallback value written here.
 */
#include "layout/traits/compute_traits.h"

#include <array>
#include <string>

#include "layout/property_reader.h"
#include "layout/traits/area_keywords.h"

namespace lorp {

namespace {

// A fully transparent background counts as none, so an alpha of 0 yields the same absent value as
// no background read.
std::optional<Color> visible_background(const PropertyList& properties) {
    std::optional<Color> color = read_color(properties, PropertyId::BackgroundColor);
    if (color && color->alpha == 0) {
        return std::nullopt;
    }
    return color;
}

}  // namespace

TraitRecord compute_traits(const PropertyList& properties) {
    TraitRecord traits;
    traits.color = read_color(properties, PropertyId::Color);
    traits.background_color = visible_background(properties);
    if (auto family = read_string(properties, PropertyId::FontFamily)) {
        traits.font_family.emplace(*family);
    }
    traits.font_size = resolve_font_size(properties);
    traits.font_weight = properties.font_weight();
    // An Enum value is the initial keyword and reads as Normal; a String maps through
    // area_font_style; anything else leaves font_style absent.
    if (reads_enum(properties, PropertyId::FontStyle)) {
        traits.font_style = FontStyle::Normal;
    } else if (auto style = read_keyword<keyword::FontStyle>(properties, PropertyId::FontStyle)) {
        traits.font_style = area_font_style(*style);
    }

    // Sides in the order top, right, bottom, left.
    static constexpr PropertyId kWidths[] = {
        PropertyId::BorderTopWidth, PropertyId::BorderRightWidth, PropertyId::BorderBottomWidth,
        PropertyId::BorderLeftWidth};
    static constexpr PropertyId kColors[] = {
        PropertyId::BorderTopColor, PropertyId::BorderRightColor, PropertyId::BorderBottomColor,
        PropertyId::BorderLeftColor};
    static constexpr PropertyId kStyles[] = {
        PropertyId::BorderTopStyle, PropertyId::BorderRightStyle, PropertyId::BorderBottomStyle,
        PropertyId::BorderLeftStyle};
    SideLengths widths{};
    SideColors colors{};
    SideStyles styles{};
    for (std::size_t side = 0; side < 4; ++side) {
        widths[side] = read_length(properties, kWidths[side]).value_or(0);
        colors[side] = read_color(properties, kColors[side]).value_or(Color{0, 0, 0, 255});
        // No String value gives None, but a String that is not a known keyword gives Solid through
        // area_border_style: an unset side stays undrawn, a misspelt one draws solid.
        const std::string* style = properties.value(kStyles[side]).string();
        styles[side] = style != nullptr
                           ? area_border_style(parse_keyword<keyword::BorderStyle>(*style))
                           : BorderStyle::None;
    }
    traits.border_widths = widths;
    traits.border_colors = colors;
    traits.border_styles = styles;

    traits.letter_spacing = read_length(properties, PropertyId::LetterSpacing);
    traits.word_spacing = read_length(properties, PropertyId::WordSpacing);

    // A single radius overrides the four corner properties, which are read only when it is absent.
    if (auto radius = read_length(properties, PropertyId::XBorderRadius)) {
        traits.border_radii = SideLengths{*radius, *radius, *radius, *radius};
    } else {
        // Corners in the order top-left, top-right, bottom-right, bottom-left.
        const SideLengths corners{
            read_length(properties, PropertyId::XBorderBeforeStartRadius).value_or(0),
            read_length(properties, PropertyId::XBorderBeforeEndRadius).value_or(0),
            read_length(properties, PropertyId::XBorderAfterEndRadius).value_or(0),
            read_length(properties, PropertyId::XBorderAfterStartRadius).value_or(0)};
        // Corner radii are kept only if at least one is positive; all zero or unread leaves
        // border_radii absent, while {0, 0, 4000, 0} is kept whole.
        for (std::int32_t r : corners) {
            if (r > 0) {
                traits.border_radii = corners;
                break;
            }
        }
    }

    traits.overflow =
        area_overflow(read_keyword<keyword::Overflow>(properties, PropertyId::Overflow));
    return traits;
}

TraitRecord region_traits(const PropertyList& properties, bool with_color) {
    TraitRecord traits;
    // Colour is read only when asked for; the background always goes through the same transparency
    // test as for elements.
    if (with_color) {
        traits.color = read_color(properties, PropertyId::Color);
    }
    traits.background_color = visible_background(properties);
    return traits;
}

}  // namespace lorp
