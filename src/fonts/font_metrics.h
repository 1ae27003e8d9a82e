#pragma once

#include <cstdint>
#include <string>

namespace lorp {

// A glyph of one face. Glyph 0 is the face's .notdef, which also stands for
// every character the face lacks.
using GlyphId = std::uint16_t;

// A bounding box in font units.
struct FontBox {
    std::int32_t x_min = 0;
    std::int32_t y_min = 0;
    std::int32_t x_max = 0;
    std::int32_t y_max = 0;

    friend bool operator==(const FontBox&, const FontBox&) = default;
};

// The descriptor flags a PDF writer needs.
struct FontFlags {
    bool fixed_pitch = false;
    bool serif = false;
    bool symbolic = false;
    bool italic = false;
    bool bold = false;

    friend bool operator==(const FontFlags&, const FontFlags&) = default;
};

// Font-wide values of one face. Lengths are in font units, units_per_em to
// the em; ascent and cap height point up from the baseline, descent down (it
// is negative).
struct FontMetrics {
    std::int32_t units_per_em = 1000;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t cap_height = 0;
    std::int32_t x_height = 0;  // 0 when the font does not give one
    FontBox bbox;
    double italic_angle = 0;  // degrees, counter-clockwise from the vertical
    FontFlags flags;
    std::uint16_t weight = 400;  // 100..900
    std::string postscript_name;
    std::string family_name;
};

}  // namespace lorp
