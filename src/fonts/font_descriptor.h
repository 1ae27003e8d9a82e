#pragma once

#include <cstdint>
#include <string>

#include "fonts/font_metrics.h"

struct FT_FaceRec_;

namespace lorp {

// What a PDF font descriptor says of an embedded TrueType face, in font units
// (units_per_em to the em) except the angle and the flags.
struct FontDescriptor {
    std::string postscript_name;  // empty when the name table has none
    FontBox bbox;                 // head
    // The OS/2 typographic pair when OS/2 (version 4 or later) asks for it
    // with USE_TYPO_METRICS, else the hhea pair.
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    // OS/2's capital height, else 0.7 of the hhea ascender.
    std::int32_t cap_height = 0;
    std::int32_t stem_v = 0;  // (weight - 300) / 5, the weight clamped to 400..900
    // PDF descriptor flags: Nonsymbolic always; FixedPitch and Italic from
    // post; ForceBold from OS/2's BOLD selection bit.
    std::uint32_t flags = 32;
    std::int32_t italic_angle = 0;  // post's angle, whole degrees toward zero
    std::int32_t units_per_em = 1000;
};

// The stem width a PDF descriptor gives a weight class: 100 to 300 count as
// 400, other values outside 400..900 are clamped into it.
std::int32_t stem_v_of_weight(std::uint16_t weight_class);

// Reads the descriptor of an open sfnt face.
FontDescriptor read_font_descriptor(FT_FaceRec_* face);

}  // namespace lorp
