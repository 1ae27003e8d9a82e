#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "fonts/advance_cache.h"
#include "fonts/core14_font.h"
#include "fonts/font_file.h"
#include "fonts/font_metrics.h"
#include "fonts/truetype_font.h"

namespace lorp {

// One face, standard-14 or TrueType, behind one set of metrics and lookups.
// Lengths are in font units (metrics().units_per_em to the em) unless a
// function says millipoints. Lookups of BMP characters are memoised per face,
// so a face belongs to one thread at a time.
class FontFace {
public:
    explicit FontFace(Core14Font font);
    explicit FontFace(TrueTypeFont font);

    const FontMetrics& metrics() const { return metrics_; }

    // The standard-14 font, or none for a TrueType face.
    std::optional<Core14Font> core14() const;
    // The file a PDF writer embeds, or null for a standard-14 face.
    const FontFile* file() const;
    // The TrueType face, or null for a standard-14 face.
    const TrueTypeFont* truetype() const { return std::get_if<TrueTypeFont>(&source_); }

    // 0 when the face cannot show the character: a TrueType face lacks it,
    // or a standard-14 face lacks it or its PDF encoding cannot hold it.
    GlyphId glyph(char32_t code_point) const;
    std::int32_t advance(GlyphId glyph) const;
    // Not applied by any measuring function here.
    std::int32_t kerning(GlyphId left, GlyphId right) const;
    // The byte a standard-14 face shows the character with; none for a
    // character its encoding lacks, and for every TrueType face.
    std::optional<std::uint8_t> encoded_byte(char32_t code_point) const;

    // Advance of the character's glyph (glyph 0 when the face lacks it) at
    // `size` millipoints, rounded to the nearest millipoint.
    std::int64_t advance_millipoints(char32_t code_point, std::int64_t size) const;
    // Sum of the advances of a UTF-8 run, rounded once. Each malformed byte
    // measures as U+FFFD.
    std::int64_t measure_utf8(std::string_view text, std::int64_t size) const;

private:
    AdvanceCache::Entry lookup(char32_t code_point) const;
    AdvanceCache::Entry char_entry(char32_t code_point) const;
    std::int64_t scale(std::int64_t units, std::int64_t size) const;

    FontMetrics metrics_;
    std::variant<Core14Font, TrueTypeFont> source_;
    mutable AdvanceCache cache_;
};

}  // namespace lorp
