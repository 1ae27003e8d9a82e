/*
 * Estimates minimum and maximum content widths for table columns from the text of their cells.
 * CellMeasure walks a cell's subtree in document order and measures each word with the first font
 * face of its text's style. The longest word sets the minimum; the longest line, with blocks
 * starting new lines, sets the maximum. content_widths walks each body, header and footer, places
 * cells into columns while tracking row spans, and folds each single-column cell's widths, plus
 * start and end padding and border, into its column.
 */
#include "layout/paged/tables/content_widths.h"

#include <algorithm>
#include <string_view>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

bool is_kind(const FoTree& fo, NodeId node, FoElement kind) {
    const FoElementData* e = fo.node(node).element();
    return e != nullptr && e->kind() == kind;
}

// Only ASCII space, tab, newline and carriage return separate words; any other byte belongs to a
// word.
bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Measures one cell: words and lines of its text, block by block.
class CellMeasure {
public:
    explicit CellMeasure(PagedRun& run) : run_(run) {}

    // Resets the running state so one CellMeasure can measure many cells in turn, as
    // content_widths does.
    Result<ContentWidths> measure(NodeId cell) {
        widths_ = ContentWidths{};
        line_ = 0;
        const FoTree& fo = run_.fo();
        // Document order with a stack of next siblings; blocks end lines.
        std::vector<NodeId> pending;
        if (std::optional<NodeId> first = fo.node(cell).first_child()) {
            pending.push_back(*first);
        }
        while (!pending.empty()) {
            const NodeId node = pending.back();
            pending.pop_back();
            // The next sibling is pushed before the child, so the child comes off the stack first
            // and a subtree is finished before the sibling after it.
            if (std::optional<NodeId> next = fo.node(node).next_sibling()) {
                pending.push_back(*next);
            }
            if (const TextNode* text = fo.node(node).text()) {
                if (Status s = add_text(node, text->text); !s.ok()) {
                    return std::move(s).error();
                }
                continue;
            }
            const FoElementData* element = fo.node(node).element();
            // Nested tables and markers are skipped with their whole subtree, as are nodes that
            // are neither text nor element.
            if (element == nullptr || element->kind() == FoElement::Table ||
                element->kind() == FoElement::Marker) {
                continue;
            }
            if (element->kind() == FoElement::Block ||
                element->kind() == FoElement::BlockContainer) {
                // A block or block-container closes the line before it. Its end is not marked, so
                // text following it in the same parent continues its last line.
                end_line();
            }
            if (std::optional<NodeId> child = fo.node(node).first_child()) {
                pending.push_back(*child);
            }
        }
        end_line();
        return widths_;
    }

private:
    Status add_text(NodeId node, std::string_view text) {
        const FoTree& fo = run_.fo();
        const ComputedStyle& style = run_.style(node);
        const std::optional<NodeId> parent = fo.node(node).parent();
        const FoElementData* element = parent ? fo.node(*parent).element() : nullptr;
        // Faces come from the text's style and its parent element's properties. Only the first
        // face measures the text.
        Result<const StyleFaces*> faces = run_.pass.fonts.faces(
            run_.services.fonts, style, element != nullptr ? element->properties() : nullptr);
        if (!faces) {
            return std::move(faces).error();
        }
        const FontFace& face = run_.services.fonts.face((*faces)->faces.front());
        const std::int64_t size = style.font_size.millipoints();
        const std::int32_t space = clamp_to_int32(face.measure_utf8(" ", size));
        std::size_t i = 0;
        while (i < text.size()) {
            if (is_white(text[i])) {
                // One space width per run of whitespace, and only once a word is already on the
                // line: leading whitespace adds nothing, trailing whitespace adds one space.
                if (line_ > 0) {
                    line_ = sat_add(line_, space);
                }
                while (i < text.size() && is_white(text[i])) {
                    ++i;
                }
                continue;
            }
            const std::size_t start = i;
            while (i < text.size() && !is_white(text[i])) {
                ++i;
            }
            const std::int32_t word =
                clamp_to_int32(face.measure_utf8(text.substr(start, i - start), size));
            // E.g. words of 5000 and 9000 with a 2500 space give a minimum of 9000 and a line of
            // 16500.
            widths_.minimum = std::max(widths_.minimum, word);
            line_ = sat_add(line_, word);
        }
        return ok_status();
    }

    // Called at each block start and once at the cell's end; an empty line leaves the maximum as
    // it was.
    void end_line() {
        widths_.maximum = std::max(widths_.maximum, line_);
        line_ = 0;
    }

    PagedRun& run_;
    ContentWidths widths_;
    std::int32_t line_ = 0;
};

}  // namespace

// Measures any node's content the same way, with no padding or border added.
Result<ContentWidths> measure_content(PagedRun& run, NodeId node) {
    return CellMeasure(run).measure(node);
}

