#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "fonts/font_catalog.h"
#include "properties/property_list.h"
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
    // The faces of a node's style; families that name no face are skipped,
    // and a list that names none at all falls back to sans-serif. Text whose
    // font-family neither its element nor any ancestor gives is set in
    // sans-serif, as the peer formatter sets it. `properties` are those of
    // the node's element.
    Result<const StyleFaces*> faces(FontCatalog& catalog, const ComputedStyle& style,
                                    const PropertyList* properties);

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
    struct Key {
        const ComputedStyle* style;
        bool family_given;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.style) ^ static_cast<std::size_t>(k.family_given);
        }
    };
    std::unordered_map<Key, std::unique_ptr<StyleFaces>, KeyHash> by_style_;
    struct Used {
        FontId face;
        std::string_view family;
        UsedFontId id;
    };
    std::vector<Used> used_;  // few: one per face and family of the document
};

}  // namespace lorp
