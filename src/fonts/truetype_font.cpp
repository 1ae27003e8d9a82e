/*
 * Opens TrueType and OpenType faces through FreeType, from a path or from bytes in memory, and
 * turns every failure into a ConversionError with a readable reason. open checks the file on disk
 * first, then lets FreeType open it, then runs check_face; from_bytes does the last two steps, and
 * its FontFile overload adds the file name to the error. Lookups of glyphs, advances and kerning
 * read the face's tables in unscaled font units. The face is closed with FT_Done_Face by the
 * unique_ptr deleter.
 */
#include "fonts/truetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fonts/truetype_metrics.h"
#include "types/number_text.h"

namespace lorp {

namespace {

// Gives messages such as "Cannot load font file 'a.ttf': the file is empty".
ConversionError load_error(const FontFile& file, std::string_view reason) {
    std::string message = "Cannot load font file '";
    message += file.path;
    message += "': ";
    message += reason;
    return ConversionError::generic(std::move(message));
}

// Why the file cannot be a font before FreeType reads a byte of it, if we can tell.
std::optional<std::string_view> file_problem(const std::string& path) {
    std::error_code error;
    // The error_code overloads keep file system failures from throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return "the file does not exist";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "it is not a regular file";
    }
    // When the size cannot be read, the file is not called empty; FreeType then decides what it
    // is.
    if (std::filesystem::file_size(path, error) == 0 && !error) {
        return "the file is empty";
    }
    return std::nullopt;
}

constexpr std::string_view kDamaged = "the font data are damaged or cut short";

// Whether the data start as a TrueType, OpenType or collection file does.
bool has_sfnt_signature(std::string_view start) {
    // The four tags are 0x00010000 and "true" for TrueType outlines, "OTTO" for CFF outlines and
    // "ttcf" for a collection; input shorter than four bytes matches none.
    start = start.substr(0, 4);
    return start == std::string_view("\0\1\0\0", 4) || start == "OTTO" || start == "true" ||
           start == "ttcf";
}

bool file_has_sfnt_signature(const std::string& path) {
    char tag[4] = {};
    // A file that cannot be opened or is shorter than four bytes leaves zeros in `tag`, which
    // match no signature.
    std::ifstream(path, std::ios::binary).read(tag, sizeof tag);
    return has_sfnt_signature(std::string_view(tag, sizeof tag));
}

// Why FreeType refused a face; `signed_as_font` tells a font cut short inside
// its table directory from something that is no font at all.
std::string freetype_reason(FT_Error error, bool signed_as_font, std::uint32_t face_index) {
    switch (error) {
        case FT_Err_Cannot_Open_Resource:
        case FT_Err_Cannot_Open_Stream:
            return "the file cannot be read";
        case FT_Err_Unknown_File_Format:
            // The bytes claim to be a font while FreeType still cannot read them, so the table
            // directory is taken to be cut short.
            if (signed_as_font) {
                return std::string(kDamaged);
            }
            return "it is not a TrueType or OpenType font";
        // FreeType answers a face index past the file's last face this way: face_index 3 gives
        // "the file has no face 3".
        case FT_Err_Invalid_Argument: {
            std::string reason = "the file has no face ";
            append_integer(reason, face_index);
            return reason;
        }
        default: {
            std::string reason(kDamaged);
            reason += " (FreeType error ";
            append_integer(reason, error);
            reason += ")";
            return reason;
        }
    }
}

std::string freetype_reason(FT_Error error, const FontFile& file) {
    // The file's first bytes are read again only after FreeType has failed.
    return freetype_reason(error, file_has_sfnt_signature(file.path), file.face_index);
}

// Bytes that do not start as a font does are none, whatever FreeType
// stumbled on first.
std::string memory_reason(FT_Error error, std::string_view bytes, std::uint32_t face_index) {
    // Without a signature the bytes are called no font at all, whatever error code FreeType gave.
    if (!has_sfnt_signature(bytes)) {
        return "it is not a TrueType or OpenType font";
    }
    return freetype_reason(error, true, face_index);
}

}  // namespace

Result<TrueTypeFont> TrueTypeFont::open(FT_LibraryRec_* library, FontFile file) {
    if (std::optional<std::string_view> problem = file_problem(file.path)) {
        return load_error(file, *problem);
    }
    FT_Face face = nullptr;
    FT_Error error =
        FT_New_Face(library, file.path.c_str(), static_cast<FT_Long>(file.face_index), &face);
    if (error != 0) {
        return load_error(file, freetype_reason(error, file));
    }
    TrueTypeFont font(face, std::move(file));
    // The face is owned by `font` before it is checked, so a rejected face is closed when `font`
    // goes.
    if (std::optional<std::string_view> problem = font.check_face()) {
        // `file` has been moved into the font, so the name is taken from font.file_.
        return load_error(font.file_, *problem);
    }
    return font;
}

