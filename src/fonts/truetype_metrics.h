#pragma once

#include <cstdint>
#include <optional>

#include "fonts/font_metrics.h"

struct FT_FaceRec_;

namespace lorp {

struct AscentDescent {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;

    friend bool operator==(const AscentDescent&, const AscentDescent&) = default;
};

// The OS/2 typographic pair when the font has one whose span (ascent minus
// descent) fits in the em, else the hhea pair. Fonts whose typographic values
// overshoot the em carry their line spacing in hhea.
AscentDescent choose_ascent_descent(std::int32_t units_per_em,
                                    const std::optional<AscentDescent>& typographic,
                                    AscentDescent hhea);

// Reads head, hhea, OS/2 and post, and the names, of an open sfnt face.
FontMetrics read_truetype_metrics(FT_FaceRec_* face);

}  // namespace lorp
