/*
 * Builds the RowSpec for one row group of a table part: the rows from `first` up to where no cell
 * spans further down, with each cell's place, size, insets and borders. Cells go on a column grid
 * that tracks rows still covered by earlier spans. Rows add backgrounds, least heights and keep
 * and break rules. In the collapsed model each cell side takes the strongest border meeting there.
 * The call updates first_group and last_part, so groups are asked for in document order, each from
 * the `next` the previous call gave.
 */
#include "layout/paged/tables/table_rows.h"

#include <algorithm>
#include <array>
#include <limits>

#include "layout/engine/saturating.h"
#include "layout/paged/break_rules.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"
#include "layout/traits/area_keywords.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

using side::kBottom;
using side::kLeft;
using side::kRight;
using side::kTop;

// The area tree's sides, top, right, bottom, left, as the style names them.
constexpr std::array<RelativeSide, 4> kSides = {RelativeSide::Before, RelativeSide::End,
                                                RelativeSide::After, RelativeSide::Start};

const PropertyList* properties_of(const FoTree& fo, NodeId node) {
    const FoElementData* element = fo.node(node).element();
    return element != nullptr ? element->properties() : nullptr;
}

// Only a value set on the element itself counts; a boolean or the string "true" is true.
bool flag_of(const PropertyList* list, PropertyId id) {
    if (list == nullptr || list->own(id) == nullptr) {
        return false;
    }
    const bool* b = list->value(id).boolean();
    if (b != nullptr) {
        return *b;
    }
    const std::string* s = list->value(id).string();
    return s != nullptr && *s == "true";
}

// A missing list or a non-integer value gives 1; others are clamped to 1..65536.
std::uint32_t span_of(const PropertyList* list, PropertyId id) {
    if (list == nullptr) {
        return 1;
    }
    const std::int32_t n = integer_value(list->value(id)).value_or(1);
    return static_cast<std::uint32_t>(std::clamp(n, 1, 1 << 16));
}

bool is_cell(const FoTree& fo, NodeId node) {
    const FoElementData* e = fo.node(node).element();
    return e != nullptr && e->kind() == FoElement::TableCell;
}

bool is_row(const FoTree& fo, NodeId node) {
    const FoElementData* e = fo.node(node).element();
    return e != nullptr && e->kind() == FoElement::TableRow;
}

// One edge of a collapsed border: what it draws and how strongly it claims
// the grid line.
struct Edge {
    std::int32_t width = 0;
    keyword::BorderStyle style = keyword::BorderStyle::None;
    Color color;
    std::int32_t precedence = 0;  // "force" is the largest
};

// The initial precedences of the elements whose borders meet.
constexpr std::int32_t kTablePrecedence = 6;
constexpr std::int32_t kCellPrecedence = 5;
constexpr std::int32_t kRowPrecedence = 3;

// Parts rank below rows: body 2, header 1, and 0 for a footer or a non-element node.
std::int32_t part_precedence(const FoTree& fo, NodeId part) {
    const FoElementData* element = fo.node(part).element();
    if (element == nullptr || element->kind() == FoElement::TableFooter) {
        return 0;
    }
    return element->kind() == FoElement::TableHeader ? 1 : 2;
}

constexpr PropertyId kPrecedences[4] = {
    PropertyId::BorderBeforePrecedence, PropertyId::BorderEndPrecedence,
    PropertyId::BorderAfterPrecedence, PropertyId::BorderStartPrecedence};

// The edge of side `i` (top, right, bottom, left) of `node`; its
// precedence as given, else `initial` (the element's initial precedence).
Edge edge_of(const PagedRun& run, NodeId node, std::size_t i, std::int32_t initial) {
    const BoxSide& b = at(run.style(node).sides, kSides[i]);
    Edge e{b.border_width.millipoints(), b.border_style, b.border_color, initial};
    const PropertyList* list = properties_of(run.fo(), node);
    // Only a precedence set on the element itself counts; an integer is taken as is, "force" as
    // the largest int, anything else keeps `initial`.
    if (const PropertyValue* p = list != nullptr ? list->own(kPrecedences[i]) : nullptr) {
        if (const std::optional<std::int32_t> n = integer_value(*p)) {
            e.precedence = *n;
        } else if (p->string() != nullptr && *p->string() == "force") {
            e.precedence = std::numeric_limits<std::int32_t>::max();
        }
    }
    return e;
}

