#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "area/area.h"
#include "render/pdf/cid_encoding.h"
#include "render/pdf/content_stream.h"
#include "render/pdf/embedded_fonts.h"
#include "render/pdf/standard_font_resources.h"

namespace lorp {

// The size of text whose area sets none.
inline constexpr std::int32_t kDefaultFontSize = 12000;

// Character and word spacing of a content stream's text state, in points.
// They stay in force across text objects, so the stream remembers what it
// last set; "Q" brings back what was in force at the matching "q".
struct TextSpacing {
    double character = 0;
    double word = 0;
    friend bool operator==(const TextSpacing&, const TextSpacing&) = default;
};

// One run of text in the built-in Helvetica (/F1): the fill colour of the
// area's colour (black by default), then a text object at the area's left
// edge with its baseline one font size (12pt by default) below the area's top.
// Letter and word spacing above 0.0001pt set "Tc" and "Tw"; a run without
// spacing resets a spacing still in force to 0. The text is shown as
// Windows-1252 bytes, "?" for a character that code page lacks. (x, top) is
// the area's absolute top-left corner and page_height the page's height, all
// in millipoints with y downward.
void draw_text(ContentStream& out, const Area& area, std::string_view text, std::int64_t x,
               std::int64_t top, std::int64_t page_height, TextSpacing& spacing);

// A measured run: the same text object in the run's face, "/Std{n}", with
// the text in that face's encoding and its baseline `baseline` below the
// area's top. The viewer advances by the face's own widths.
void draw_glyph_run(ContentStream& out, const Area& area, std::string_view text, RunFont font,
                    std::int32_t baseline, std::int64_t x, std::int64_t top,
                    std::int64_t page_height, TextSpacing& spacing);

// A run in embedded font `font`: the same text object with "/F{font + 2}"
// and the text as a hexadecimal string of the font's character codes, its
// baseline `baseline` below the area's top.
void draw_embedded_text(ContentStream& out, const Area& area, std::string_view text,
                        std::uint32_t font, const CidEncoding& encoding, std::int64_t baseline,
                        std::int64_t x, std::int64_t top, std::int64_t page_height,
                        TextSpacing& spacing);

// A measured run in embedded font `font`: the same text object, the text
// shown with "TJ" so that each character advances by the run's advance for
// it (millipoints, one per character), whatever the font's widths and the
// character spacing in force; word spacing moves nothing in a font of
// two-byte codes. Without one advance per character, as draw_embedded_text.
// A shaped run (`glyphs` one per code point) shows its glyphs by their keys,
// those a ligature took showing nothing.
void draw_embedded_run(ContentStream& out, const Area& area, std::string_view text,
                       std::span<const std::int32_t> advances, std::uint32_t font,
                       const EmbeddedFonts& fonts, std::int32_t baseline, std::int64_t x,
                       std::int64_t top, std::int64_t page_height, TextSpacing& spacing,
                       std::span<const std::int32_t> glyphs = {});
// The lines a measured run's text-decoration asks for, as filled
// rectangles in the run's colour across its width (decoration_lines.h).
void draw_text_decoration(ContentStream& out, const Area& area, std::int32_t baseline,
                          std::int64_t x, std::int64_t top, std::int64_t page_height);

}  // namespace lorp
