#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "error/result.h"
#include "layout/rect.h"

namespace lorp {

// What one try at filling a column (or the width of the region, for a block
// that spans the columns) asks: the room, the gap to start at, and which
// footnotes count in that room. Footnotes cited before `notes_from` are held
// back from `height` already; each cited from it on counts with the line
// citing it (the page must hold both), the first of them with `first_note`
// more (the separator above the page's first footnote).
struct ColumnAsk {
    std::int32_t height = 0;
    std::size_t from = 0;
    bool in_span = false;
    bool may_shrink = true;
    std::size_t notes_from = 0;
    std::int32_t first_note = 0;
};

// What the try gives: where it ends, if a break is needed, and else the gap
// its segment ends at.
struct ColumnCut {
    std::optional<std::size_t> end;  // the gap the column ends at
    std::size_t limit = 0;           // when it holds its segment to the end
    std::int32_t height = 0;         // of the content it holds
    std::int32_t notes = 0;          // the room of the footnotes its content cites
    std::int32_t new_notes = 0;      // of those counted in the try, with `first_note`
    double squeeze = 0;
    bool page_break = false;  // it ends at a break that asks for a new page
    bool flow_end = false;    // its segment ends with the flow
    bool overflows = false;   // its first line is too tall for the room given
    bool forbidden = false;   // it ends where widows, orphans or keeps forbid a break
};

// Breaks the flow's items: `in_span` asks for the segment of a block that
// spans the columns (which ends at the gap after the block), otherwise the
// segment ends at the gap before such a block or at the flow's end.
// Without `may_shrink` the spaces keep their optimum.
class ColumnCutter {
public:
    virtual ~ColumnCutter() = default;
    virtual Result<ColumnCut> cut(const ColumnAsk& ask) = 0;
};

// What a page of columns places: the items from..stop (both gaps) in a box
// of the region body.
struct FlowPiece {
    std::size_t from = 0;
    std::size_t stop = 0;
    double squeeze = 0;
    Rect box;
};

struct ColumnPage {
    std::vector<FlowPiece> pieces;
    std::size_t stop = 0;  // the gap the page ends at
    bool last = false;     // the flow ends on it
};

// The region body's columns: `count` of `width` each, `gap` apart, `height`
// tall; the spanning blocks take `count * width + (count - 1) * gap`.
// Footnotes sit across the whole width at the body's foot: `foot` is the
// room those carried over from earlier pages take there, `separator` what
// the first one on a page adds to its own height.
struct ColumnSet {
    std::int32_t count = 1;
    std::int32_t width = 0;
    std::int32_t gap = 0;
    std::int32_t height = 0;
    std::int32_t foot = 0;
    std::int32_t separator = 0;
};

// The width of one of `count` columns in `region_width` with `gap` between them.
std::int32_t column_width(std::int32_t region_width, std::int32_t count, std::int32_t gap);

// Fills one page of columns from the flow's items: the columns take their
// content one after another, each as tall as the page allows, until a block
// spans them; the columns above such a block, and those on the page where
// the flow ends, are balanced: as short as still holds their content in
// `count` columns with every space at its optimum, found by bisecting the
// height (or as tall as the page, if no such height is). Every column, and
// every spanning block, stands above the footnotes the page's content cites. `in_span` says whether
// the page starts inside a spanning block, and is set for the next page.
Result<ColumnPage> fill_column_page(ColumnCutter& cutter, const ColumnSet& columns, bool& in_span);

}  // namespace lorp
