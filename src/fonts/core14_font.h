#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "fonts/font_metrics.h"

namespace lorp {

// The 14 standard PDF fonts, in the order of the generated metrics table.
enum class Core14Font : std::uint8_t {
    Helvetica,
    HelveticaBold,
    HelveticaOblique,
    HelveticaBoldOblique,
    TimesRoman,
    TimesBold,
    TimesItalic,
    TimesBoldItalic,
    Courier,
    CourierBold,
    CourierOblique,
    CourierBoldOblique,
    Symbol,
    ZapfDingbats,
};
inline constexpr std::size_t kCore14FontCount = 14;

struct Core14Glyph {
    std::uint16_t width;  // 1/1000 em
    std::int16_t code;    // in the font's built-in encoding; -1 for none
};

struct Core14Char {
    char32_t code_point;
    GlyphId glyph;
};

struct Core14KernPair {
    GlyphId left;
    GlyphId right;
    std::int16_t adjust;  // 1/1000 em, added to the left glyph's advance
};

// One font's AFM metrics, in 1/1000 em.
struct Core14Metrics {
    std::string_view postscript_name;
    std::string_view family_name;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t cap_height;
    std::int16_t x_height;  // 0 where the AFM gives none
    FontBox bbox;
    double italic_angle;
    std::uint16_t weight;
    FontFlags flags;
    std::span<const Core14Glyph> glyphs;      // glyph 0 is .notdef
    std::span<const Core14Char> chars;        // sorted by code point
    std::span<const Core14KernPair> kerning;  // sorted by (left, right)
};

const Core14Metrics& core14_metrics(Core14Font font);

// The font-wide values as every face gives them.
FontMetrics core14_font_metrics(Core14Font font);

// The AFM glyph of a character, 0 when the font has none. Whether the PDF
// encoding can reach it is core14_code's question.
GlyphId core14_glyph(const Core14Metrics& font, char32_t code_point);

// The kerning adjustment of a glyph pair, 0 for a pair the AFM does not list.
std::int32_t core14_kerning(const Core14Metrics& font, GlyphId left, GlyphId right);

// Helvetica, Times and Courier are written with WinAnsiEncoding; Symbol and
// ZapfDingbats with their built-in encodings.
bool uses_builtin_encoding(Core14Font font);

// The byte that shows the character in the font's PDF encoding, none when the
// encoding cannot hold it.
std::optional<std::uint8_t> core14_code(Core14Font font, char32_t code_point);

}  // namespace lorp
