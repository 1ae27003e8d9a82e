#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area/shared_traits.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "fonts/font_id.h"
#include "layout/paged/font_selection.h"
#include "layout/paged/graphic_source.h"
#include "layout/paged/page_items.h"
#include "style/computed_style.h"
#include "text/bidi_order.h"
#include "text/break_items.h"

namespace lorp {

struct PagedRun;

// One piece of a paragraph's inline content, in document order: text in one
// style, or an object that takes part in the line as a whole.
struct InlinePiece {
    enum class Kind : std::uint8_t {
        Text,        // text of a text node, or an fo:character
        PageNumber,  // the page's number, set again once the line's page is known
        Citation,    // a page-number-citation or -citation-last, with its text
        Leader,      // stretches to fill its line within its leader-length
        Graphic,     // an external graphic (or foreign object, undrawn) of a fixed size
    };
    Kind kind = Kind::Text;
    NodeId node = 0;
    const ComputedStyle* style = nullptr;
    const StyleFaces* faces = nullptr;
    SharedTraits traits;    // what its areas draw with
    std::string_view text;  // Text, PageNumber and Citation
    // Citation: the id cited, and whether the last page is asked for.
    std::string_view cited_id;
    bool cited_last = false;
    // Graphic: the image (none for foreign markup) and its size on the page.
    const LoadedGraphic* graphic = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The nearest inline around the piece that draws a box (padding, border
    // or background), as an index into its paragraph's boxes.
    std::uint32_t box = kNoBox;
    // Graphic: an inline-container's content laid out already, and how far
    // below its top its first baseline lies.
    std::optional<AreaId> content;
    std::int32_t content_baseline = 0;
    // The direction fo:bidi-override gives it.
    BidiControl bidi = BidiControl::None;

    static constexpr std::uint32_t kNoBox = 0xffffffff;
};

// An fo:inline (or wrapper, basic-link, ...) that draws a box around its
// content: an Inline area on each line it lies on, the padding and border
// of its start and end taking room in the first and last of them.
struct InlineBox {
    // The box of the nearest boxed inline around this one. Boxes are added
    // as their inlines open, so an enclosing box comes before those inside.
    std::uint32_t parent = 0xffffffff;
    SharedTraits traits;     // background and borders
    std::int32_t lead = 0;   // padding and border at the start
    std::int32_t trail = 0;  // at the end
    std::int32_t above = 0;  // the content's ascent, padding and border before
    std::int32_t below = 0;  // the content's descent, padding and border after
};

// An anchor in a paragraph, at the boundary before piece `before_piece`.
struct InlineAnchor {
    AnchorItem anchor;
    std::uint32_t before_piece = 0;
};

// A paragraph in the making: the inline content between two block-level
// boundaries of one block.
struct Paragraph {
    std::vector<InlinePiece> pieces;
    std::vector<InlineAnchor> anchors;
    std::vector<InlineBox> boxes;
    std::deque<std::string> generated;  // texts pieces view; a deque never moves them

    bool empty() const { return pieces.empty() && anchors.empty(); }
    void clear() {
        pieces.clear();
        anchors.clear();
        boxes.clear();
        generated.clear();
    }
    std::string_view keep(std::string text) { return generated.emplace_back(std::move(text)); }
};

// A paragraph measured and turned into line-breaking items: its text after
// white-space handling (objects stand as U+FFFC), each character's piece,
// face and advance, and the items with the character each begins at.
struct ShapedParagraph {
    std::string text;
    std::vector<std::uint32_t> piece_ends;  // end offset in text of each piece
    struct Char {
        std::uint32_t offset = 0;  // in text
        std::uint32_t piece = 0;
        FontId face{};
        std::int32_t advance = 0;  // letter- and word-spacing included
        // Room the inline boxes take before and after the character: the
        // start padding and border of those starting there, the end ones of
        // those ending there.
        std::int32_t lead = 0;
        std::int32_t trail = 0;
        // The glyph shaping gave it: a glyph id, kAbsorbedGlyph, or
        // kUnshaped for a character set by the face's own map.
        std::int32_t glyph = kUnshaped;
    };
    static constexpr std::int32_t kUnshaped = -2;
    std::vector<Char> chars;
    std::vector<BreakItem> items;
    std::vector<std::uint32_t> item_chars;  // per item: the character it begins at
    // Per inline box: its first and last character, [first, last]; a box
    // without characters has first > last.
    std::vector<std::uint32_t> box_first_char;
    std::vector<std::uint32_t> box_last_char;
    bool justified = false;
    bool hyphenated = false;  // hyphenation points were offered

    void clear();
};

// Handles white space, finds the break opportunities and hyphenation points,
// measures every character in the face that shows it and builds the items:
// ragged or justified after the block's text-align, the last line justified
// only when text-align-last says so.
// `line_width` is what percentages of leader-length refer to.
Status shape_paragraph(PagedRun& run, const Paragraph& paragraph, const ComputedStyle& block,
                       std::int32_t line_width, ShapedParagraph& out);

// A leader's length: the least, the best and the most it may take in a line
// `line_width` wide.
struct LeaderLength {
    std::int32_t minimum = 0;
    std::int32_t optimum = 0;
    std::int32_t maximum = 0;
};
LeaderLength leader_length(const ComputedStyle& style, std::int32_t line_width);

// The text a use-content leader repeats: the text below `leader` in
// document order, each run of white space one space, none at either end.
std::string leader_content(const FoTree& tree, NodeId leader);

// A use-content leader's pattern: its content `content_width` wide at the
// end of each unit, the unit at least leader-pattern-width.
std::int32_t leader_unit(const ComputedStyle& style, std::int32_t content_width);

// The width of a use-content leader's text in the piece's faces.
std::int32_t leader_content_width(FontCatalog& fonts, const InlinePiece& piece);

// A leader piece's length in a line `line_width` wide: its leader-length,
// and for a use-content leader at least the width of its content.
LeaderLength piece_leader_length(FontCatalog& fonts, const InlinePiece& piece,
                                 std::int32_t line_width);

// U+FFFC, standing for an object piece in a paragraph's text.
inline constexpr std::string_view kObjectCharacter = "\xEF\xBF\xBC";

// The stretch and shrink a justified space of this width takes: half and a
// third of it.
inline std::int32_t space_stretch(std::int32_t width) {
    return width / 2;
}
inline std::int32_t space_shrink(std::int32_t width) {
    return width / 3;
}

}  // namespace lorp
