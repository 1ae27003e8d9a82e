#pragma once

#include <span>
#include <string>
#include <string_view>

#include "error/result.h"
#include "fonts/font_metrics.h"

namespace lorp {

// The face `face_index` of a TrueType or OpenType file cut down to `glyphs`
// (glyph 0 is always kept) and the cmap entries of `code_points`, as a
// standalone font file. Glyphs keep their ids, so codes mapped to glyph ids
// of the whole font stay right; the glyphs left out are empty. Fails when
// the data cannot be parsed or subset.
Result<std::string> subset_font(std::string_view data, std::uint32_t face_index,
                                std::span<const GlyphId> glyphs,
                                std::span<const char32_t> code_points);

}  // namespace lorp