// The wider border wins the grid line (in "collapse-with-precedence" the
// higher precedence first); between equal ones, the first given (the
// cell's before its row's, the row's before the table's).
Edge winner(const Edge& a, const Edge& b, bool by_precedence) {
    // hidden on either side removes the border from that line: an Edge of width 0 comes back.
    if (a.style == keyword::BorderStyle::Hidden || b.style == keyword::BorderStyle::Hidden) {
        return Edge{};
    }
    // Only precedence (in that model) and width are compared; style and color come with whichever
    // edge wins.
    if (by_precedence && a.precedence != b.precedence) {
        return b.precedence > a.precedence ? b : a;
    }
    return b.width > a.width ? b : a;
}

// Whether the rows of `part` are the table's last: the last body of a
// table without a footer, or the footer.
bool part_ends_table(const FoTree& fo, NodeId part) {
    // With header, body A and body B, B ends the table and A does not; any footer makes every body
    // answer false.
    const FoElementData* element = fo.node(part).element();
    if (element == nullptr) {
        return false;
    }
    if (element->kind() == FoElement::TableFooter) {
        return true;
    }
    if (element->kind() != FoElement::TableBody) {
        return false;
    }
    const std::optional<NodeId> table = fo.node(part).parent();
    if (!table) {
        return false;
    }
    bool after = false;
    for (std::optional<NodeId> p = fo.node(*table).first_child(); p;
         p = fo.node(*p).next_sibling()) {
        const FoElementData* e = fo.node(*p).element();
        if (e == nullptr) {
            continue;
        }
        if (e->kind() == FoElement::TableFooter || (after && e->kind() == FoElement::TableBody)) {
            return false;
        }
        after = after || *p == part;
    }
    return true;
}

// A cell placed in the group's grid.
struct Placed {
    NodeId node = 0;
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
};

}  // namespace

