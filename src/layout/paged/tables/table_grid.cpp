/*
 * Works out a table's column grid before its rows are laid out. It reads the border model, the
 * omit-at-break flags and border-separation, then walks the fo:table-column children into
 * per-column given widths and backgrounds. The column count is the larger of the declared columns
 * and what the first row spans, and at least one. Given lengths come out of the room left after
 * spacing. The rest goes by content (auto layout with unsized but no proportional columns) or by
 * shares, and column offsets then accumulate from the first spacing.
 */
#include "layout/paged/tables/table_grid.h"

#include <algorithm>
#include <optional>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"
#include "layout/paged/tables/content_widths.h"
#include "properties/compound_value.h"
#include "style/value_reads.h"
#include "types/expression.h"
#include "types/expression_function.h"

namespace lorp {

namespace {

// A column's width as given: a length and share of the table's width, or
// a number of proportional shares.
struct GivenWidth {
    LengthPercent length;
    double shares = 0;
};

// Bare numbers and integers are shares with no length, negatives counting as zero. For an
// expression, the arguments of each one-argument proportional-column-width call add up as shares,
// and the whole expression is still evaluated for the length, with `em` as font size. Anything
// else that is not a length or percentage gives nullopt, so the column is unsized.
std::optional<GivenWidth> given_width(const PropertyValue& value, Length em) {
    if (const double* number = value.number()) {
        return GivenWidth{LengthPercent{}, std::max(0.0, *number)};
    }
    if (const std::int32_t* integer = value.integer()) {
        return GivenWidth{LengthPercent{}, static_cast<double>(std::max(0, *integer))};
    }
    if (const Expression* expression = value.expression()) {
        // proportional-column-width(n), alone or as a term of a sum.
        GivenWidth width;
        for (const ExpressionNode& node : expression->nodes) {
            if (node.kind == ExpressionKind::Call &&
                static_cast<ExpressionFunction>(node.code) ==
                    ExpressionFunction::ProportionalColumnWidth &&
                node.right == 1) {
                const ExpressionNode& argument = expression->node(expression->arguments[node.left]);
                width.shares += std::max(0.0, argument.number);
            }
        }
        ExpressionScope scope;
        scope.font_size = em.millipoints();
        width.length = evaluate(*expression, scope);
        return width;
    }
    if (std::optional<LengthPercent> length = length_percent_value(value, em)) {
        return GivenWidth{*length, 0};
    }
    return std::nullopt;
}

const PropertyList* properties_of(const FoTree& fo, NodeId node) {
    const FoElementData* element = fo.node(node).element();
    return element != nullptr ? element->properties() : nullptr;
}

std::int32_t integer_of(const PropertyList* list, PropertyId id, std::int32_t fallback) {
    if (list == nullptr) {
        return fallback;
    }
    return integer_value(list->value(id)).value_or(fallback);
}

// The columns the first row takes: its cells and their spans.
// Columns past this many are not made: a grid as wide as a document may
// ask for would not fit in memory, and no page shows them.
constexpr std::size_t kMostColumns = std::size_t{1} << 16;

// Only the first table-header or table-body child in document order is counted, footers skipped;
// if it has no cells the answer is 0 and later parts are not looked at. A leading table-row means
// its cells are counted, else the part's loose cells, up to a cell that starts a new row or after
// one that ends it. Spans add up, each clamped to 1..65536: cells spanning 2, 1 and 3 give 6.
std::size_t first_row_columns(const FoTree& fo, NodeId table) {
    for (std::optional<NodeId> part = fo.node(table).first_child(); part;
         part = fo.node(*part).next_sibling()) {
        const FoElementData* element = fo.node(*part).element();
        if (element == nullptr || (element->kind() != FoElement::TableBody &&
                                   element->kind() != FoElement::TableHeader)) {
            continue;
        }
        std::optional<NodeId> cell = fo.node(*part).first_child();
        while (cell && fo.node(*cell).element() == nullptr) {
            cell = fo.node(*cell).next_sibling();
        }
        if (cell && fo.node(*cell).element()->kind() == FoElement::TableRow) {
            cell = fo.node(*cell).first_child();
        }
        std::size_t columns = 0;
        bool first = true;
        for (; cell; cell = fo.node(*cell).next_sibling()) {
            const FoElementData* c = fo.node(*cell).element();
            if (c == nullptr || c->kind() != FoElement::TableCell) {
                continue;
            }
            const PropertyList* list = c->properties();
            // starts-row counts only from the second cell on; on the first cell it marks where
            // counting began anyway.
            if (!first && list != nullptr && list->own(PropertyId::StartsRow) != nullptr &&
                list->value(PropertyId::StartsRow).boolean() != nullptr &&
                *list->value(PropertyId::StartsRow).boolean()) {
                break;
            }
            first = false;
            columns += static_cast<std::size_t>(
                std::clamp(integer_of(list, PropertyId::NumberColumnsSpanned, 1), 1, 1 << 16));
            if (columns > kMostColumns) {
                return kMostColumns;
            }
            if (list != nullptr && list->own(PropertyId::EndsRow) != nullptr &&
                list->value(PropertyId::EndsRow).boolean() != nullptr &&
                *list->value(PropertyId::EndsRow).boolean()) {
                break;
            }
        }
        return columns;
    }
    return 0;
}

// border-separation: one length for both directions, two for the inline
// and block directions, or its components.
std::pair<std::int32_t, std::int32_t> separation_of(const PropertyValue& value, Length em) {
    const auto length = [&](const PropertyValue* v) {
        return v != nullptr ? length_value(*v, em).value_or(Length::zero()).millipoints() : 0;
    };
    // Explicit components override the whole value only for their own direction; non-lengths read
    // as 0.
    if (is_component_list(value)) {
        const std::int32_t whole = length(whole_of(value));
        const PropertyValue* inline_part = component_of(value, "inline-progression-direction");
        const PropertyValue* block_part = component_of(value, "block-progression-direction");
        return {inline_part != nullptr ? length(inline_part) : whole,
                block_part != nullptr ? length(block_part) : whole};
    }
    if (const auto* pair = value.pair()) {
        return {length(&pair->first), length(&pair->second)};
    }
    if (const auto* list = value.list(); list != nullptr && !list->empty()) {
        return {length(&list->front()), length(&list->back())};
    }
    const std::int32_t both = length(&value);
    return {both, both};
}

// Shares `room` among the columns without a given width by their content.
void size_to_content(const std::vector<ContentWidths>& content,
                     const std::vector<std::optional<GivenWidth>>& given, double room,
                     std::vector<std::int32_t>& widths) {
    // Sums over unsized columns only, each maximum taken as at least its minimum.
    double minimum = 0;
    double maximum = 0;
    double sized = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i]) {
            sized += 1;
            minimum += content[i].minimum;
            maximum += std::max(content[i].minimum, content[i].maximum);
        }
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i]) {
            continue;
        }
        const double low = content[i].minimum;
        const double high = std::max(content[i].minimum, content[i].maximum);
        double w = 0;
        // With two unsized columns of minimum 10000 and 20000 and maximum 50000 and 30000 (sums
        // 30000 and 80000), room 100000 scales the maxima to 62500 and 37500. Room 60000 gives
        // each its minimum plus 0.6 of its gap, 34000 and 26000. Room 20000 scales the minima to
        // 6666 and 13333. When every maximum is 0, the room is split evenly.
        if (maximum <= room) {
            // All fit on one line each: the room left goes by their widths.
            w = maximum > 0 ? high * room / maximum : room / sized;
        } else if (minimum <= room) {
            w = low + (high - low) * (room - minimum) / (maximum - minimum);
        } else {
            w = minimum > 0 ? low * room / minimum : 0;
        }
        // Truncation can leave the sum slightly under the room; columns with a given width keep
        // what the caller put in `widths`.
        widths[i] = static_cast<std::int32_t>(w);
    }
}

}  // namespace

