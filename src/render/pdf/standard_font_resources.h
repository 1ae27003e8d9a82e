#pragma once

#include <array>
#include <cstdint>
#include <utility>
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

// The same, one area at a time in arena order, for a tree whose areas are
// seen as they are made.
class StandardFontRegistry {
public:
    void note(const AreaTree& tree, const Area& area, const std::vector<bool>& embedded);
    // The resources found so far, in order of first use.
    const std::vector<Core14Font>& fonts() const { return fonts_; }
    // The resource of each face of the tree's font table as of now.
    void run_fonts(const AreaTree& tree, std::vector<RunFont>& out) const;
    std::vector<Core14Font> take_fonts() && { return std::move(fonts_); }

private:
    std::vector<Core14Font> fonts_;
    std::vector<RunFont> run_fonts_;  // by UsedFontId; unset ones have no resource yet
    std::array<std::uint32_t, kCore14FontCount> resource_of_face_ = filled_resources();

    static std::array<std::uint32_t, kCore14FontCount> filled_resources();
};

}  // namespace lorp