Result<std::vector<ContentWidths>> content_widths(PagedRun& run, NodeId table,
                                                  std::size_t columns) {
    const FoTree& fo = run.fo();
    // One entry per column, each starting at zero widths.
    std::vector<ContentWidths> out(columns);
    CellMeasure measure(run);
    std::vector<std::uint32_t> occupied(columns, 0);  // rows each column is still spanned for
    // Places cells left to right, skipping columns still covered by a row span from a row above.
    const auto measure_row = [&](std::optional<NodeId> first_cell, bool loose) -> Status {
        // `loose`: all the part's cells without rows, a row once the columns are full.
        std::size_t column = 0;
        // Each row ends by counting every column's remaining span down by one, never below zero.
        const auto end_row = [&] {
            for (std::uint32_t& o : occupied) {
                o = o > 0 ? o - 1 : 0;
            }
        };
        for (std::optional<NodeId> cell = first_cell; cell; cell = fo.node(*cell).next_sibling()) {
            if (!is_kind(fo, *cell, FoElement::TableCell)) {
                continue;
            }
            // Loose cells have no row elements, so a new row starts once a cell would pass the
            // last column.
            if (loose && column >= columns) {
                end_row();
                column = 0;
            }
            // E.g. with occupied {2,0,1} the cell takes column 1. If every remaining column is
            // covered, column reaches columns and the cell is only stepped over.
            while (column < columns && occupied[column] > 0) {
                ++column;
            }
            const ComputedStyle& style = run.style(*cell);
            const FoElementData* element = fo.node(*cell).element();
            const PropertyList* list = element->properties();
            // Spans default to 1 when the property is missing or not an integer; values below 1
            // are treated as 1 further down.
            const std::int32_t spanned =
                list != nullptr
                    ? integer_value(list->value(PropertyId::NumberColumnsSpanned)).value_or(1)
                    : 1;
            const std::int32_t rows =
                list != nullptr
                    ? integer_value(list->value(PropertyId::NumberRowsSpanned)).value_or(1)
                    : 1;
            // Only a single-column cell that lands inside the table contributes widths; a spanning
            // cell's text is not shared among its columns.
            if (column < columns && spanned == 1) {
                Result<ContentWidths> w = measure.measure(*cell);
                if (!w) {
                    return std::move(w).error();
                }
                // Percentages of padding count as nothing before the widths are known.
                std::int32_t edges = 0;
                // Start and end padding plus border: a cell measured 20000 with 2000 padding and
                // 500 border on each side counts 25000.
                for (RelativeSide side : {RelativeSide::Start, RelativeSide::End}) {
                    const BoxSide& b = at(style.sides, side);
                    edges = sat_add(edges, sat_add(std::max(0, b.padding.length.millipoints()),
                                                   b.border_width.millipoints()));
                }
                out[column].minimum = std::max(out[column].minimum, sat_add(w->minimum, edges));
                out[column].maximum = std::max(out[column].maximum, sat_add(w->maximum, edges));
            }
            // Marks the spanned columns, cut off at the table's width, as covered for the cell's
            // row count, keeping any longer span already there.
            for (std::size_t c = column;
                 c < std::min<std::size_t>(columns, column + std::max(1, spanned)); ++c) {
                occupied[c] = std::max<std::uint32_t>(
                    occupied[c], static_cast<std::uint32_t>(std::max(1, rows)));
            }
            // Advances by the span even past the last column; the row's later cells then fall
            // outside and only advance further.
            column += static_cast<std::size_t>(std::max(1, spanned));
        }
        // Closes the last row, or the last loose row, with one more decrement.
        end_row();
        return ok_status();
    };
    // Other children of the table are skipped.
    for (std::optional<NodeId> part = fo.node(table).first_child(); part;
         part = fo.node(*part).next_sibling()) {
        if (!is_kind(fo, *part, FoElement::TableBody) &&
            !is_kind(fo, *part, FoElement::TableHeader) &&
            !is_kind(fo, *part, FoElement::TableFooter)) {
            continue;
        }
        for (std::optional<NodeId> child = fo.node(*part).first_child(); child;
             child = fo.node(*child).next_sibling()) {
            if (is_kind(fo, *child, FoElement::TableRow)) {
                if (Status s = measure_row(fo.node(*child).first_child(), false); !s.ok()) {
                    return std::move(s).error();
                }
            } else if (is_kind(fo, *child, FoElement::TableCell)) {
                if (Status s = measure_row(child, true); !s.ok()) {
                    return std::move(s).error();
                }
                break;  // the rest of the part's cells went with it
            }
        }
    }
    // Columns that no single-column cell reached keep zero widths.
    return out;
}

}  // namespace lorp
