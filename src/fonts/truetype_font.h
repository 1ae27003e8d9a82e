#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "error/result.h"
#include "fonts/font_descriptor.h"
#include "fonts/font_file.h"
#include "fonts/font_metrics.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace lorp {

// A TrueType or OpenType face opened through FreeType. Lookups read the
// font's own tables (cmap, hmtx, kern) in font units; nothing is scaled.
class TrueTypeFont {
public:
    // Fails, naming the file, when it is missing, unreadable, empty, not a
    // TrueType or OpenType font, or damaged.
    static Result<TrueTypeFont> open(FT_LibraryRec_* library, FontFile file);
    // The face `face_index` of a font held in memory, which must outlive the
    // face. Fails with the reason alone, as the bytes have no file name.
    static Result<TrueTypeFont> from_bytes(FT_LibraryRec_* library, std::string_view bytes,
                                           std::uint32_t face_index = 0);
    // The same for the bytes of `file`, read already: errors name it, and
    // file() gives it.
    static Result<TrueTypeFont> from_bytes(FT_LibraryRec_* library, std::string_view bytes,
                                           FontFile file);

    const FontFile& file() const { return file_; }
    FontMetrics metrics() const;
    // The values of a PDF font descriptor, read from head, hhea, OS/2, post
    // and name.
    FontDescriptor descriptor() const;
    // Whether the outlines are TrueType (glyf) ones, which a PDF embeds as
    // FontFile2; CFF outlines are not.
    bool has_truetype_outlines() const;

    GlyphId glyph(char32_t code_point) const;
    std::int32_t advance(GlyphId glyph) const;  // 0 for a glyph the font cannot measure
    // The FreeType face, for a shaper to read the font's tables through.
    FT_FaceRec_* freetype_face() const { return face_.get(); }
    std::int32_t kerning(GlyphId left, GlyphId right) const;

private:
    struct Release {
        void operator()(FT_FaceRec_* face) const;
    };
    TrueTypeFont(FT_FaceRec_* face, FontFile file) : face_(face), file_(std::move(file)) {}
    // Why the opened face cannot serve, if it cannot; picks its cmap.
    std::optional<std::string_view> check_face();

    std::unique_ptr<FT_FaceRec_, Release> face_;
    FontFile file_;
    bool symbol_cmap_ = false;  // only a Microsoft symbol cmap, which keeps 8-bit codes at U+F0xx
};

}  // namespace lorp
