#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/font_id.h"

struct hb_font_t;
struct hb_buffer_t;

namespace lorp {

// One glyph of a shaped run: which character (index into the run, in
// logical order) its cluster starts at, and its advance in font units.
struct ShapedGlyph {
    GlyphId glyph = 0;
    std::uint32_t cluster = 0;
    std::int32_t advance = 0;
};

// Shapes runs of text with HarfBuzz in the faces of a font catalog: the
// font's own substitutions (joining forms, ligatures) and positions. Only
// TrueType and OpenType faces shape; one HarfBuzz font is made per face, the
// first time it shapes. Like the faces, a shaper belongs to one thread at a
// time.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(TextShaper&&) noexcept;
    TextShaper& operator=(TextShaper&&) noexcept;

    // Shapes `text` (logical order) set right to left or left to right in
    // `face`, the glyphs in logical order. False, with nothing written, for a
    // standard-14 face.
    bool shape(FontId id, const FontFace& face, std::span<const char32_t> text, bool right_to_left,
               std::vector<ShapedGlyph>& out);

private:
    struct FontRelease {
        void operator()(hb_font_t* font) const;
    };
    struct BufferRelease {
        void operator()(hb_buffer_t* buffer) const;
    };
    std::vector<std::unique_ptr<hb_font_t, FontRelease>> fonts_;  // by FontId
    std::unique_ptr<hb_buffer_t, BufferRelease> buffer_;
};

}  // namespace lorp
