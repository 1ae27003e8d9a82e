/*
 * Chooses fonts for a style and registers them once in the area tree. faces() resolves the style's
 * font-family names through the catalog into a list of faces, falling back to sans-serif, and
 * caches the result per style object and per whether the family was given; used_font then records
 * each face and family pair as a used font in the areas, reusing its id when the pair recurs.
 */
#include "layout/paged/font_selection.h"

#include <string>
#include <utility>

#include "layout/traits/area_keywords.h"
#include "properties/initial_value.h"
#include "types/white_space.h"

namespace lorp {

namespace {

// The family tried when none of the named ones finds a face.
constexpr std::string_view kDefaultFamily = "sans-serif";

}  // namespace

Result<const StyleFaces*> FontSelection::faces(FontCatalog& catalog, const ComputedStyle& style,
                                               const PropertyList* properties) {
    // A lookup that reaches no list answers the initial value itself.
    const bool given = properties != nullptr && &properties->value(PropertyId::FontFamily) !=
                                                    &initial_value(PropertyId::FontFamily);
    // Entries are found by the style's address, so only the same ComputedStyle object reaches the
    // same entry.
    const Key key{&style, given};
    if (auto found = by_style_.find(key); found != by_style_.end()) {
        return static_cast<const StyleFaces*>(found->second.get());
    }
    auto faces = std::make_unique<StyleFaces>();
    faces->weight = style.font_weight;
    faces->slant = area_font_style(style.font_style);
    // A family not given leaves the list empty, and only the fallback is tried.
    const std::span<const std::string_view> families =
        given ? style.font_families.names : std::span<const std::string_view>();
    // A catalog error passes up; no face answers false; the first face found names the family.
    const auto add = [&](std::string_view family) -> Result<bool> {
        Result<std::optional<FontId>> face = catalog.find(family, faces->weight, faces->slant);
        if (!face) {
            return std::move(face).error();
        }
        if (!*face) {
            return false;
        }
        if (faces->faces.empty()) {
            faces->family = family;
        }
        faces->faces.push_back(**face);
        return true;
    };
    for (std::string_view family : families) {
        Result<bool> found = add(family);
        if (!found) {
            return std::move(found).error();
        }
        // A name of several words that names nothing may be several names
        // run together (the font shorthand keeps "Times, serif" as two
        // words): its words are tried one by one.
        if (!*found && family.find(' ') != std::string_view::npos) {
            // "Times serif" that names nothing tries "Times", then "serif", adding each that finds
            // a face.
            for (std::string_view word : split_white_space(family)) {
                Result<bool> part = add(word);
                if (!part) {
                    return std::move(part).error();
                }
            }
        }
    }
    if (faces->faces.empty()) {
        Result<std::optional<FontId>> face =
            catalog.find(kDefaultFamily, faces->weight, faces->slant);
        if (!face) {
            return std::move(face).error();
        }
        if (!*face) {
            return ConversionError::generic("No font found for sans-serif");
        }
        faces->faces.push_back(**face);
        // The fallback face keeps the first asked family's name: asking "Foo" and finding nothing
        // gives a sans-serif face named "Foo".
        faces->family = families.empty() ? kDefaultFamily : families[0];
    }
    // The pointer stays valid after the unique_ptr moves into the map, since the object itself
    // does not move.
    const StyleFaces* out = faces.get();
    by_style_.emplace(key, std::move(faces));
    return out;
}

UsedFontId FontSelection::used_font(AreaTree& areas, const FontCatalog& catalog, FontId face,
                                    std::string_view family) {
    // A linear search; the same face under another family gets a separate used font.
    for (const Used& u : used_) {
        if (u.face == face && u.family == family) {
            return u.id;
        }
    }
    const FontFace& f = catalog.face(face);
    UsedFont font;
    font.postscript_name = f.metrics().postscript_name;
    font.family = std::string(family);
    font.weight = f.metrics().weight;
    // Italic faces are Oblique when their PostScript name holds "Oblique", else Italic; others
    // keep the default style.
    if (f.metrics().flags.italic) {
        font.style = font.postscript_name.find("Oblique") != std::string::npos ? FontStyle::Oblique
                                                                               : FontStyle::Italic;
    }
    // A face with no file is marked as one of the standard 14 fonts.
    if (const FontFile* file = f.file()) {
        font.file = file->path;
        font.face_index = file->face_index;
    } else {
        font.standard14 = true;
    }
    const UsedFontId id = areas.add_font(font);
    used_.push_back(Used{face, family, id});
    return id;
}

}  // namespace lorp
