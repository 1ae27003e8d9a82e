/*
 * Implements FontFace by dispatching each query on whether the face holds a standard-14 font or a
 * TrueType font. Character lookups go through char_entry, which memoises a glyph and its clamped
 * advance for code points below AdvanceCache::kCachedEnd and computes the rest each time. glyph,
 * advance_millipoints and measure_utf8 all read those entries. Sums in font units become
 * millipoints once, through scale, rounded to nearest.
 */
#include "fonts/font_face.h"

#include <algorithm>
#include <limits>

#include "fonts/win_ansi_encoding.h"
#include "types/utf8.h"

namespace lorp {

FontFace::FontFace(Core14Font font) : metrics_(core14_font_metrics(font)), source_(font) {}

// metrics_ is declared before source_, so font.metrics() is read before the font is moved away.
FontFace::FontFace(TrueTypeFont font) : metrics_(font.metrics()), source_(std::move(font)) {}

std::optional<Core14Font> FontFace::core14() const {
    if (const Core14Font* font = std::get_if<Core14Font>(&source_)) {
        return *font;
    }
    return std::nullopt;
}

const FontFile* FontFace::file() const {
    const TrueTypeFont* font = std::get_if<TrueTypeFont>(&source_);
    return font != nullptr ? &font->file() : nullptr;
}

AdvanceCache::Entry FontFace::lookup(char32_t code_point) const {
    GlyphId glyph = 0;
    if (const Core14Font* font = std::get_if<Core14Font>(&source_)) {
        // A standard-14 character gets a glyph only when the encoding has a byte for it, so glyph
        // 0 also covers characters the encoding cannot hold.
        if (core14_code(*font, code_point)) {
            glyph = core14_glyph(core14_metrics(*font), code_point);
        }
    } else {
        glyph = std::get<TrueTypeFont>(source_).glyph(code_point);
    }
    // Clamped to the 16-bit range of a cache entry; a negative advance is stored as 0.
    const std::int32_t advance = std::clamp<std::int32_t>(this->advance(glyph), 0, 0xFFFF);
    return {glyph, static_cast<std::uint16_t>(advance)};
}

AdvanceCache::Entry FontFace::char_entry(char32_t code_point) const {
    // Code points at or past kCachedEnd bypass the cache and are looked up each time.
    if (code_point >= AdvanceCache::kCachedEnd) {
        return lookup(code_point);
    }
    return cache_.get(code_point, [this](char32_t c) { return lookup(c); });
}

GlyphId FontFace::glyph(char32_t code_point) const {
    return char_entry(code_point).glyph;
}

std::int32_t FontFace::advance(GlyphId glyph) const {
    if (const Core14Font* font = std::get_if<Core14Font>(&source_)) {
        const Core14Metrics& afm = core14_metrics(*font);
        // The writer shows a character the encoding lacks as "?", so .notdef
        // measures as the font's "?" where it has one.
        if (glyph == 0) {
            glyph = core14_glyph(afm, static_cast<char32_t>(kWinAnsiReplacement));
        }
        // A glyph beyond the metrics table measures 0.
        return glyph < afm.glyphs.size() ? afm.glyphs[glyph].width : 0;
    }
    return std::get<TrueTypeFont>(source_).advance(glyph);
}

std::int32_t FontFace::kerning(GlyphId left, GlyphId right) const {
    if (const Core14Font* font = std::get_if<Core14Font>(&source_)) {
        return core14_kerning(core14_metrics(*font), left, right);
    }
    return std::get<TrueTypeFont>(source_).kerning(left, right);
}

std::optional<std::uint8_t> FontFace::encoded_byte(char32_t code_point) const {
    if (const Core14Font* font = std::get_if<Core14Font>(&source_)) {
        return core14_code(*font, code_point);
    }
    return std::nullopt;
}

std::int64_t FontFace::scale(std::int64_t units, std::int64_t size) const {
    // Split so that long runs at large sizes do not overflow:
    // units * size / em == (units / em) * size + (units % em) * size / em.
    const std::int64_t em = metrics_.units_per_em;
    // For example, with em 1000, units 1234 and size 12000: 1 * 12000 + (234 * 12000 + 500) / 1000
    // = 12000 + 2808 = 14808. The added half em rounds to nearest.
    return units / em * size + ((units % em) * size + em / 2) / em;
}

std::int64_t FontFace::advance_millipoints(char32_t code_point, std::int64_t size) const {
    return scale(char_entry(code_point).advance, size);
}

std::int64_t FontFace::measure_utf8(std::string_view text, std::int64_t size) const {
    std::int64_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t code_point = byte;
        std::size_t length = 1;
        // ASCII bytes are their own code point; decode_utf8 sets how many bytes the sequence used.
        if (byte >= 0x80) {
            code_point = decode_utf8(text, i, length);
        }
        units += char_entry(code_point).advance;
        i += length;
    }
    return scale(units, size);
}

}  // namespace lorp