Result<TableGrid> table_grid(PagedRun& run, NodeId table, std::int32_t x, std::int32_t width) {
    const FoTree& fo = run.fo();
    const ComputedStyle& style = run.style(table);
    const PropertyList* list = properties_of(fo, table);
    TableGrid grid;
    grid.table = table;
    grid.x = x;
    grid.width = width;
    // Without a property list the grid keeps its member defaults: separate model, no spacing, no
    // omits.
    if (list != nullptr) {
        const auto omits = [&](PropertyId id) {
            const PropertyValue& v = list->value(id);
            // A boolean or the string "true" omits; anything else reads as false.
            return (v.boolean() != nullptr && *v.boolean()) ||
                   (v.string() != nullptr && *v.string() == "true");
        };
        grid.omit_header_at_break = omits(PropertyId::TableOmitHeaderAtBreak);
        grid.omit_footer_at_break = omits(PropertyId::TableOmitFooterAtBreak);
        const auto collapse =
            keyword_value<keyword::BorderCollapse>(list->value(PropertyId::BorderCollapse));
        // "collapse" is the initial value.
        grid.collapse = !collapse || *collapse != keyword::BorderCollapse::Separate;
        grid.by_precedence = collapse == keyword::BorderCollapse::CollapseWithPrecedence;
        // Spacing is read only in the separate model, and negative lengths become 0.
        if (!grid.collapse) {
            const auto [inline_spacing, block_spacing] =
                separation_of(list->value(PropertyId::BorderSeparation), style.font_size);
            grid.spacing_inline = std::max(0, inline_spacing);
            grid.spacing_block = std::max(0, block_spacing);
        }
    }

    std::vector<std::optional<GivenWidth>> given;
    for (std::optional<NodeId> child = fo.node(table).first_child(); child;
         child = fo.node(*child).next_sibling()) {
        const FoElementData* element = fo.node(*child).element();
        if (element == nullptr || element->kind() != FoElement::TableColumn) {
            continue;
        }
        const PropertyList* column = element->properties();
        std::optional<GivenWidth> width_given;
        // Only a column-width set on the column itself counts, resolved with the column's own font
        // size.
        if (column != nullptr && column->own(PropertyId::ColumnWidth) != nullptr) {
            width_given =
                given_width(column->value(PropertyId::ColumnWidth), run.style(*child).font_size);
        }
        const std::int32_t number = integer_of(column, PropertyId::ColumnNumber, 0);
        const std::int32_t repeated =
            std::clamp(integer_of(column, PropertyId::NumberColumnsRepeated, 1), 1, 1 << 16);
        // A positive, explicit column-number places the column at number − 1; otherwise it follows
        // the last slot so far. After a column numbered 3 repeated twice, the next one lands at
        // index 4.
        std::size_t at = number > 0 && column->own(PropertyId::ColumnNumber) != nullptr
                             ? static_cast<std::size_t>(number - 1)
                             : given.size();
        // Capping both the start and the repeat count at 65536 bounds the list at 131072 slots.
        at = std::min<std::size_t>(at, 1 << 16);
        if (given.size() < at + static_cast<std::size_t>(repeated)) {
            given.resize(at + static_cast<std::size_t>(repeated));
        }
        // column_traits grows only when a background is seen, so it can stay shorter than the
        // column list. A later column at the same index replaces the width, and replaces the
        // background only if it has one.
        SharedTraits background;
        if (const std::optional<Color> color = visible(run.style(*child).background_color)) {
            TraitRecord traits;
            traits.background_color = color;
            background = run.pass.traits.intern(traits);
            grid.column_traits.resize(std::max(grid.column_traits.size(), given.size()));
        }
        for (std::int32_t k = 0; k < repeated; ++k) {
            given[at + static_cast<std::size_t>(k)] = width_given;
            if (!background.empty()) {
                grid.column_traits[at + static_cast<std::size_t>(k)] = background;
            }
        }
    }
    // Columns the first row needs beyond those declared are unsized; with neither, there is one
    // column.
    given.resize(std::max(given.size(), first_row_columns(fo, table)));
    if (given.empty()) {
        given.resize(1);
    }

    const std::size_t n = given.size();
    const Length table_width = Length::from_millipoints(width);
    // Spacing sits before each column and after the last, n + 1 gaps, with a capped multiplier and
    // a saturating product.
    const std::int32_t spacing_total = sat_mul(
        grid.spacing_inline, static_cast<std::int32_t>(std::min<std::size_t>(n + 1, 1 << 20)));
    const std::int32_t room = std::max(0, sat_sub(width, spacing_total));
    grid.column_width.assign(n, 0);
    std::int64_t fixed = 0;
    double shares = 0;
    // Given lengths resolve against the table width, clamped at zero, and sum in 64 bits; each
    // unsized column counts one share.
    for (std::size_t i = 0; i < n; ++i) {
        if (given[i]) {
            grid.column_width[i] = std::max(0, given[i]->length.resolve(table_width).millipoints());
            fixed += grid.column_width[i];
            shares += given[i]->shares;
        } else {
            shares += 1;  // a column without a width takes one share
        }
    }
    const double left = static_cast<double>(std::max<std::int64_t>(0, room - fixed));
    // table-layout defaults to auto, also when there is no property list.
    const bool automatic =
        list == nullptr ||
        keyword_value<keyword::TableLayout>(list->value(PropertyId::TableLayout))
                .value_or(keyword::TableLayout::Auto) == keyword::TableLayout::Auto;
    // Columns sized by their content share what the others leave; a
    // proportional width among them keeps the shares of fixed layout.
    const bool sized_by_content =
        std::any_of(given.begin(), given.end(), [](const auto& g) { return !g; }) &&
        std::none_of(given.begin(), given.end(), [](const auto& g) { return g && g->shares > 0; });
    // Example under fixed layout: width 100000, no spacing, one column of 40000 and two unsized.
    // That leaves 60000 over 2 shares, so each unsized column gets 30000.
    if (automatic && sized_by_content) {
        Result<std::vector<ContentWidths>> content = content_widths(run, table, n);
        if (!content) {
            return std::move(content).error();
        }
        size_to_content(*content, given, left, grid.column_width);
    } else if (shares > 0) {
        // With no shares at all, every column a plain length, the room left stays unused.
        for (std::size_t i = 0; i < n; ++i) {
            const double s = given[i] ? given[i]->shares : 1.0;
            grid.column_width[i] =
                sat_add(grid.column_width[i], static_cast<std::int32_t>(left * s / shares));
        }
    }
    grid.column_x.resize(n);
    // Offsets start after the first spacing: spacing 2000 and widths 30000, 30000 give x 2000 and
    // 34000.
    std::int32_t at = grid.spacing_inline;
    for (std::size_t i = 0; i < n; ++i) {
        grid.column_x[i] = at;
        at = sat_add(at, sat_add(grid.column_width[i], grid.spacing_inline));
    }
    return grid;
}

}  // namespace lorp
