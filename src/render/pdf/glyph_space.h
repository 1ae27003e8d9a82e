#pragma once

#include <cmath>
#include <cstdint>

#include "fonts/truetype_font.h"

namespace lorp {

// Font units in thousandths of an em, the glyph space of a PDF font's
// widths and metrics, rounded to the nearest.
struct GlyphSpace {
    std::int32_t units_per_em = 1000;  // not 0

    std::int64_t operator()(std::int64_t units) const {
        return std::llround(static_cast<double>(units) * 1000.0 / units_per_em);
    }
};

// The width an embedded font gives a character, in glyph space: its glyph's
// advance, glyph 0's for a character the font lacks. The font's /W entry
// and the positions of measured runs both come from here.
inline std::int64_t glyph_width(const TrueTypeFont& face, GlyphSpace em, char32_t code_point) {
    return em(face.advance(face.glyph(code_point)));
}

}  // namespace lorp
