#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "error/result.h"
#include "fo/fo_tree.h"
#include "layout/paged/block_records.h"
#include "layout/paged/containers/block_container.h"
#include "layout/paged/gap_layout.h"
#include "layout/paged/inline_items.h"
#include "layout/paged/inserts/side_float.h"
#include "layout/paged/line_builder.h"
#include "layout/paged/page_items.h"
#include "layout/paged/row_job.h"
#include "layout/paged/tables/table_grid.h"

namespace lorp {

struct PagedRun;
class InsertQueue;
class TableParts;

// Answers which fo:marker an fo:retrieve-marker of static content shows.
class MarkerLookup {
public:
    virtual ~MarkerLookup() = default;
    virtual std::optional<NodeId> retrieve(NodeId retrieve_marker) const = 0;
};

// Where the content of a cell (a list item's label or body, a table cell)
// goes: a content row `width` wide from 0, and the reference its children's
// indents measure from.
struct CellReference {
    std::int32_t width = 0;
    std::int32_t ref_start = 0;
    std::int32_t ref_width = 0;
    IndentFix fix;
};

// Walks the blocks of a flow or a static-content in document order and
// writes the page-break items (page_items.h): it stacks blocks with their
// spaces, borders and padding, keeps and breaks, breaks each paragraph into
// lines, and records what placing needs of each block. The walk keeps its
// place between calls, on a stack of its own, so it goes only as far ahead
// as the page being filled needs, whatever the depth of the document.
//
// List items and table rows are groups of cells side by side (row_job.h),
// each group one line to the page breaker. Footnote bodies and before-floats
// go to queues of their own (set_inserts), anchored in the line that cites
// them; side floats are laid out as plain blocks for now, after the
// paragraph that holds them. Markers are left out where they stand.
class BlockStacker {
public:
    // `width` is the content width of the region the flow goes into.
    BlockStacker(PagedRun& run, NodeId flow, BlockTable& blocks, std::int32_t width);
    // The stacker of a cell's content, its groups laid out through `jobs`.
    BlockStacker(PagedRun& run, NodeId cell, BlockTable& blocks, const CellReference& reference,
                 RowJobs& jobs);

    // Appends items up to and including the next line (or, at the end of the
    // flow, its closing gap). Answers false once the closing gap is written.
    Result<bool> produce(std::vector<PageItem>& out);
    // Appends all the items, to the closing gap.
    Status produce_all(std::vector<PageItem>& out);

    // The page-number text fo:page-number shows until its line is placed.
    void set_page_text(std::string_view page) { page_ = page; }
    void set_markers(const MarkerLookup* markers) { markers_ = markers; }
    // The flow goes into columns of the stacker's width: its children with
    // span="all" take `width`, between anchors that mark them.
    void set_span_width(std::int32_t width) { span_width_ = width; }
    // Where footnote bodies and before-floats go, laid out on their own;
    // without these they are set as plain blocks after their paragraph.
    void set_inserts(InsertQueue* footnotes, InsertQueue* floats) {
        footnotes_ = footnotes;
        floats_ = floats;
    }
    InsertQueue* footnotes() const { return footnotes_; }
    InsertQueue* floats() const { return floats_; }
    std::string_view page_text() const { return page_; }
    // What containers placed out of the flow are placed against.
    void set_position_reference(const PositionReference& reference) { reference_ = reference; }
    const PositionReference& position_reference() const { return reference_; }
    const MarkerLookup* markers() const { return markers_; }
    // What fo:retrieve-table-marker shows; without it, the first marker of
    // its class in the table.
    void set_table_markers(const MarkerLookup* markers) { table_markers_ = markers; }
    const MarkerLookup* table_markers() const { return table_markers_; }
    // Where headers and footers that show table markers are noted.
    void set_table_parts(TableParts* parts) { table_parts_ = parts; }
    // Lays out the rows of a table part across `grid`: the stacker's root
    // is the part.
    void adopt_table(TableGrid grid);

    // Takes a group laid out by a job this stacker started as its next line.
    void accept_row(LaidRow row);

    // The areas of the open tables' headers and footers, made while the
    // tables are read and shown again at later breaks; the caller keeps them.
    template <typename Visit>
    void for_each_table_part(Visit&& visit) const {
        for (const TableGrid& grid : tables_) {
            for (const std::optional<AreaId>& part : {grid.header, grid.footer_shown}) {
                if (part) {
                    visit(*part);
                }
            }
        }
    }
    // Hands each of those areas to `renew`, which answers the id to use in
    // its place (the same, or a copy) or a failure.
    template <typename Renew>
    Status renew_table_parts(Renew&& renew) {
        for (TableGrid& grid : tables_) {
            for (std::optional<AreaId>* part : {&grid.header, &grid.footer_shown}) {
                if (!*part) {
                    continue;
                }
                Result<AreaId> kept = renew(**part);
                if (!kept.ok()) {
                    return std::move(kept).error();
                }
                *part = *kept;
            }
        }
        return ok_status();
    }

    // Runs showing the page number, in the order of their lines; the caller
    // takes them as it places lines.
    std::deque<PageNumberRun>& page_number_runs() { return page_number_runs_; }

private:
    enum class Role : std::uint8_t { Block, Container, Inline };

