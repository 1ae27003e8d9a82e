#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "area/area_tree.h"
#include "fonts/family_name.h"
#include "render/pdf/cid_encoding.h"
#include "render/pdf/font_file_map.h"
#include "render/pdf/glyph_space.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_file_options.h"

namespace lorp {

class FontRegistration;

// Which embedded font, "/F{index + 2}", the text of an area is drawn with,
// and the codes it is shown with there. Fonts are registered one area at a
// time in arena order, so a tree can be drawn whole or page by page as its
// areas come, with the same result: each area that names a font family the
// map holds (the name lower-cased) gives that family's file one embedded
// font; so does each TrueType face that a measured run is set in (one font
// per file and face). A file that cannot be read or parsed, a face in a
// collection and one with CFF outlines embed nothing and leave their text to
// the standard fonts. Every character that a Text area draws with an
// embedded font joins that font's used characters. Each file is read and
// parsed once per registration, or not at all when the options' font
// sources hold its bytes. With FontProgram::Subset, finish() cuts each font
// program down to the glyphs of its used characters. With the options'
// fallback font, text that none of these draws is drawn with that file's
// font, read when such text first comes.
class EmbeddedFonts {
public:
    EmbeddedFonts();
    ~EmbeddedFonts();
    EmbeddedFonts(EmbeddedFonts&&) noexcept;
    EmbeddedFonts& operator=(EmbeddedFonts&&) noexcept;

    // Starts over, registering fonts into `document` from `font_files`; both
    // must outlive the registration, until finish().
    void begin(const FontFileMap& font_files, PdfDocument& document,
               const PdfFileOptions& options = {});
    // Registers what one area needs, its fonts and characters.
    void note(const AreaTree& tree, const Area& area);
    // Closes the font files and hands each font its file's bytes.
    void finish();

    // The font a Text area's text draws with, or none for the standard fonts:
    // a measured run's face when it is embedded, else the area's family when
    // the font-file map gave it one, else the fallback font.
    std::optional<std::uint32_t> font_of(const AreaTree& tree, const Area& area) const;
    // Whether some text needed the fallback font and its file could not be
    // embedded: that text is then set in the standard fonts.
    bool fallback_failed() const { return fallback_failed_; }
    // By UsedFontId: whether runs in that face draw with an embedded font.
    const std::vector<bool>& embedded_faces() const { return embedded_faces_; }
    const CidEncoding& encoding(std::uint32_t font) const { return encodings_[font]; }
    // The width, in glyph space, the font's /W gives a character it draws.
    std::int64_t width(std::uint32_t font, char32_t code_point) const;

private:
    std::optional<std::uint32_t> own_font(const AreaTree& tree, const Area& area) const;
    // Registers the glyphs of a shaped run, by their keys.
    void note_shaped(std::string_view text, std::span<const std::int32_t> glyphs,
                     std::uint32_t font, GlyphSpace em);

    std::unique_ptr<FontRegistration> registration_;
    std::string fallback_path_;
    std::optional<std::uint32_t> fallback_;
    bool fallback_failed_ = false;
    const FontFileMap* font_files_ = nullptr;
    PdfDocument* document_ = nullptr;
    // Every family looked up, with what it gave: a file that cannot be read
    // or parsed gives none, once.
    std::unordered_map<std::string, std::optional<std::uint32_t>, FamilyNameHash, FamilyNameEqual>
        families_;
    std::vector<std::optional<std::uint32_t>> run_fonts_;  // by UsedFontId
    std::vector<bool> embedded_faces_;                     // by UsedFontId
    std::vector<bool> faces_seen_;                         // by UsedFontId
    std::vector<CidEncoding> encodings_;                   // by font
    // By font: the width of each used character, and which characters of
    // the Basic Multilingual Plane it holds already.
    std::vector<std::unordered_map<char32_t, std::int64_t>> widths_;
    std::vector<std::vector<bool>> seen_;
};

// The whole tree's fonts at once: begin, every area in arena order, finish.
void register_embedded_fonts(const AreaTree& tree, const FontFileMap& font_files,
                             PdfDocument& document, EmbeddedFonts& fonts,
                             const PdfFileOptions& options = {});

}  // namespace lorp
