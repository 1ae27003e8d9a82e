#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "fonts/font_catalog.h"
#include "style/computed_style.h"

namespace lorp {

// The faces a style's text is set in: the faces found for its font-family
// list, in order, with the weight and slant it asks for.
struct StyleFaces {
    std::vector<FontId> faces;  // never empty
    FontWeight weight = kNormalWeight;
    FontStyle slant = FontStyle::Normal;
    std::string_view family;  // the first family asked for
};

// Finds the faces of each style once per pass and the area tree's entry for
// each face a run is set in.
class FontSelection {
public:
    // The faces of the style; families that name no face are skipped, and a
    // list that names none at all falls back to sans-serif.
    Result<const StyleFaces*> faces(FontCatalog& catalog, const ComputedStyle& style);

    // The face that shows a character: the first of the list that has it,
    // else an installed face that does.
    static FontId face_for(FontCatalog& catalog, const StyleFaces& faces, char32_t c) {
        return catalog.face_for(c, faces.faces, faces.weight, faces.slant);
    }

    // The entry of the area tree's font table that text in `face` asked for
    // as `family` is written with.
    UsedFontId used_font(AreaTree& areas, const FontCatalog& catalog, FontId face,
                         std::string_view family);

    // The face an entry of the font table was made for.
    std::optional<FontId> face_of(UsedFontId font) const {
        for (const Used& u : used_) {
            if (u.id == font) {
                return u.face;
            }
        }
        return std::nullopt;
    }

private:
    std::unordered_map<const ComputedStyle*, std::unique_ptr<StyleFaces>> by_style_;
    struct Used {
        FontId face;
        std::string_view family;
        UsedFontId id;
    };
    std::vector<Used> used_;  // few: one per face and family of the document
};

}  // namespace lorp