    struct Frame {
        NodeId node = 0;
        std::optional<NodeId> next;
        Role role = Role::Container;
        bool has_slot = false;
        BlockSlot slot = 0;
        // The reference that children's indents measure from, and this
        // block's content row.
        std::int32_t ref_start = 0;
        std::int32_t ref_width = 0;
        std::int32_t content_start = 0;
        std::int32_t content_width = 0;
        IndentFix fix;  // for the indents the children inherit
        // The nearest enclosing block's node (for a paragraph's style).
        NodeId block_node = 0;
        bool first_paragraph = true;
        // For children of inlines.
        std::string_view link;
        LinkDestinationKind link_kind = LinkDestinationKind::Unstated;
        std::optional<Color> background;
        std::uint32_t box = InlinePiece::kNoBox;  // the inline box around the content
        BidiControl bidi = BidiControl::None;     // of the innermost fo:bidi-override
        // Of this block and those around it: the strongest keep-together,
        // and the padding and border their fragments keep at a break.
        BreakRule keep_together = BreakRule::Free;
        std::int32_t retained_before = 0;
        std::int32_t retained_after = 0;
        std::uint64_t opened_in_gap = 0;
        // The innermost table's grid in tables_, and room a block adds
        // after its padding (a table's spacing after its last row).
        std::uint32_t table = kNoTable;
        std::int32_t extra_after = 0;
    };

    static constexpr std::uint32_t kNoTable = 0xFFFFFFFF;

    using PendingEvent = std::variant<GapEdge, AnchorItem>;

    Status step();
    Status enter_child(Frame& parent, NodeId child);
    Status open_block(const Frame& parent, NodeId node);
    Status open_whole_container(const Frame& parent, NodeId node);
    void open_inline_container(const Frame& parent, NodeId node);
    Status open_block_in(const Frame& parent, NodeId node);
    bool spans_columns(NodeId node) const;
    void start_row_group(const Frame& parent, NodeId first);
    Status close_frame();
    void push_container(const Frame& parent, NodeId node, Role role);
    Status open_inline(const Frame& parent, NodeId node);
    Status add_text(const Frame& parent, NodeId node, std::string_view text);
    Status add_piece(const Frame& parent, NodeId node, InlinePiece piece);
    Status add_graphic(const Frame& parent, NodeId node);
    Status add_foreign_object(const Frame& parent, NodeId node);
    // Queues a footnote body or a before-float, anchored where it stands.
    Status add_insert(InsertQueue& queue, NodeId node, AnchorItem::Kind kind);
    // Sets a float at the side of `parent`'s content row, its top where the
    // next line starts; the lines after it go beside it.
    Status add_side_float(const Frame& parent, NodeId node);
    // Moves what comes next below the side float, as `clear` asks.
    void clear_side(keyword::Clear clear);
    Status flush_paragraph();
    void note_id(NodeId node, bool end, bool inline_level);
    // The end of an element that holds markers, for the pages that show them.
    void note_marked_end(NodeId node);
    const PropertyList* properties_of_node(NodeId node) const;
    // Writes the gap before the next line (or the flow's end) and then the line.
    void write_gap(BreakRule within_paragraph, bool flow_end);

    PagedRun& run_;
    BlockTable& blocks_;
    std::vector<Frame> stack_;
    std::vector<PageItem>* out_ = nullptr;
    std::string_view page_;
    const MarkerLookup* markers_ = nullptr;
    const MarkerLookup* table_markers_ = nullptr;
    TableParts* table_parts_ = nullptr;
    PositionReference reference_;
    // Where the positioned container being laid out goes.
    std::optional<ContainerPosition> positioning_;
    // The inline-container being laid out, and a failure to add it to its line.
    std::optional<NodeId> inline_container_;
    Status inline_status_ = ok_status();
    std::optional<NodeId> flow_node_;  // of the flow's stacker
    std::optional<std::int32_t> span_width_;
    InsertQueue* footnotes_ = nullptr;
    InsertQueue* floats_ = nullptr;
    SideRoom side_;

    Paragraph paragraph_;
    std::vector<NodeId> deferred_;  // footnote bodies and floats of the open paragraph
    LineBuilder lines_;
    std::vector<MadeLine> made_;
    std::vector<LineAnchor> line_anchors_;
    std::vector<PageNumberRun> made_page_numbers_;
    std::deque<PageNumberRun> page_number_runs_;

    std::vector<PendingEvent> pending_;
    BreakRule pending_rule_ = BreakRule::Free;
    std::optional<BreakTarget> pending_break_;
    std::uint64_t gap_serial_ = 1;
    bool wrote_line_ = false;
    bool wrote_gap_ = false;
    bool done_ = false;

    std::vector<GapEdge> edges_;
    GapLayout gap_;

    // The groups in progress: the flow's stacker owns them, its cells'
    // stackers share them.
    RowJobs own_jobs_;
    RowJobs* jobs_ = &own_jobs_;
    bool drives_jobs_ = true;
    std::vector<TableGrid> tables_;  // of the tables open, innermost last
};

}  // namespace lorp
