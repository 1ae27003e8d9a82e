/*
 * Maps font-family names to standard-14 families through a fixed alias table. A family combined
 * with a weight and style picks one of its four faces. Each of the three text families also has an
 * installed family that can be embedded in its place.
 */
#include "fonts/font_aliases.h"

#include <array>

#include "fonts/family_name.h"

namespace lorp {

namespace {

struct Alias {
    std::string_view name;
    Core14Family family;
};

// Names are compared with same_family_name, so "ARIAL" and "arial" both match. The names are
// distinct, so their order does not change any answer.
constexpr std::array<Alias, 12> kAliases{{
    {"sans-serif", Core14Family::Helvetica},
    {"Arial", Core14Family::Helvetica},
    {"Helvetica", Core14Family::Helvetica},
    {"serif", Core14Family::Times},
    {"Times New Roman", Core14Family::Times},
    {"Times", Core14Family::Times},
    {"Times-Roman", Core14Family::Times},
    {"monospace", Core14Family::Courier},
    {"Courier New", Core14Family::Courier},
    {"Courier", Core14Family::Courier},
    {"Symbol", Core14Family::Symbol},
    {"ZapfDingbats", Core14Family::ZapfDingbats},
}};

// Per family, by Core14Family: regular, bold, slanted, bold slanted.
constexpr std::array<std::array<Core14Font, 4>, 5> kFaces{{
    {Core14Font::Helvetica, Core14Font::HelveticaBold, Core14Font::HelveticaOblique,
     Core14Font::HelveticaBoldOblique},
    {Core14Font::TimesRoman, Core14Font::TimesBold, Core14Font::TimesItalic,
     Core14Font::TimesBoldItalic},
    {Core14Font::Courier, Core14Font::CourierBold, Core14Font::CourierOblique,
     Core14Font::CourierBoldOblique},
    {Core14Font::Symbol, Core14Font::Symbol, Core14Font::Symbol, Core14Font::Symbol},
    {Core14Font::ZapfDingbats, Core14Font::ZapfDingbats, Core14Font::ZapfDingbats,
     Core14Font::ZapfDingbats},
}};
// Keeps kFaces rows aligned with the Core14Family enumerators used to index them.
static_assert(static_cast<std::size_t>(Core14Family::ZapfDingbats) + 1 == kFaces.size());

}  // namespace

std::optional<Core14Family> core14_family(std::string_view family) {
    for (const Alias& alias : kAliases) {
        if (same_family_name(alias.name, family)) {
            return alias.family;
        }
    }
    return std::nullopt;
}

Core14Font core14_face(Core14Family family, FontWeight weight, FontStyle style) {
    // Bold adds 1 and slanted adds 2. For example, Times bold italic gives slot 3, which is
    // TimesBoldItalic.
    const std::size_t slot = (picks_bold(weight) ? 1 : 0) + (picks_slanted(style) ? 2 : 0);
    return kFaces[static_cast<std::size_t>(family)][slot];
}

std::optional<std::string_view> metric_compatible_family(Core14Family family) {
    switch (family) {
        case Core14Family::Helvetica:
            return "Liberation Sans";
        case Core14Family::Times:
            return "Liberation Serif";
        case Core14Family::Courier:
            return "Liberation Mono";
        case Core14Family::Symbol:
        case Core14Family::ZapfDingbats:
            break;
    }
    return std::nullopt;
}

}  // namespace lorp
