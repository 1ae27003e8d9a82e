#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "area/area_tree.h"
#include "error/result.h"
#include "layout/paged/inline_items.h"
#include "layout/paged/line_order.h"
#include "layout/paged/page_items.h"
#include "style/computed_style.h"
#include "text/knuth_plass.h"

namespace lorp {

struct PagedRun;

// Where a paragraph's lines go: the block's content row.
struct LineSettings {
    std::int32_t start = 0;  // content start, from the region's content start
    std::int32_t width = 0;
    std::int32_t text_indent = 0;  // of the first line; 0 past a block's first paragraph
    std::int32_t last_line_end_indent = 0;
    // The first `narrow_lines` lines give up room at their start and end to
    // a float beside them.
    std::int32_t narrow_lines = 0;
    std::int32_t narrow_start = 0;
    std::int32_t narrow_end = 0;
    std::string_view page;                    // the page number as fo:page-number shows it for now
    const StyleFaces* block_faces = nullptr;  // the block's own font: the least a line holds
};

struct MadeLine {
    AreaId area;
    std::int32_t height = 0;
};

// An anchor of the paragraph and the line it lies on.
struct LineAnchor {
    std::uint32_t line = 0;
    AnchorItem anchor;
};

// A run showing the page number, set again once its line's page is known.
struct PageNumberRun {
    AreaId line = 0;
    AreaId text = 0;
};

// Breaks paragraphs into lines and makes their areas: a Block area per line,
// as wide as the content row and as high as its line stacking makes it, with
// a Text area per run of one piece in one face, carrying its glyph run, and
// Image areas and leaders. It keeps its scratch buffers from one paragraph
// to the next.
class LineBuilder {
public:
    // The lines are returned in order; the anchors of the paragraph with the
    // line each lies on.
    Status build(PagedRun& run, const Paragraph& paragraph, const ComputedStyle& block,
                 const LineSettings& settings, std::vector<MadeLine>& lines,
                 std::vector<LineAnchor>& anchors, std::vector<PageNumberRun>& page_numbers);

private:
    // Leaves the paragraph's breaks in breaks_.
    void break_paragraph(KnuthPlass& breaker, const LineBreakParams& params);

    ShapedParagraph shaped_;
    std::vector<LineBreak> breaks_;
    std::vector<LineBreak> other_breaks_;
    std::vector<std::uint32_t> line_starts_;  // first byte of each line
    std::vector<std::int32_t> advances_;
    std::vector<std::int32_t> glyphs_;  // of a shaped run, beside its advances
    LineOrder order_;
    std::vector<std::int32_t> widths_;  // of the lines, the last repeating
};

// Replaces the text of a run made by a line builder, measured again in its
// face; the run keeps its start and its line keeps its other runs where
// they are.
void set_run_text(PagedRun& run, AreaId text_area, std::string_view text);

}  // namespace lorp
