#pragma once

#include <cstdint>
#include <vector>

#include "area/area_tree.h"
#include "fonts/core14_font.h"

namespace lorp {

// The font resource a face of the tree's font table is drawn with: an index
// into the document's standard fonts, "/Std{resource}", and that font.
struct RunFont {
    std::uint32_t resource = 0;
    Core14Font face = Core14Font::Helvetica;
};

// Gives every face that the glyph run of a Text area showing text uses a
// standard-14 font resource, in arena order of first use, and answers for
// each face of the tree's font table, by UsedFontId, the resource it is
// drawn with (faces no run uses answer resource 0). Faces marked in
// `embedded` (by UsedFontId) are drawn with their embedded fonts and take
// none; any other face that is not one of the standard 14 is drawn with
// Helvetica. Faces that draw alike share one resource.
void register_standard_fonts(const AreaTree& tree, const std::vector<bool>& embedded,
                             std::vector<Core14Font>& fonts, std::vector<RunFont>& run_fonts);

}  // namespace lorp
