#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "area/trait_record.h"

namespace lorp {

// Index of a font in its area tree's font table.
using UsedFontId = std::uint16_t;

// A face that text of the tree is set in, as the renderers need to name or
// embed it, and as one that draws by family names it: the family with the
// face's own weight and style. A standard-14 face has no file.
struct UsedFont {
    std::string postscript_name;  // "Helvetica-Bold", "DejaVuSans"
    std::string family;           // the family the document asked for
    std::string file;             // font program to embed; empty for the standard 14
    std::uint32_t face_index = 0;
    bool standard14 = false;
    std::uint16_t weight = 400;  // of the face: 700 for "Helvetica-Bold"
    FontStyle style = FontStyle::Normal;

    friend bool operator==(const UsedFont&, const UsedFont&) = default;
};

// Index of a glyph run in its area tree.
using GlyphRunId = std::uint32_t;
inline constexpr GlyphRunId kNoGlyphRun = std::numeric_limits<GlyphRunId>::max();

// How a measured text run is set: its resolved font, where its baseline lies
// and the advance of each of its characters. Text areas of the design's
// engine carry none; renderers then place text as they always have.
struct GlyphRun {
    UsedFontId font = 0;
    std::int32_t baseline = 0;        // millipoints below the area's top edge
    std::uint32_t first_advance = 0;  // into the tree's advance store
    std::uint32_t advance_count = 0;  // one per code point of the text
    // Shaped runs carry a glyph per code point as well: the font's glyph id,
    // or kAbsorbedGlyph for a character whose glyph is a neighbour's (a
    // ligature's); the text keeps the characters themselves.
    bool shaped = false;
};

inline constexpr std::int32_t kAbsorbedGlyph = -1;

}  // namespace lorp
