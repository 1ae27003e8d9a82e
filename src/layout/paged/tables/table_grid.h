#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "area/area_tree.h"
#include "area/shared_traits.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/page_items.h"

namespace lorp {

struct PagedRun;

// What the rows of a table share: its content row, its columns and how
// its cells' borders meet. Column places are from the content's start.
struct TableGrid {
    NodeId table = 0;
    std::int32_t x = 0;  // the content's start, region coordinates
    std::int32_t width = 0;
    std::vector<std::int32_t> column_x;
    std::vector<std::int32_t> column_width;
    // What each column draws behind its rows: none, or a background.
    std::vector<SharedTraits> column_traits;
    bool collapse = false;
    bool by_precedence = false;  // "collapse-with-precedence"
    // border-separation, in the separate model: around every cell, and
    // before the first row and after the last.
    std::int32_t spacing_inline = 0;
    std::int32_t spacing_block = 0;
    bool first_group = true;
    std::optional<NodeId> last_part;  // the part of the group laid out last
    // The footer, laid out after the bodies that follow it in the document
    // when it is not repeated (table-omit-footer-at-break).
    std::optional<NodeId> footer;
    bool footer_done = false;
    bool omit_header_at_break = false;
    bool omit_footer_at_break = false;

    // The part whose rows are being laid out, and the header and footer
    // gathered for showing again at page breaks (areas stacked in one
    // Block, x in region coordinates).
    enum class Part : std::uint8_t { Body, Header, Footer };
    Part part = Part::Body;
    // Whether the rows being laid out are the header's, repeated or not.
    bool in_header = false;
    // The header or footer being laid out, and whether it shows markers of
    // the table's rows, so is laid out again on each page that shows it.
    NodeId part_node = 0;
    bool part_by_page = false;
    BlockSlot slot = 0;  // the table's block record
    std::optional<AreaId> header;
    std::optional<AreaId> footer_shown;
    std::int32_t header_height = 0;
    std::int32_t footer_height = 0;
};

// The columns of `table` across its content row: fo:table-column widths
// given as lengths, percentages of the table's width or proportional
// shares of what the others leave, number-columns-repeated; columns
// without a width, and those the first row needs beyond the declared
// ones, take equal shares. With table-layout="auto" those columns take the
// widths of their content instead: each its widest paragraph where all fit,
// else at least its longest word and the rest shared by what each would
// gain, else widths in proportion to their longest words.
Result<TableGrid> table_grid(PagedRun& run, NodeId table, std::int32_t x, std::int32_t width);

}  // namespace lorp
