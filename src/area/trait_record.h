#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "area/shared_text.h"
#include "types/color.h"
#include "types/font_style.h"

namespace lorp {

enum class BorderStyle : std::uint8_t {
    None,
    Solid,
    Dashed,
    Dotted,
    Double,
    Groove,
    Ridge,
    Inset,
    Outset,
    Hidden,
};

// Unset means the renderers neither clip nor do anything else with it.
enum class Overflow : std::uint8_t { Unset, Hidden, Scroll, Auto };

// How far an area turns its children counterclockwise (area/rotation_frame.h).
enum class Rotation : std::uint8_t { None, Quarter, Half, ThreeQuarters };

// What a leader area is filled with.
enum class LeaderPattern : std::uint8_t { Space, Rule, Dots, UseContent };

// How a rule leader's line is drawn.
enum class RuleStyle : std::uint8_t { None, Dotted, Dashed, Solid, Double, Groove, Ridge };

// The stroke the renderers give a rule: dashes or dots for those styles, one
// solid line for every other style and for none given.
enum class RuleStroke : std::uint8_t { Solid, Dashed, Dotted };

constexpr RuleStroke rule_stroke(std::optional<RuleStyle> style) {
    if (style == RuleStyle::Dashed) {
        return RuleStroke::Dashed;
    }
    return style == RuleStyle::Dotted ? RuleStroke::Dotted : RuleStroke::Solid;
}

struct TextDecoration {
    bool underline = false;
    bool overline = false;
    bool line_through = false;
    friend bool operator==(const TextDecoration&, const TextDecoration&) = default;
};

// Sides run top, right, bottom, left; corners top-left, top-right,
// bottom-right, bottom-left.
using SideLengths = std::array<std::int32_t, 4>;
namespace side {
inline constexpr std::size_t kTop = 0;
inline constexpr std::size_t kRight = 1;
inline constexpr std::size_t kBottom = 2;
inline constexpr std::size_t kLeft = 3;
}  // namespace side
using SideStyles = std::array<BorderStyle, 4>;
using SideColors = std::array<Color, 4>;

// Which destination of its link an area's link_destination is. Unstated
// leaves the renderers to read the kind from the text.
enum class LinkDestinationKind : std::uint8_t { Unstated, Internal, External };

// The presentation data of one area. Every field may be absent, and absent is a
// state of its own: a renderer uses its default, it does not read a zero.
// Texts are immutable and shared between copies of a record.
struct TraitRecord {
    std::optional<double> opacity;
    SharedText font_family;
    SharedText link_destination;
    std::optional<std::int32_t> font_size;  // millipoints; renderers default to 12pt
    std::optional<std::int32_t> rule_thickness;
    std::optional<std::int32_t> letter_spacing;
    std::optional<std::int32_t> word_spacing;
    std::optional<SideLengths> border_widths;
    std::optional<SideLengths> border_radii;
    std::optional<std::uint16_t> font_weight;
    std::optional<FontStyle> font_style;
    std::optional<LeaderPattern> leader_pattern;  // present on leader areas only
    std::optional<RuleStyle> rule_style;
    std::optional<SideStyles> border_styles;
    std::optional<Color> color;
    std::optional<Color> background_color;
    std::optional<SideColors> border_colors;
    std::optional<TextDecoration> text_decoration;
    Overflow overflow = Overflow::Unset;
    Rotation rotation = Rotation::None;
    LinkDestinationKind link_kind = LinkDestinationKind::Unstated;

    friend bool operator==(const TraitRecord&, const TraitRecord&) = default;
};

}  // namespace lorp
