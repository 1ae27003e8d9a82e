#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "error/result.h"
#include "fonts/core14_font.h"
#include "fonts/family_name.h"
#include "fonts/font_aliases.h"
#include "fonts/font_face.h"
#include "fonts/font_file.h"
#include "fonts/font_id.h"
#include "fonts/font_sources.h"
#include "fonts/font_style.h"
#include "fonts/freetype_library.h"
#include "fonts/system_fonts.h"

namespace lorp {

// How the names the standard-14 faces stand for are set.
enum class StandardFontUse {
    Builtin,   // in the standard-14 faces, which a PDF viewer has
    Embedded,  // in installed faces with the same widths, embedded
};

// The faces of one conversion. A family name resolves, in this order, to a
// face the caller registered for it, to a face the font sources give it, to
// a standard-14 face for the names those stand for (or their installed
// stand-ins), or to an installed face (through fontconfig). Each face is
// loaded once and addressed by its FontId; faces never move, so references
// to them stay valid for the catalog's life. One thread at a time.
class FontCatalog {
public:
    FontCatalog();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // Makes `file` the family's face for the weight (regular below 600, bold
    // from 600) and style (upright, or slanted for italic and oblique). The
    // file is loaded now, so a missing, unreadable or damaged one fails here
    // with an error naming it.
    // Families of `sources` resolve to its faces and installed faces are
    // looked up through its configuration; `standard` says how the
    // standard-14 names are set. Call before the first lookup.
    void use_sources(std::shared_ptr<const FontSources> sources, StandardFontUse standard);

    Result<FontId> register_font(std::string_view family, FontFile file,
                                 FontWeight weight = kNormalWeight,
                                 FontStyle style = FontStyle::Normal);

    // The face for a family name (case-insensitive; blanks and quotes around
    // it are ignored), or none when nothing has that name. Fails when the
    // face's file cannot be loaded.
    Result<std::optional<FontId>> find(std::string_view family, FontWeight weight, FontStyle style);

    // An installed face that has the character, near the weight and style;
    // none when no installed face has it. A fallback face already in use
    // that has the character is preferred, so a run stays in one font.
    std::optional<FontId> fallback(char32_t code_point, FontWeight weight, FontStyle style);

    // The first of `faces` (not empty) that has the character, else its
    // fallback, else the first of `faces`, whose .notdef then shows it.
    FontId face_for(char32_t code_point, std::span<const FontId> faces, FontWeight weight,
                    FontStyle style);

    const FontFace& face(FontId id) const { return *faces_[index_of(id)]; }
    std::size_t face_count() const { return faces_.size(); }

private:
    // Registered faces of a family: regular, bold, slanted, bold slanted.
    using FaceSlots = std::array<std::optional<FontId>, 4>;
    struct Resolution {
        FontWeight weight;
        FontStyle style;
        std::optional<FontId> face;
    };
    struct FallbackFace {
        std::uint8_t slot;
        FontId face;
    };

    FontId core14_face_id(Core14Font font);
    Result<FontId> load(FontFile file);
    Result<FontId> load(const LoadedFont& font);
    // The first face of the wanted slot, the other weight, the other slant, both.
    static std::optional<FontId> pick(const FaceSlots& slots, FontWeight weight, FontStyle style);
    Result<std::optional<FontId>> standard_face(Core14Family family, FontWeight weight,
                                                FontStyle style);
    Result<std::optional<FontId>> source_face(const FontSources::Faces& faces, FontWeight weight,
                                              FontStyle style);
    Result<FreeTypeLibrary*> library();
    FontId add(std::unique_ptr<FontFace> face);
    Result<std::optional<FontId>> resolve(std::string_view family, FontWeight weight,
                                          FontStyle style);

    // Declared before the faces, so that they close before it does.
    std::optional<FreeTypeLibrary> library_;
    std::vector<std::unique_ptr<FontFace>> faces_;
    SystemFonts system_;
    std::array<std::optional<FontId>, kCore14FontCount> core14_ids_{};
    std::unordered_map<std::string, FontId> file_ids_;  // "path\0index"
    std::unordered_map<std::string, FaceSlots, FamilyNameHash, FamilyNameEqual> registered_;
    std::unordered_map<std::string, std::vector<Resolution>, FamilyNameHash, FamilyNameEqual>
        resolved_;
    std::unordered_map<std::uint32_t, std::optional<FontId>> fallbacks_;  // code point, slot
    std::vector<FallbackFace> fallback_faces_;
    std::shared_ptr<const FontSources> sources_;
    StandardFontUse standard_ = StandardFontUse::Builtin;
};

}  // namespace lorp
