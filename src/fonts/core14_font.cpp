/*
 * Serves the built-in metrics of the 14 standard PDF fonts from a generated table indexed by
 * Core14Font. It answers the font-wide values, glyph lookup by code point, pair kerning, and the
 * byte each character takes in the font's PDF encoding.
 */
#include "fonts/core14_font.h"

#include <algorithm>

#include "fonts/win_ansi_encoding.h"

namespace lorp {

namespace {

#include "fonts/core14_metrics.inc"

// Keeps the table at one entry per enumerator, so indexing by the enum in core14_metrics stays in
// range.
static_assert(std::size(kCore14Fonts) == kCore14FontCount);

}  // namespace

const Core14Metrics& core14_metrics(Core14Font font) {
    return kCore14Fonts[static_cast<std::size_t>(font)];
}

FontMetrics core14_font_metrics(Core14Font font) {
    const Core14Metrics& afm = core14_metrics(font);
    FontMetrics metrics;
    // AFM values are already in 1/1000 em, so with 1000 units per em they are copied unchanged.
    metrics.units_per_em = 1000;
    metrics.ascent = afm.ascent;
    metrics.descent = afm.descent;
    metrics.cap_height = afm.cap_height;
    metrics.x_height = afm.x_height;
    metrics.bbox = afm.bbox;
    metrics.italic_angle = afm.italic_angle;
    metrics.flags = afm.flags;
    metrics.weight = afm.weight;
    metrics.postscript_name = afm.postscript_name;
    metrics.family_name = afm.family_name;
    return metrics;
}

GlyphId core14_glyph(const Core14Metrics& font, char32_t code_point) {
    // Binary search needs chars sorted by code point. An absent character gives glyph 0.
    auto it = std::lower_bound(
        font.chars.begin(), font.chars.end(), code_point,
        [](const Core14Char& entry, char32_t value) { return entry.code_point < value; });
    return it != font.chars.end() && it->code_point == code_point ? it->glyph : GlyphId{0};
}

std::int32_t core14_kerning(const Core14Metrics& font, GlyphId left, GlyphId right) {
    auto before = [](const Core14KernPair& pair, std::pair<GlyphId, GlyphId> key) {
        return std::pair(pair.left, pair.right) < key;
    };
    // The pair comparison is lexicographic, which matches the table's (left, right) sort order.
    auto it =
        std::lower_bound(font.kerning.begin(), font.kerning.end(), std::pair(left, right), before);
    return it != font.kerning.end() && it->left == left && it->right == right ? it->adjust : 0;
}

bool uses_builtin_encoding(Core14Font font) {
    switch (font) {
        case Core14Font::Symbol:
        case Core14Font::ZapfDingbats:
            return true;
        case Core14Font::Helvetica:
        case Core14Font::HelveticaBold:
        case Core14Font::HelveticaOblique:
        case Core14Font::HelveticaBoldOblique:
        case Core14Font::TimesRoman:
        case Core14Font::TimesBold:
        case Core14Font::TimesItalic:
        case Core14Font::TimesBoldItalic:
        case Core14Font::Courier:
        case Core14Font::CourierBold:
        case Core14Font::CourierOblique:
        case Core14Font::CourierBoldOblique:
            return false;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

std::optional<std::uint8_t> core14_code(Core14Font font, char32_t code_point) {
    if (!uses_builtin_encoding(font)) {
        // These fonts answer through WinAnsiEncoding alone, without consulting the AFM glyph
        // table.
        return win_ansi_code(code_point);
    }
    const Core14Metrics& afm = core14_metrics(font);
    // A character the font lacks resolves to glyph 0, so the answer then rests on the code the
    // table gives .notdef.
    const std::int16_t code = afm.glyphs[core14_glyph(afm, code_point)].code;
    if (code < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(code);
}

}  // namespace lorp
