/*
 * Owns every font face a document uses and hands out FontIds that are indices into faces_. A
 * family name resolves through registered fonts, then supplied sources, then standard-14 aliases,
 * then installed fonts, and find memoizes each answer. Files are deduplicated by path and face
 * index. The FreeType library is created on first need and caps the face count. fallback picks a
 * face per character and weight/style slot when the listed faces lack a glyph, and it remembers
 * both hits and misses.
 */
#include "fonts/font_catalog.h"

#include <cassert>
#include <utility>

#include "types/number_text.h"

namespace lorp {

namespace {

// The NUL separator keeps a path from running into the face index, so each face of a collection
// file gets its own key. For example, "a.ttc" with face 1 gives "a.ttc\0" followed by "1".
std::string file_key(const FontFile& file) {
    std::string key = file.path;
    key += '\0';
    append_integer(key, file.face_index);
    return key;
}

}  // namespace

FontCatalog::FontCatalog() = default;
FontCatalog::~FontCatalog() = default;

FontId FontCatalog::add(std::unique_ptr<FontFace> face) {
    // Ids are dense and follow the order faces are added.
    const auto id = static_cast<FontId>(faces_.size());
    faces_.push_back(std::move(face));
    return id;
}

FontId FontCatalog::core14_face_id(Core14Font font) {
    std::optional<FontId>& id = core14_ids_[static_cast<std::size_t>(font)];
    // Each standard face is created once and reused afterwards.
    if (!id) {
        id = add(std::make_unique<FontFace>(font));
    }
    return *id;
}

void FontCatalog::use_sources(std::shared_ptr<const FontSources> sources,
                              StandardFontUse standard) {
    // The installed-font catalog of the sources is shared with system_, so the installed-font
    // searches in standard_face and resolve use it.
    if (sources && sources->installed()) {
        system_.share(sources->installed());
    }
    sources_ = std::move(sources);
    standard_ = standard;
}

Result<FreeTypeLibrary*> FontCatalog::library() {
    // Room is kept for the standard-14 faces, which are added without a check.
    if (faces_.size() + kCore14FontCount >= kMaxFontFaces) {
        return ConversionError::generic("Too many font faces in one document");
    }
    if (!library_) {
        Result<FreeTypeLibrary> library = FreeTypeLibrary::create();
        if (!library) {
            return std::move(library).error();
        }
        library_.emplace(std::move(library).value());
    }
    return &*library_;
}

Result<FontId> FontCatalog::load(FontFile file) {
    // A file the sources already hold is opened from their bytes rather than from disk.
    if (sources_) {
        if (const LoadedFont* loaded = sources_->file(file)) {
            return load(*loaded);
        }
    }
    std::string key = file_key(file);
    if (auto it = file_ids_.find(key); it != file_ids_.end()) {
        return it->second;
    }
    Result<FreeTypeLibrary*> library = this->library();
    if (!library) {
        return std::move(library).error();
    }
    Result<TrueTypeFont> font = TrueTypeFont::open((*library)->get(), std::move(file));
    if (!font) {
        return std::move(font).error();
    }
    const FontId id = add(std::make_unique<FontFace>(std::move(font).value()));
    // Only a successful open is recorded, so a file that failed is tried again on a later request.
    file_ids_.emplace(std::move(key), id);
    return id;
}

// The face reads the bytes where they are; the sources keep them.
Result<FontId> FontCatalog::load(const LoadedFont& loaded) {
    // This uses the same key as load(FontFile), so a file reached either way shares one id.
    std::string key = file_key(loaded.file);
    if (auto it = file_ids_.find(key); it != file_ids_.end()) {
        return it->second;
    }
    Result<FreeTypeLibrary*> library = this->library();
    if (!library) {
        return std::move(library).error();
    }
    Result<TrueTypeFont> font =
        TrueTypeFont::from_bytes((*library)->get(), loaded.bytes, loaded.file);
    if (!font) {
        return std::move(font).error();
    }
    const FontId id = add(std::make_unique<FontFace>(std::move(font).value()));
    file_ids_.emplace(std::move(key), id);
    return id;
}

std::optional<FontId> FontCatalog::pick(const FaceSlots& slots, FontWeight weight,
                                        FontStyle style) {
    const std::uint8_t wanted = face_slot(weight, style);
    // The flips try the exact slot, then the other weight, then the other style, then both. For
    // example, wanted 3 tries 3, 2, 1 and 0.
    for (std::uint8_t flip : {0, 1, 2, 3}) {
        if (const std::optional<FontId>& id = slots[wanted ^ flip]) {
            return *id;
        }
    }
    return std::nullopt;
}

Result<std::optional<FontId>> FontCatalog::source_face(const FontSources::Faces& faces,
                                                       FontWeight weight, FontStyle style) {
    FaceSlots slots;
    // Every face the sources give for the family is loaded, not just the chosen one, and any load
    // failure fails the whole lookup.
    for (std::size_t slot = 0; slot < faces.size(); ++slot) {
        if (faces[slot]) {
            Result<FontId> id = load(*faces[slot]);
            if (!id) {
                return std::move(id).error();
            }
            slots[slot] = *id;
        }
    }
    return pick(slots, weight, style);
}

// Embedded stand-ins have no faces for Symbol and ZapfDingbats: their names
// name nothing, and their characters come from whatever face has them.
Result<std::optional<FontId>> FontCatalog::standard_face(Core14Family family, FontWeight weight,
                                                         FontStyle style) {
    switch (standard_) {
        case StandardFontUse::Builtin:
            // Builtin uses the unembedded standard face directly, with no file involved.
            return std::optional<FontId>(core14_face_id(core14_face(family, weight, style)));
        case StandardFontUse::Embedded:
            break;
    }
    const std::optional<std::string_view> stand_in = metric_compatible_family(family);
    if (!stand_in) {
        return std::optional<FontId>();
    }
    std::optional<FontFile> file = system_.find(*stand_in, weight, style);
    if (!file) {
        return ConversionError::generic(
            "No installed font to embed for the standard font family: " + std::string(*stand_in) +
            " is missing");
    }
    Result<FontId> id = load(std::move(*file));
    if (!id) {
        return std::move(id).error();
    }
    return std::optional<FontId>(*id);
}

Result<FontId> FontCatalog::register_font(std::string_view family, FontFile file, FontWeight weight,
                                          FontStyle style) {
    // The file is loaded first, so a file that fails leaves the registry untouched. A later
    // registration for the same weight and style replaces the slot.
    Result<FontId> id = load(std::move(file));
    if (!id) {
        return id;
    }
    family = bare_family_name(family);
    auto it = registered_.find(family);
    if (it == registered_.end()) {
        it = registered_.emplace(std::string(family), FaceSlots{}).first;
    }
    it->second[face_slot(weight, style)] = *id;
    // Earlier answers for the family may now be wrong.
    if (auto stale = resolved_.find(family); stale != resolved_.end()) {
        resolved_.erase(stale);
    }
    return id;
}

Result<std::optional<FontId>> FontCatalog::resolve(std::string_view family, FontWeight weight,
                                                   FontStyle style) {
    // Registered fonts take precedence over sources, standard-14 aliases and installed fonts, in
    // that order.
    if (auto it = registered_.find(family); it != registered_.end()) {
        if (std::optional<FontId> id = pick(it->second, weight, style)) {
            return id;
        }
    }
    if (sources_) {
        if (const FontSources::Faces* faces = sources_->family(family)) {
            return source_face(*faces, weight, style);
        }
    }
    if (std::optional<Core14Family> core14 = core14_family(family)) {
        return standard_face(*core14, weight, style);
    }
    if (std::optional<FontFile> file = system_.find(family, weight, style)) {
        Result<FontId> id = load(std::move(*file));
        if (!id) {
            return std::move(id).error();
        }
        return std::optional<FontId>(*id);
    }
    return std::optional<FontId>();
}

Result<std::optional<FontId>> FontCatalog::find(std::string_view family, FontWeight weight,
                                                FontStyle style) {
    family = bare_family_name(family);
    if (family.empty()) {
        return std::optional<FontId>();
    }
    // Answers are memoized per family and per weight/style pair, including answers of no face.
    // Errors are returned without being memoized.
    auto it = resolved_.find(family);
    if (it != resolved_.end()) {
        for (const Resolution& known : it->second) {
            if (known.weight == weight && known.style == style) {
                return known.face;
            }
        }
    }
    Result<std::optional<FontId>> face = resolve(family, weight, style);
    if (!face) {
        return face;
    }
    if (it == resolved_.end()) {
        it = resolved_.emplace(std::string(family), std::vector<Resolution>{}).first;
    }
    it->second.push_back({weight, style, *face});
    return face;
}

std::optional<FontId> FontCatalog::fallback(char32_t code_point, FontWeight weight,
                                            FontStyle style) {
    // Values beyond Unicode get no face. This bound also keeps the shifted key within 32 bits:
    // 0x10FFFF shifted left by 2 still fits.
    if (code_point > 0x10FFFF) {
        return std::nullopt;
    }
    const std::uint8_t slot = face_slot(weight, style);
    // Example: U+0041 in slot 1 gives key 0x105.
    const std::uint32_t key = (static_cast<std::uint32_t>(code_point) << 2) | slot;
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) {
        return it->second;
    }
    std::optional<FontId> found;
    // Faces found earlier for this slot are tried before installed fonts are searched again.
    for (const FallbackFace& candidate : fallback_faces_) {
        if (candidate.slot == slot && face(candidate.face).glyph(code_point) != 0) {
            found = candidate.face;
            break;
        }
    }
    if (!found) {
        // The slot bits are turned back into a weight and style: bit 1 means bold and bit 2 means
        // italic.
        const FontWeight slot_weight = (slot & 1) != 0 ? kBoldWeight : kNormalWeight;
        const FontStyle slot_style = (slot & 2) != 0 ? FontStyle::Italic : FontStyle::Normal;
        if (std::optional<FontFile> file = system_.covering(code_point, slot_weight, slot_style)) {
            // An installed file that does not load is passed over, as if absent.
            Result<FontId> id = load(std::move(*file));
            if (id && face(*id).glyph(code_point) != 0) {
                found = *id;
                fallback_faces_.push_back({slot, *id});
            }
        }
    }
    // A miss is cached too, so a character no face covers is not searched for again.
    fallbacks_.emplace(key, found);
    return found;
}

FontId FontCatalog::face_for(char32_t code_point, std::span<const FontId> faces, FontWeight weight,
                             FontStyle style) {
    assert(!faces.empty());
    for (FontId id : faces) {
        if (face(id).glyph(code_point) != 0) {
            return id;
        }
    }
    // When neither the listed faces nor a fallback has the glyph, the first listed face is used,
    // so a face is always returned.
    return fallback(code_point, weight, style).value_or(faces.front());
}

}  // namespace lorp
