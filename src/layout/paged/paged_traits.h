#pragma once

#include <optional>
#include <string_view>

#include "area/trait_record.h"
#include "style/computed_style.h"

namespace lorp {

// How the areas of the paged engine draw, from computed styles.

// A block or block-container: background, borders on the sides of a
// left-to-right, top-to-bottom page, and clipping.
TraitRecord block_traits(const ComputedStyle& style);

// A text run: its colour, font and decoration; the background and link of
// the inline content it belongs to.
TraitRecord text_traits(const ComputedStyle& style, std::optional<Color> background,
                        std::string_view link, LinkDestinationKind link_kind);

// A background that shows: one that is not fully transparent.
std::optional<Color> visible(Color color);

}  // namespace lorp
