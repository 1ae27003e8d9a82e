/*
 * Turns a computed style into the drawing traits of paged-engine areas. block_traits gives a block
 * its background, its four borders and its overflow. text_traits gives a text run its colour,
 * first font family, size, weight, style and decoration, plus the background and link passed in
 * for its inline content. visible turns a fully transparent colour into no background at all.
 */
#include "layout/paged/paged_traits.h"

#include <cstddef>

#include "layout/traits/area_keywords.h"

namespace lorp {

std::optional<Color> visible(Color color) {
    return color.alpha == 0 ? std::nullopt : std::optional<Color>(color);
}

TraitRecord block_traits(const ComputedStyle& style) {
    TraitRecord traits;
    traits.background_color = visible(style.background_color);
    // The area's sides run top, right, bottom, left: before, end, after, start.
    static constexpr RelativeSide kSides[] = {RelativeSide::Before, RelativeSide::End,
                                              RelativeSide::After, RelativeSide::Start};
    // Each array is indexed 0 to 3 in kSides order, so index 0 is the top (before) side and index
    // 3 the left (start) side.
    SideLengths widths{};
    SideStyles styles{};
    SideColors colors{};
    bool any = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const BoxSide& side = at(style.sides, kSides[i]);
        widths[i] = side.border_width.millipoints();
        styles[i] = area_border_style(side.border_style);
        colors[i] = side.border_color;
        any = any || widths[i] > 0;
    }
    // Borders are recorded only when some side has a positive width. If all four widths are 0, the
    // three border fields stay unset and the sides' styles and colours are dropped.
    if (any) {
        traits.border_widths = widths;
        traits.border_styles = styles;
        traits.border_colors = colors;
    }
    traits.overflow = area_overflow(style.overflow);
    return traits;
}

TraitRecord text_traits(const ComputedStyle& style, std::optional<Color> background,
                        std::string_view link, LinkDestinationKind link_kind) {
    TraitRecord traits;
    traits.color = style.color;
    traits.background_color = background;
    // Only the first family of the list is recorded; an empty list leaves font_family unset.
    if (!style.font_families.names.empty()) {
        traits.font_family.emplace(style.font_families.names.front());
    }
    traits.font_size = style.font_size.millipoints();
    traits.font_weight = style.font_weight;
    traits.font_style = area_font_style(style.font_style);
    const TextDecorationLines& d = style.text_decoration;
    if (d.underline || d.overline || d.line_through) {
        traits.text_decoration = TextDecoration{d.underline, d.overline, d.line_through};
    }
    // An empty link means the run has none, and link_kind is then not set either.
    if (!link.empty()) {
        traits.link_destination.emplace(link);
        traits.link_kind = link_kind;
    }
    return traits;
}

}  // namespace lorp