RowSpec table_row_group(const PagedRun& run, TableGrid& grid, NodeId first,
                        std::optional<NodeId>& next) {
    const FoTree& fo = run.fo();
    const std::size_t column_count = grid.column_width.size();
    RowSpec spec;
    spec.x = grid.x;
    // The rows reach as far as their columns do.
    spec.width = grid.width;
    // Last column at 34000, width 30000, spacing 2000: the rows reach 66000 unless the table is
    // narrower.
    if (column_count > 0) {
        spec.width = std::min(
            grid.width,
            sat_add(sat_add(grid.column_x.back(), grid.column_width.back()), grid.spacing_inline));
    }
    // Only indices both lists cover are read, and columns without a background add nothing.
    for (std::size_t c = 0; c < std::min(column_count, grid.column_traits.size()); ++c) {
        if (!grid.column_traits[c].empty()) {
            spec.columns.push_back(
                ColumnBackground{grid.column_x[c], grid.column_width[c], grid.column_traits[c]});
        }
    }
    spec.spacing = grid.spacing_block;
    spec.space_above = grid.spacing_block;

    std::vector<Placed> placed;
    std::vector<NodeId> row_nodes;        // 0 for rows of loose cells
    std::vector<std::uint32_t> occupied;  // rows each column is still spanned for
    std::optional<NodeId> cursor = first;
    std::uint32_t row = 0;
    // Skips columns still covered from rows above, then marks the cell's columns covered for its
    // row count, this row included. `column` ends just past the cell.
    const auto place = [&](NodeId cell, std::uint32_t& column) {
        const PropertyList* list = properties_of(fo, cell);
        while (column < occupied.size() && occupied[column] > 0) {
            ++column;
        }
        Placed p{cell, row, column, span_of(list, PropertyId::NumberColumnsSpanned),
                 span_of(list, PropertyId::NumberRowsSpanned)};
        if (occupied.size() < p.column + p.columns) {
            occupied.resize(p.column + p.columns, 0);
        }
        for (std::uint32_t c = p.column; c < p.column + p.columns; ++c) {
            occupied[c] = std::max(occupied[c], p.rows);
        }
        column += p.columns;
        placed.push_back(p);
    };
    // Each pass takes one row: a table-row with its cells, or a run of loose cells. The run ends
    // at a starts-row after the first cell, a full row of columns, an ends-row or a table-row
    // sibling. Other nodes are passed over without making a row.
    while (cursor) {
        if (is_row(fo, *cursor)) {
            std::uint32_t column = 0;
            for (std::optional<NodeId> c = fo.node(*cursor).first_child(); c;
                 c = fo.node(*c).next_sibling()) {
                if (is_cell(fo, *c)) {
                    place(*c, column);
                }
            }
            row_nodes.push_back(*cursor);
            cursor = fo.node(*cursor).next_sibling();
        } else if (is_cell(fo, *cursor)) {
            std::uint32_t column = 0;
            bool started = false;
            while (cursor) {
                if (!is_cell(fo, *cursor)) {
                    if (fo.node(*cursor).element() != nullptr && is_row(fo, *cursor)) {
                        break;
                    }
                    cursor = fo.node(*cursor).next_sibling();
                    continue;
                }
                const PropertyList* list = properties_of(fo, *cursor);
                if (started && (flag_of(list, PropertyId::StartsRow) || column >= column_count)) {
                    break;
                }
                started = true;
                place(*cursor, column);
                cursor = fo.node(*cursor).next_sibling();
                if (flag_of(list, PropertyId::EndsRow)) {
                    break;
                }
            }
            row_nodes.push_back(0);
        } else {
            cursor = fo.node(*cursor).next_sibling();
            continue;
        }
        // After each row every count drops by one, and the group ends at the first row no span
        // passes. A 2-row cell at column 0 leaves 1 after row 0, so row 1 joins and its first cell
        // moves to column 1; then all counts are 0.
        ++row;
        bool spanning = false;
        for (std::uint32_t& o : occupied) {
            o = o > 0 ? o - 1 : 0;
            spanning = spanning || o > 0;
        }
        if (!spanning) {
            break;
        }
    }
    next = cursor;
    const std::optional<NodeId> part = fo.node(first).parent();
    // part_start compares with the previous group's part, so it holds for the first group of each
    // part.
    const bool last_group = !cursor && part && part_ends_table(fo, *part);
    // Whether the group starts its part: the first of it laid out.
    const bool part_start = part && grid.last_part != *part;
    if (part) {
        grid.last_part = *part;
    }

    // Rows: their backgrounds and least heights, and keeps at the group's ends.
    const Length width_ref = Length::from_millipoints(grid.width);
    // Heights resolve against the table width. keep-together takes the strongest of the rows;
    // keep-with-previous and break-before come from the first row, keep-with-next and break-after
    // from the last.
    for (std::size_t r = 0; r < row_nodes.size(); ++r) {
        RowLine line;
        if (row_nodes[r] != 0) {
            const ComputedStyle& style = run.style(row_nodes[r]);
            if (std::optional<Color> background = visible(style.background_color)) {
                TraitRecord traits;
                traits.background_color = background;
                line.traits = run.pass.traits.intern(traits);
            }
            if (style.block_progression_dimension) {
                line.min_height = std::max(
                    0, style.block_progression_dimension->resolve(width_ref).millipoints());
            }
            spec.keep_together = std::max(spec.keep_together, rule_of(style.keep_together));
            if (r == 0) {
                spec.keep_with_previous = rule_of(style.keep_with_previous);
                spec.break_before = target_of(style.break_before);
            }
            if (r + 1 == row_nodes.size()) {
                spec.keep_with_next = rule_of(style.keep_with_next);
                spec.break_after = target_of(style.break_after);
            }
        }
        spec.rows.push_back(line);
    }
    if (spec.rows.empty()) {
        spec.rows.push_back(RowLine{});
    }
    // Spans past the last row end with it.
    for (Placed& p : placed) {
        // A cell in row 1 of 3 asking for 5 rows keeps 2; this only bites when the part ends
        // inside a span.
        p.rows =
            std::min<std::uint32_t>(p.rows, static_cast<std::uint32_t>(spec.rows.size()) - p.row);
    }

    for (const Placed& p : placed) {
        const ComputedStyle& style = run.style(p.node);
        RowCell cell;
        cell.node = p.node;
        cell.row = p.row;
        cell.rows = p.rows;
        // Cells past the last column start at the grid's right edge, so their width comes out 0.
        const auto column_x = [&](std::size_t c) {
            if (c < column_count) {
                return grid.column_x[c];
            }
            return column_count == 0 ? 0 : sat_add(grid.column_x.back(), grid.column_width.back());
        };
        cell.x = column_x(p.column);
        // A cell reaches to the right edge of its last spanned column, spacing between included:
        // over columns at 2000 and 34000, each 30000 wide, it is 62000 wide.
        const std::size_t last = std::min<std::size_t>(p.column + p.columns, column_count);
        std::int32_t right = cell.x;
        if (last > p.column) {
            right = sat_add(grid.column_x[last - 1], grid.column_width[last - 1]);
        }
        cell.width = std::max(0, sat_sub(right, cell.x));
        cell.align = style.display_align;

        TraitRecord traits = block_traits(style);
        SideLengths padding{};
        // Padding percentages also resolve against the table width, clamped at zero.
        for (std::size_t i = 0; i < 4; ++i) {
            padding[i] =
                std::max(0, at(style.sides, kSides[i]).padding.resolve(width_ref).millipoints());
        }
        if (grid.collapse) {
            // Each grid line takes the strongest border of those meeting
            // there; the cell's content keeps clear of half of it.
            const NodeId row_node = p.row < row_nodes.size() ? row_nodes[p.row] : 0;
            const bool last_row = p.row + p.rows >= row_nodes.size();
            const bool first_column = p.column == 0;
            const bool last_column = p.column + p.columns >= column_count;
            // Top counts as the table edge only in the table's first group, bottom only in the
            // last row of its last group.
            const bool outer[4] = {p.row == 0 && grid.first_group, last_column,
                                   last_group && last_row, first_column};
            // The row's border meets the cell's on its before and after
            // sides, and on its start and end at the row's ends; the
            // part's, at the edges of its rows.
            const bool row_side[4] = {true, last_column, true, first_column};
            // The part's top border applies only to its first group's first row, its bottom only
            // to the last row once the part has nothing left.
            const bool part_side[4] = {p.row == 0 && part_start, last_column, !cursor && last_row,
                                       first_column};
            SideLengths widths{};
            SideStyles styles{};
            SideColors colors{};
            bool any = false;
            for (std::size_t i = 0; i < 4; ++i) {
                // Cell before row before part: equal widths keep the inner element's border.
                Edge e = edge_of(run, p.node, i, kCellPrecedence);
                if (row_node != 0 && row_side[i]) {
                    e = winner(e, edge_of(run, row_node, i, kRowPrecedence), grid.by_precedence);
                }
                if (part && part_side[i]) {
                    e = winner(e, edge_of(run, *part, i, part_precedence(fo, *part)),
                               grid.by_precedence);
                }
                if (outer[i]) {
                    // The table draws its own edge where it is the stronger.
                    const Edge table_edge = edge_of(run, grid.table, i, kTablePrecedence);
                    // The table goes first, so it takes ties. When the winner has the table edge's
                    // width and precedence, the cell draws nothing there and leaves that side to
                    // the table.
                    const Edge won = winner(table_edge, e, grid.by_precedence);
                    if (won.width > 0 && won.width == table_edge.width &&
                        won.precedence == table_edge.precedence) {
                        e = Edge{};
                    }
                }
                widths[i] = e.width;
                styles[i] = area_border_style(e.style);
                colors[i] = e.color;
                any = any || e.width > 0;
                // A 1000 border with 2000 padding gives an inset of 2500.
                cell.content_inset[i] = sat_add(e.width / 2, padding[i]);
            }
            // The cell's own border traits are cleared; merged borders are set only when some side
            // has width.
            traits.border_widths.reset();
            traits.border_styles.reset();
            traits.border_colors.reset();
            if (any) {
                traits.border_widths = widths;
                traits.border_styles = styles;
                traits.border_colors = colors;
            }
        } else {
            // Border 1000 with padding 2000 gives an area inset of 500 and a content inset of
            // 3000.
            for (std::size_t i = 0; i < 4; ++i) {
                const std::int32_t border = at(style.sides, kSides[i]).border_width.millipoints();
                cell.area_inset[i] = border / 2;
                cell.content_inset[i] = sat_add(border, padding[i]);
            }
        }
        if (traits.background_color || traits.border_widths) {
            cell.traits = run.pass.traits.intern(traits);
        }
        const std::int32_t content_width = std::max(
            0, sat_sub(sat_sub(cell.width, cell.content_inset[kLeft]), cell.content_inset[kRight]));
        cell.ref_start = 0;  // a cell is a reference area
        cell.ref_width = content_width;
        // Only single-row cells raise their row's least height.
        if (style.block_progression_dimension && p.rows == 1 && p.row < spec.rows.size()) {
            const std::int32_t h =
                std::max(0, style.block_progression_dimension->resolve(width_ref).millipoints());
            spec.rows[p.row].min_height = std::max(spec.rows[p.row].min_height, h);
        }
        spec.cells.push_back(cell);
    }
    if (!grid.first_group) {
        spec.space_above = grid.spacing_block;
    }
    // Later calls see false, so only this first group can meet the table's top edge.
    grid.first_group = false;
    (void)kTop;
    (void)kBottom;
    return spec;
}

}  // namespace lorp
