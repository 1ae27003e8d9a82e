#pragma once

#include <cstdint>

#include "area/area_kind.h"
#include "area/glyph_run.h"
#include "area/shared_traits.h"

namespace lorp {

// What an area holds in its tree's content store: Text areas may hold a
// text (UTF-8), Image areas the whole image file.
enum class AreaContent : std::uint8_t { None, Text, Image };

// One rectangle of the area tree. Geometry is in millipoints relative to the
// parent's top-left corner, y downward.
struct Area {
    AreaKind kind = AreaKind::Block;
    // The source had white space between this area's text and the run
    // before it in its block, which layout does not keep: the text output
    // writes a blank there. The drawing renderers do not read it.
    bool gap_before = false;
    // Set by the tree's set_text and set_image, which store the bytes; read
    // them through the tree's text and image.
    AreaContent content = AreaContent::None;
    // Sits beside the kind, in what would be padding: a run costs an area no bytes.
    GlyphRunId glyph_run = kNoGlyphRun;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Where the content's bytes lie in the tree's content store.
    std::uint32_t content_offset = 0;
    std::uint32_t content_length = 0;
    SharedTraits traits;

    // An empty area of the kind at the given place with no traits set.
    static Area at(AreaKind kind, std::int32_t x = 0, std::int32_t y = 0, std::int32_t width = 0,
                   std::int32_t height = 0) {
        Area area;
        area.kind = kind;
        area.x = x;
        area.y = y;
        area.width = width;
        area.height = height;
        return area;
    }

    bool has_text() const { return content == AreaContent::Text; }
    bool has_image() const { return content == AreaContent::Image; }
};

// Layout makes one area per text run: keep them small.
static_assert(sizeof(Area) <= 40, "an area grew past 40 bytes");

}  // namespace lorp