Result<TrueTypeFont> TrueTypeFont::from_bytes(FT_LibraryRec_* library, std::string_view bytes,
                                              std::uint32_t face_index) {
    if (bytes.empty()) {
        // Empty bytes get their own reason before FreeType is called.
        return ConversionError::generic("the font data are empty");
    }
    FT_Face face = nullptr;
    FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                        static_cast<FT_Long>(bytes.size()),
                                        static_cast<FT_Long>(face_index), &face);
    if (error != 0) {
        return ConversionError::generic(memory_reason(error, bytes, face_index));
    }
    // Bytes have no path, so the file is recorded with an empty one; the FontFile overload
    // replaces it.
    TrueTypeFont font(face, FontFile{"", face_index});
    if (std::optional<std::string_view> problem = font.check_face()) {
        return ConversionError::generic(std::string(*problem));
    }
    return font;
}

Result<TrueTypeFont> TrueTypeFont::from_bytes(FT_LibraryRec_* library, std::string_view bytes,
                                              FontFile file) {
    Result<TrueTypeFont> font = from_bytes(library, bytes, file.face_index);
    if (!font) {
        // The reason is wrapped with the file name, as in "Cannot load font file 'x.otf': the font
        // data are damaged or cut short".
        return load_error(file, display(font.error()));
    }
    font->file_ = std::move(file);
    return font;
}

std::optional<std::string_view> TrueTypeFont::check_face() {
    FT_Face face = face_.get();
    // This turns away faces FreeType can open that are not sfnt or have no outlines.
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face)) {
        return "it is not a TrueType or OpenType font";
    }
    // A zero em or a face without glyphs leaves nothing to measure, so the data count as damaged.
    if (face->units_per_EM == 0 || face->num_glyphs <= 0) {
        return kDamaged;
    }
    // FreeType picks a Unicode cmap when there is one. A symbol font may have
    // only the Microsoft symbol cmap.
    if (face->charmap == nullptr && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
        symbol_cmap_ = true;
    }
    return std::nullopt;
}

void TrueTypeFont::Release::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

FontMetrics TrueTypeFont::metrics() const {
    return read_truetype_metrics(face_.get());
}

FontDescriptor TrueTypeFont::descriptor() const {
    return read_font_descriptor(face_.get());
}

bool TrueTypeFont::has_truetype_outlines() const {
    FT_ULong length = 0;
    // With a null buffer, FT_Load_Sfnt_Table only reports the table's length, so zero or an error
    // means no glyf table.
    return FT_Load_Sfnt_Table(face_.get(), TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

GlyphId TrueTypeFont::glyph(char32_t code_point) const {
    FT_Face face = face_.get();
    // Without a cmap, no code point maps to a glyph.
    if (face->charmap == nullptr) {
        return 0;
    }
    FT_UInt glyph = FT_Get_Char_Index(face, code_point);
    if (glyph == 0 && symbol_cmap_ && code_point < 0x100) {
        // A symbol font keeps its 8-bit codes at U+F000 and above, so code 0x41 is looked up at
        // U+F041.
        glyph = FT_Get_Char_Index(face, 0xF000 + code_point);
    }
    // sfnt glyph counts are 16-bit; anything larger is not a glyph of this face.
    return glyph <= 0xFFFF ? static_cast<GlyphId>(glyph) : GlyphId{0};
}

std::int32_t TrueTypeFont::advance(GlyphId glyph) const {
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives the advance in font units.
    if (FT_Get_Advance(face_.get(), glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
        return 0;
    }
    return static_cast<std::int32_t>(advance);
}

std::int32_t TrueTypeFont::kerning(GlyphId left, GlyphId right) const {
    FT_Face face = face_.get();
    FT_Vector delta{0, 0};
    // FT_Get_Kerning reads only the kern table, so a font kerned in GPOS alone gives 0 here; the
    // unscaled mode keeps the value in font units.
    if (!FT_HAS_KERNING(face) || FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta)) {
        return 0;
    }
    return static_cast<std::int32_t>(delta.x);
}

}  // namespace lorp
