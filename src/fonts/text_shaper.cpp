/*
 * Shapes a run of UTF-32 text with HarfBuzz over the FreeType face of a TrueType font, keeping one
 * hb_font_t per FontId in fonts_ and reusing one hb_buffer_t across calls. Fonts are scaled to
 * their units per em, so advances come out in font units. Glyphs from a right-to-left run are
 * reversed into logical order before they are returned.
 */
#include "fonts/text_shaper.h"

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace lorp {

void TextShaper::FontRelease::operator()(hb_font_t* font) const {
    hb_font_destroy(font);
}

void TextShaper::BufferRelease::operator()(hb_buffer_t* buffer) const {
    hb_buffer_destroy(buffer);
}

TextShaper::TextShaper() = default;
TextShaper::~TextShaper() = default;
TextShaper::TextShaper(TextShaper&&) noexcept = default;
TextShaper& TextShaper::operator=(TextShaper&&) noexcept = default;

bool TextShaper::shape(FontId id, const FontFace& face, std::span<const char32_t> text,
                       bool right_to_left, std::vector<ShapedGlyph>& out) {
    const TrueTypeFont* truetype = face.truetype();
    if (truetype == nullptr) {
        return false;
    }
    const std::size_t index = index_of(id);
    // fonts_ is indexed by index_of(id) and grows to fit, leaving empty slots for ids not shaped
    // yet.
    if (fonts_.size() <= index) {
        fonts_.resize(index + 1);
    }
    // The cached font is reused for the id whatever face comes with it, so an id must always be
    // passed with the same face.
    if (!fonts_[index]) {
        // The tables are read through FreeType; positions come in font units.
        hb_face_t* hb_face = hb_ft_face_create_referenced(truetype->freetype_face());
        hb_font_t* font = hb_font_create(hb_face);
        // The HarfBuzz font keeps its own reference to the face, so dropping this one here leaves
        // the font usable.
        hb_face_destroy(hb_face);
        // Scaling to units per em makes positions unscaled font units: with 2048 units, an advance
        // of 1229 is 1229/2048 em; the max guards against a zero em.
        const int units = static_cast<int>(std::max(1, face.metrics().units_per_em));
        hb_font_set_scale(font, units, units);
        fonts_[index].reset(font);
    }
    if (!buffer_) {
        buffer_.reset(hb_buffer_create());
    }
    hb_buffer_t* buffer = buffer_.get();
    // Clearing contents resets the text and its properties but keeps the allocation for reuse.
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // The script and language are guessed from the text; the direction set just before is kept.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(fonts_[index].get(), buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    out.clear();
    out.reserve(count);
    for (unsigned int k = 0; k < count; ++k) {
        // Right to left, HarfBuzz gives the glyphs in visual order.
        const unsigned int g = right_to_left ? count - 1 - k : k;
        out.push_back(ShapedGlyph{static_cast<GlyphId>(info[g].codepoint), info[g].cluster,
                                  position[g].x_advance});
    }
    return true;
}

}  // namespace lorp
