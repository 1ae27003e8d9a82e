#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "area/area_tree.h"
#include "fo/fo_tree.h"

namespace lorp {

// The flow's content as the page breaker sees it: lines (and other content
// kept whole) with the gaps between them, where a page may break, and the
// edges of the blocks around them, which placing a page turns into block
// areas. The block stacker writes the items in document order: the flow
// opens and closes with a gap, and between two lines there is exactly one.
// The block edges met on the way from one line to the next sit around their
// gap: the ends of blocks finished before it, then the starts (and the ends
// of blocks without lines) after it. A page that breaks at a gap keeps what
// comes before it and gives the rest to the next page.

// Index of an open block in the stacker's table of block records.
using BlockSlot = std::uint32_t;

// A line area made and filled already, or a piece of content kept whole; it
// is placed at the gap's end and attached to the innermost open block.
struct LineItem {
    AreaId area;
    std::int32_t height = 0;
};

// How strongly a gap resists a page break there.
enum class BreakRule : std::uint8_t {
    Free,       // nothing holds the two sides together
    Kept,       // a keep of integer strength: break only where no free gap fits
    Forbidden,  // a keep of "always", or widows and orphans: break only when nothing else fits
    Forced,     // break-before or break-after: the page must end here
};

// The page a forced break asks the next content to start on.
enum class BreakTarget : std::uint8_t { AnyPage, OddPage, EvenPage };

// The room between two lines. The breaker reads three heights: the gap
// within a page (and how much of it may give way), what it leaves at the bottom of a page that ends
// there (the ends of blocks, conditional spaces dropped, retained edges of blocks that go on), and
// what it puts at the top of the next page.
struct GapItem {
    std::int32_t within = 0;
    std::int32_t page_end = 0;
    std::int32_t page_start = 0;
    BreakRule rule = BreakRule::Free;
    BreakTarget target = BreakTarget::AnyPage;
    // How much the gap's spaces may shrink within a full page: their
    // optimum less their minimum.
    std::int32_t shrink = 0;
};

// Where a block's border box ends: `offset` below the top of its gap, or
// `offset_at_break` when the page breaks at that gap (below the gap's top
// for ends before the gap, below the page's top for those after it).
struct BlockEndItem {
    BlockSlot block = 0;
    std::int32_t offset = 0;
    std::int32_t offset_at_break = 0;
};

// Where a block's border box starts, measured as for BlockEndItem.
struct BlockStartItem {
    BlockSlot block = 0;
    std::int32_t offset = 0;
    std::int32_t offset_at_break = 0;
};

// Something whose page a later stage asks for: the start or end of an
// element with an id, a marker, the citation of a footnote (`node` its
// footnote-body), which puts the footnote at the foot of the page, or the
// anchor of a before-float (`node` the fo:float), which puts it at the top.
struct AnchorItem {
    enum class Kind : std::uint8_t { IdStart, IdEnd, Marker, Footnote, BeforeFloat };
    Kind kind = Kind::IdStart;
    NodeId node = 0;
};

using PageItem = std::variant<LineItem, GapItem, BlockEndItem, BlockStartItem, AnchorItem>;

}  // namespace lorp
