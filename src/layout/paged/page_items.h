#pragma once

#include <cstdint>
#include <optional>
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

// Where a line's area goes: in the flow, or out of it where its area's
// corner says, against the region's content or the page.
enum class LinePlacement : std::uint8_t { Flow, Region, Page };

// A line area made and filled already, or a piece of content kept whole; it
// is placed at the gap's end and attached to the innermost open block.
// Placed out of the flow, it takes no room in it.
struct LineItem {
    LineItem(AreaId line, std::int32_t line_height, std::optional<std::int32_t> top = std::nullopt,
             std::optional<AreaId> oldest_below = std::nullopt)
        : area(line), height(line_height), band_top(top), oldest(oldest_below) {}

    AreaId area;
    std::int32_t height = 0;
    // Set when the line is a band of a row group: `area` is the whole group
    // and the band starts this far below its top. The bands a page (or a
    // cell) takes in a row are cut out of the group together when placed.
    std::optional<std::int32_t> band_top;
    // The oldest area below `area`, when known; else it is looked for.
    std::optional<AreaId> oldest;
    // Where the line goes: in the flow, or out of it.
    LinePlacement placement = LinePlacement::Flow;
    // How far its content reaches below its top without taking room in the
    // flow: a side float, which the lines after it go beside.
    std::int32_t hang = 0;
};

// How strongly a gap resists a page break there.
enum class BreakRule : std::uint8_t {
    Free,       // nothing holds the two sides together
    Kept,       // a keep of integer strength: break only where no free gap fits
    Forbidden,  // a keep of "always", or widows and orphans: break only when nothing else fits
    Forced,     // break-before or break-after: the page must end here
};

// The page a forced break asks the next content to start on.
// A column break is a page break where the flow has one column.
enum class BreakTarget : std::uint8_t { AnyPage, OddPage, EvenPage, Column };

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
// element with an id, a marker (where its parent starts), the end of an
// element whose first children are markers, the citation of a footnote
// (`node` its footnote-body), which puts the footnote at the foot of the
// page, or the anchor of a before-float (`node` the fo:float), which puts it
// at the top. In a flow set in columns, the start of a block spanning them
// follows the gap before it, and its end comes before the gap after it.
struct AnchorItem {
    enum class Kind : std::uint8_t {
        IdStart,
        IdEnd,
        Marker,
        MarkedEnd,
        SpanStart,
        SpanEnd,
        Footnote,
        BeforeFloat
    };
    Kind kind = Kind::IdStart;
    NodeId node = 0;
    std::int32_t y = 0;  // where the page put it, from the top of its region
};

using PageItem = std::variant<LineItem, GapItem, BlockEndItem, BlockStartItem, AnchorItem>;

}  // namespace lorp
