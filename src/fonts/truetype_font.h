#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "error/result.h"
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

    const FontFile& file() const { return file_; }
    FontMetrics metrics() const;

    GlyphId glyph(char32_t code_point) const;
    std::int32_t advance(GlyphId glyph) const;  // 0 for a glyph the font cannot measure
    std::int32_t kerning(GlyphId left, GlyphId right) const;

private:
    struct Release {
        void operator()(FT_FaceRec_* face) const;
    };
    TrueTypeFont(FT_FaceRec_* face, FontFile file) : face_(face), file_(std::move(file)) {}

    std::unique_ptr<FT_FaceRec_, Release> face_;
    FontFile file_;
    bool symbol_cmap_ = false;  // only a Microsoft symbol cmap, which keeps 8-bit codes at U+F0xx
};

}  // namespace lorp
