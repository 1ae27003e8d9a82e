/*
 * Walks a formatting-object tree depth first with an explicit stack of frames and turns it into
 * page items: gaps, block start and end items, anchors and lines. Each call to produce() steps
 * through children until at least one line has been written or the flow is finished. Inline
 * content gathers in paragraph_ until block-level content or the end of a frame calls
 * flush_paragraph, which breaks it into lines. Block edges, anchors, keep rules and break targets
 * wait in pending_, pending_rule_ and pending_break_ until write_gap emits them around the next
 * gap and advances gap_serial_. Tables, list items and containers become RowJob entries on jobs_,
 * and their laid-out rows come back through accept_row.
 */
#include "layout/paged/block_stacker.h"

#include <algorithm>
#include <utility>

#include "fo/link_target.h"
#include "layout/engine/saturating.h"
#include "layout/paged/area_copy.h"
#include "layout/paged/break_rules.h"
#include "layout/paged/containers/inline_container.h"
#include "layout/paged/foreign_object.h"
#include "layout/paged/graphic_size.h"
#include "layout/paged/graphic_source.h"
#include "layout/paged/inserts/insert_queue.h"
#include "layout/paged/lists/list_item_row.h"
#include "layout/paged/markers/leading_markers.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"
#include "layout/paged/tables/table_parts.h"
#include "layout/paged/tables/table_rows.h"
#include "types/expression.h"
#include "types/expression_function.h"
#include "types/utf8.h"

namespace lorp {

namespace {

// Resolves minimum, optimum and maximum against the same reference length, in millipoints. Only
// Discard makes the space conditional; any other conditionality leaves it unconditional.
SpaceSpecifier specifier_of(const Space& space, std::int32_t reference) {
    const Length ref = Length::from_millipoints(reference);
    SpaceSpecifier s;
    s.minimum = space.range.minimum.resolve(ref).millipoints();
    s.optimum = space.range.optimum.resolve(ref).millipoints();
    s.maximum = space.range.maximum.resolve(ref).millipoints();
    s.forced = space.forced;
    s.precedence = space.precedence;
    s.conditional = space.conditionality == keyword::Conditionality::Discard;
    return s;
}

// Any conditionality other than Retain counts as discarded at a break.
bool retains(keyword::Conditionality c) {
    return c == keyword::Conditionality::Retain;
}

// Whether an indent given on an element holds from the reference area as
// it stands, rather than building on the one inherited (inherit,
// from-parent() and the like).
bool holds_as_given(const PropertyValue* value) {
    // A missing value, or an explicit inherit, means the indent builds on the inherited one.
    if (value == nullptr || value->is_inherit()) {
        return false;
    }
    const Expression* expression = value->expression();
    // A value with no expression is a plain length, so it holds as given.
    if (expression == nullptr) {
        return true;
    }
    // Scans every node, and only function calls matter. Any call to one of the three
    // inherited-value functions makes the whole value depend on the parent. Other calls such as
    // arithmetic helpers leave it as given.
    for (const ExpressionNode& node : expression->nodes) {
        if (node.kind != ExpressionKind::Call) {
            continue;
        }
        switch (static_cast<ExpressionFunction>(node.code)) {
            case ExpressionFunction::FromParent:
            case ExpressionFunction::InheritedPropertyValue:
            case ExpressionFunction::FromNearestSpecifiedValue:
                return false;
            default:
                break;
        }
    }
    return true;
}

// The padding of a side, percentages of the reference width resolved.
std::int32_t padding_of(const BoxSide& side, std::int32_t reference) {
    // Negative padding is clamped to zero, so it never shrinks a box. For example, a resolved
    // -2000 gives 0.
    return std::max(0, side.padding.resolve(Length::from_millipoints(reference)).millipoints());
}

}  // namespace

// Text nodes have no element, so this gives null for them, and callers fall back to the parent's
// list.
const PropertyList* BlockStacker::properties_of_node(NodeId node) const {
    const FoElementData* element = run_.fo().node(node).element();
    return element != nullptr ? element->properties() : nullptr;
}

// The flow's stacker starts with a single container frame whose reference and content widths are
// both the region width. Starting offsets keep their defaults, and opened_in_gap 0 matches the
// first gap serial.
BlockStacker::BlockStacker(PagedRun& run, NodeId flow, BlockTable& blocks, std::int32_t width)
    : run_(run), blocks_(blocks), flow_node_(flow) {
    Frame f;
    f.node = flow;
    f.next = run.fo().node(flow).first_child();
    f.role = Role::Container;
    f.ref_width = width;
    f.content_width = width;
    f.block_node = flow;
    f.opened_in_gap = 0;
    stack_.push_back(f);
}

// A cell's stacker takes its offsets, widths and indent correction from the cell reference. With
// drives_jobs_ false, it hands the row jobs it meets back to its caller instead of advancing them.
BlockStacker::BlockStacker(PagedRun& run, NodeId cell, BlockTable& blocks,
                           const CellReference& reference, RowJobs& jobs)
    : run_(run), blocks_(blocks), jobs_(&jobs), drives_jobs_(false) {
    Frame f;
    f.node = cell;
    f.next = run.fo().node(cell).first_child();
    f.role = Role::Container;
    f.ref_start = reference.ref_start;
    f.ref_width = reference.ref_width;
    f.content_width = reference.width;
    f.fix = reference.fix;
    f.block_node = cell;
    f.opened_in_gap = 0;
    stack_.push_back(f);
}

// Ties the grid to the root frame, so rows and cells met directly in this content start row groups
// of that table.
void BlockStacker::adopt_table(TableGrid grid) {
    tables_.push_back(std::move(grid));
    stack_.front().table = static_cast<std::uint32_t>(tables_.size() - 1);
}

// Steps through the tree until a line has been written or the flow is done, and appends the items
// to out. It returns true while more may follow. Rows from jobs return through accept_row, which
// also sets wrote_line_.
Result<bool> BlockStacker::produce(std::vector<PageItem>& out) {
    out_ = &out;
    wrote_line_ = false;
    // Jobs already queued before this call belong to outer stackers; only those pushed during this
    // call are handled here.
    const std::size_t jobs_below = jobs_->size();
    while (!wrote_line_ && !done_) {
        if (jobs_->size() > jobs_below) {
            // A group this stacker met: the flow's stacker lays it out (and
            // gets it back as a line); a cell's leaves it to the loop above.
            if (!drives_jobs_) {
                return true;
            }
            if (Status s = jobs_->advance(); !s.ok()) {
                return std::move(s).error();
            }
            continue;
        }
        // With every frame closed, a final gap flagged as the flow end emits the pending end edges
        // and anchors.
        if (stack_.empty()) {
            write_gap(BreakRule::Free, true);
            done_ = true;
            break;
        }
        if (Status s = step(); !s.ok()) {
            return std::move(s).error();
        }
        // accept_row cannot return a status, so a failure while adding an inline-container piece
        // waits in inline_status_ until here.
        if (!inline_status_.ok()) {
            return std::move(inline_status_).error();
        }
    }
    return !done_;
}

// Calls produce until it reports no more content, so every item of the flow ends up in out. The
// first error is returned as it stands.
Status BlockStacker::produce_all(std::vector<PageItem>& out) {
    for (;;) {
        Result<bool> more = produce(out);
        if (!more) {
            return std::move(more).error();
        }
        if (!*more) {
            return ok_status();
        }
    }
}

// A frame with no next child is closed. Otherwise next moves on before the child is entered, so a
// child that must be revisited sets next back to itself.
Status BlockStacker::step() {
    const std::size_t index = stack_.size() - 1;
    if (!stack_[index].next) {
        return close_frame();
    }
    const NodeId child = *stack_[index].next;
    stack_[index].next = run_.fo().node(child).next_sibling();
    return enter_child(stack_[index], child);
}

// Dispatches on the child's element kind. The parent is copied because push_back can reallocate
// stack_. Changes to the parent therefore go through stack_[parent_index], never through
// parent_ref or the copy.
Status BlockStacker::enter_child(Frame& parent_ref, NodeId child) {
    const std::size_t parent_index = stack_.size() - 1;
    const Frame parent = parent_ref;  // pushes below may move the stack
    const FoNode& node = run_.fo().node(child);
    if (const TextNode* text = node.text()) {
        return add_text(parent, child, text->text);
    }
    // Block-level content ends the paragraph before it; footnote bodies and
    // floats held back by that paragraph come first, and the child is
    // visited again after them.
    bool now = true;
    // If flushing pushed frames for held-back content, the parent's next is rewound to this child
    // and now turns false. Callers then return, so the child is entered again after those frames
    // close. If flushing only wrote lines, the child goes on at once.
    const auto block_level = [&]() -> Status {
        if (!paragraph_.empty() || !deferred_.empty()) {
            const std::size_t before = stack_.size();
            if (Status s = flush_paragraph(); !s.ok()) {
                return s;
            }
            if (stack_.size() != before) {
                stack_[parent_index].next = child;
                now = false;
            }
        }
        return ok_status();
    };
    // Text nodes have returned above, so every node that reaches here has an element.
    switch (node.element()->kind()) {
        case FoElement::BlockContainer:
            // Whole and positioned containers become row jobs. A container in the flow falls
            // through and is stacked like any block.
            if (container_placement(run_, child) != ContainerPlacement::Flow) {
                if (Status s = block_level(); !s.ok() || !now) {
                    return s;
                }
                // Lines were written by the flush, so this call must return them first. Rewinding
                // next makes the next produce() reopen the container.
                if (wrote_line_) {
                    // Its group is laid out on the next call, after these lines.
                    stack_[parent_index].next = child;
                    return ok_status();
                }
                return open_whole_container(stack_[parent_index], child);
            }
            [[fallthrough]];
        case FoElement::Block:
            if (Status s = block_level(); !s.ok() || !now) {
                return s;
            }
            return open_block(stack_[parent_index], child);
        // The container's content becomes a row job. Its result comes back through accept_row as a
        // single inline piece.
        case FoElement::InlineContainer:
            open_inline_container(parent, child);
            return ok_status();
        // Without a footnote queue, the body falls through to float handling and, failing that, is
        // stacked as a block.
        case FoElement::FootnoteBody:
            if (footnotes_ != nullptr) {
                return add_insert(*footnotes_, child, AnchorItem::Kind::Footnote);
            }
            [[fallthrough]];
        case FoElement::Float:
            // A before-float goes to the float queue at once, leaving an anchor in the paragraph.
            if (floats_ != nullptr && run_.style(child).floating == keyword::Float::Before) {
                return add_insert(*floats_, child, AnchorItem::Kind::BeforeFloat);
            }
            // A side float is laid out immediately only when the paragraph has no pieces yet.
            if (floats_ != nullptr && run_.style(child).floating != keyword::Float::None &&
                paragraph_.pieces.empty()) {
                return add_side_float(stack_[parent_index], child);
            }
            // Held back while a paragraph is open.
            if (!paragraph_.pieces.empty()) {
                deferred_.push_back(child);
                return ok_status();
            }
            // Reached when there is no float queue and no open paragraph, or the float is none.
            // The node is then stacked as a plain block.
            [[fallthrough]];
        case FoElement::Table:
        case FoElement::ListBlock:
            if (Status s = block_level(); !s.ok() || !now) {
                return s;
            }
            return open_block(stack_[parent_index], child);
        // The item gets a block slot and edges from open_block. Its next is cleared so the stacker
        // never walks its children. The label and body are laid out by the row job, which may
        // break across pages only in the flow's stacker.
        case FoElement::ListItem: {
            if (Status s = block_level(); !s.ok() || !now) {
                return s;
            }
            if (Status s = open_block(stack_[parent_index], child); !s.ok()) {
                return s;
            }
            // The item's label and body go side by side, as one line.
            Frame& item = stack_.back();
            item.next.reset();
            RowSpec spec = list_item_row(run_, child, item.ref_start, item.ref_width, item.fix);
            spec.breakable = drives_jobs_;
            jobs_->push(std::make_unique<RowJob>(run_, blocks_, *this, std::move(spec)));
            return ok_status();
        }
        // Inside a table, a row or cell starts a row group. Outside one, it is only a container
        // that passes its parent's settings on.
        case FoElement::TableRow:
        case FoElement::TableCell:
            if (Status s = block_level(); !s.ok() || !now) {
                return s;
            }
            if (stack_[parent_index].table != kNoTable) {
                start_row_group(stack_[parent_index], child);
                return ok_status();
            }
            push_container(stack_[parent_index], child, Role::Container);
            return ok_status();
        // Only a header or footer that is a direct child of a table with a grid gets this
        // treatment.
        case FoElement::TableHeader:
        case FoElement::TableFooter:
            if (stack_[parent_index].table != kNoTable &&
                run_.fo().node(stack_[parent_index].node).element()->kind() == FoElement::Table) {
                TableGrid& grid = tables_[stack_[parent_index].table];
                const bool header = node.element()->kind() == FoElement::TableHeader;
                // A footer omitted at breaks is only remembered here. close_frame pushes it once
                // all the bodies are done.
                if (!header && grid.omit_footer_at_break && !grid.footer_done) {
                    // Shown once, after the bodies that follow it in the document.
                    grid.footer = child;
                    return ok_status();
                }
                if (Status s = block_level(); !s.ok() || !now) {
                    return s;
                }
                grid.in_header = header;
                grid.part_node = child;
                // Rows of the part are fixed per page only when a table-part store exists and the
                // part holds a table marker.
                grid.part_by_page = table_parts_ != nullptr && holds_table_marker(run_.fo(), child);
                // An unfinished footer is gathered as a repeated part, and so is a header unless
                // it is omitted at breaks. Otherwise part keeps its current value.
                if (!header && !grid.footer_done) {
                    grid.part = TableGrid::Part::Footer;
                } else if (header && !grid.omit_header_at_break) {
                    grid.part = TableGrid::Part::Header;
                }
                push_container(stack_[parent_index], child, Role::Container);
                return ok_status();
            }
            // A header or footer outside a table with a grid falls through to be stacked as a
            // plain container.
            [[fallthrough]];
        case FoElement::TableAndCaption:
        case FoElement::TableCaption:
        case FoElement::TableBody:
        case FoElement::ListItemLabel:
        case FoElement::ListItemBody:
            if (Status s = block_level(); !s.ok() || !now) {
                return s;
            }
            push_container(stack_[parent_index], child, Role::Container);
            return ok_status();
        case FoElement::Inline:
        case FoElement::BasicLink:
        case FoElement::Wrapper:
        case FoElement::BidiOverride:
        case FoElement::Footnote:
            return open_inline(parent, child);
        case FoElement::PageNumber: {
            InlinePiece piece;
            piece.kind = InlinePiece::Kind::PageNumber;
            // The current page string is copied into the paragraph's own storage, so the piece's
            // text view stays valid.
            piece.text = paragraph_.keep(std::string(page_));
            return add_piece(parent, child, std::move(piece));
        }
        case FoElement::PageNumberCitation:
        case FoElement::PageNumberCitationLast: {
            const auto* cited = node.element()->attributes<CitationAttributes>();
            InlinePiece piece;
            piece.kind = InlinePiece::Kind::Citation;
            piece.cited_last = node.element()->kind() == FoElement::PageNumberCitationLast;
            if (cited != nullptr) {
                piece.cited_id = cited->ref_id;
            }
            // Without citation attributes, the default cited id is looked up. The text comes from
            // what the citations table knows for this page.
            piece.text = paragraph_.keep(
                std::string(run_.pass.citations.text_for(piece.cited_id, piece.cited_last, page_)));
            return add_piece(parent, child, std::move(piece));
        }
        case FoElement::Character: {
            const auto* character = node.element()->attributes<CharacterAttributes>();
            std::string text;
            // A character element without attributes shows U+FFFD, the replacement character.
            append_utf8(text, character != nullptr ? character->character : U'\uFFFD');
            InlinePiece piece;
            piece.text = paragraph_.keep(std::move(text));
            return add_piece(parent, child, std::move(piece));
        }
        case FoElement::Leader: {
            InlinePiece piece;
            piece.kind = InlinePiece::Kind::Leader;
            // Only the use-content pattern carries text. Other leader patterns leave the piece's
            // text empty.
            if (run_.style(child).leader_pattern == keyword::LeaderPattern::UseContent) {
                piece.text = paragraph_.keep(leader_content(run_.fo(), child));
            }
            return add_piece(parent, child, std::move(piece));
        }
        case FoElement::ExternalGraphic:
            return add_graphic(parent, child);
        case FoElement::InstreamForeignObject:
            return add_foreign_object(parent, child);
        // A marker is never laid out in the flow; it only leaves an anchor between the blocks.
        case FoElement::Marker:
            pending_.push_back(AnchorItem{AnchorItem::Kind::Marker, child});
            return ok_status();
        case FoElement::RetrieveMarker:
            if (markers_ != nullptr) {
                // The retrieved marker's children are laid out in place, under the retrieving
                // node's parent settings.
                if (std::optional<NodeId> marker = markers_->retrieve(child)) {
                    push_container(parent, *marker, Role::Container);
                }
            }
            return ok_status();
        case FoElement::RetrieveTableMarker:
            // Without a table-marker store, the first table marker found in the tree is used.
            if (std::optional<NodeId> marker = table_markers_ != nullptr
                                                   ? table_markers_->retrieve(child)
                                                   : first_table_marker(run_.fo(), child)) {
                push_container(parent, *marker, Role::Container);
            }
            return ok_status();
        // Any other element kind produces no items.
        default:
            return ok_status();
    }
}

// Copies the parent frame, so indents, widths, keeps, retained sizes, table index, indent
// correction and colours carry over. It has no slot, so it emits no block start or end. Inline
// boxes are dropped, and it counts as opened in the current gap.
void BlockStacker::push_container(const Frame& parent, NodeId node, Role role) {
    Frame f = parent;
    f.node = node;
    f.next = run_.fo().node(node).first_child();
    f.role = role;
    f.has_slot = false;
    f.opened_in_gap = gap_serial_;
    f.box = InlinePiece::kNoBox;
    f.block_node = node;
    f.first_paragraph = true;
    note_id(node, false, false);
    stack_.push_back(f);
}

// table_row_group takes the rows from first onward and sets next to the sibling after the group.
// That sibling becomes the top frame's next. Callers pass the top frame as parent. The group may
// break only in the flow's stacker, and only for body rows.
void BlockStacker::start_row_group(const Frame& parent, NodeId first) {
    std::optional<NodeId> next;
    RowSpec spec = table_row_group(run_, tables_[parent.table], first, next);
    spec.breakable = drives_jobs_ && tables_[parent.table].part == TableGrid::Part::Body;
    stack_.back().next = next;
    jobs_->push(std::make_unique<RowJob>(run_, blocks_, *this, std::move(spec)));
}

// A row from a job arrives in one of three ways: as an inline container's piece, as a positioned
// container, or as flow rows from a table, list item or whole container. Header and footer rows
// are also gathered into their repeated area.
void BlockStacker::accept_row(LaidRow row) {
    if (inline_container_) {
        // A piece of the open paragraph, lined up by its first baseline.
        const NodeId node = *inline_container_;
        // Reset before add_piece, so the next row is not taken for another inline container.
        inline_container_.reset();
        // The row's anchors attach at the index the new piece is about to get, so they land on
        // that piece's line.
        for (const AnchorItem& anchor : row.anchors) {
            paragraph_.anchors.push_back(
                InlineAnchor{anchor, static_cast<std::uint32_t>(paragraph_.pieces.size())});
        }
        InlinePiece piece;
        piece.kind = InlinePiece::Kind::Graphic;
        piece.content = row.area;
        piece.width = run_.pass.areas.get(row.area).width;
        piece.height = row.height;
        piece.content_baseline = first_baseline(run_.pass.areas, row.area);
        // A failure is kept for produce to return, since this method returns nothing.
        if (Status s = add_piece(stack_.back(), node, std::move(piece)); !s.ok()) {
            inline_status_ = std::move(s);
        }
        return;
    }
    if (positioning_) {
        // Out of the flow: where it stands only says which page it is on.
        const ContainerPosition position = *positioning_;
        positioning_.reset();
        Area& area = run_.pass.areas.get(row.area);
        area.x = position.x;
        // The vertical place depends on the row's own height, so it is computed only now.
        area.y = position.y(row.height);
        // The items must open with a gap, so the anchors and line below never come first.
        if (!wrote_gap_) {
            write_gap(BreakRule::Free, false);
        }
        for (const AnchorItem& anchor : row.anchors) {
            out_->push_back(anchor);
        }
        // A height of 0 keeps the area from taking any room in the flow.
        LineItem placed{row.area, 0};
        placed.placement = position.fixed ? LinePlacement::Page : LinePlacement::Region;
        out_->push_back(placed);
        page_number_runs_.insert(page_number_runs_.end(), row.page_numbers.begin(),
                                 row.page_numbers.end());
        wrote_line_ = true;
        return;
    }
    if (row.break_before) {
        // Kept for the next write_gap, which turns it into a forced break.
        pending_break_ = row.break_before;
    }
    // A header's rows are kept with one another and with the first body row.
    const bool header_row = !tables_.empty() && tables_.back().in_header;
    // Header and footer rows are stacked into a single shown area. Header rows also continue to
    // the flow below, while footer rows return here and appear only at breaks or at the table's
    // end.
    if (!tables_.empty() && tables_.back().part != TableGrid::Part::Body) {
        // A header's rows show here and again at each break; a footer's
        // only at breaks until the table ends.
        TableGrid& grid = tables_.back();
        const bool header = grid.part == TableGrid::Part::Header;
        std::optional<AreaId>& shown = header ? grid.header : grid.footer_shown;
        std::int32_t& height = header ? grid.header_height : grid.footer_height;
        AreaTree& areas = run_.pass.areas;
        // The first row of the part creates the shown area. For per-page parts, a body-mode copy
        // of the grid is registered with it.
        if (!shown) {
            shown = areas.add(Area::at(AreaKind::Block));
            if (grid.part_by_page) {
                TableGrid at_start = grid;
                at_start.first_group = header;
                at_start.part = TableGrid::Part::Body;
                at_start.in_header = false;
                table_parts_->add(*shown, grid.part_node, at_start);
            }
        }
        AreaId group = row.area;
        if (header) {
            // The copy goes into the repeated area, and the original row stays in the flow.
            if (Result<AreaId> copy = copy_areas(areas, row.area); copy.ok()) {
                group = *copy;
            }
            if (grid.part_by_page) {
                // The first page's header rows wait for its markers too.
                row.area = table_parts_->stand_in_row(areas, *shown, row.area);
                row.banded = false;
                row.more.clear();
                row.page_numbers.clear();
            }
        }
        // Each row sits below the ones before it. For example, rows of 12000 and 15000 give y 0
        // and y 12000, and a total height of 27000.
        areas.get(group).y = height;
        (void)areas.attach_child(*shown, group);
        height = sat_add(height, areas.get(group).height);
        areas.get(*shown).height = height;
        if (!header) {
            return;
        }
    }
    // A row's keep-with-previous tightens the rule of the gap before it.
    pending_rule_ = std::max(pending_rule_, row.keep_with_previous);
    write_gap(BreakRule::Free, false);
    for (const AnchorItem& anchor : row.anchors) {
        out_->push_back(anchor);
    }
    // Only banded rows carry a top offset, set to 0.
    out_->push_back(LineItem{row.area, row.height,
                             row.banded ? std::optional<std::int32_t>(0) : std::nullopt,
                             row.oldest});
    page_number_runs_.insert(page_number_runs_.end(), row.page_numbers.begin(),
                             row.page_numbers.end());
    // Each extra slice of the row gets a gap of its own, with the rule the row gives it.
    for (const auto& [slice, rule] : row.more) {
        write_gap(rule, false);
        out_->push_back(LineItem{slice.area, slice.height, slice.top, row.oldest});
    }
    // A header row forbids a break after it, so the header stays with the rows that follow, the
    // first body row included.
    pending_rule_ = header_row ? BreakRule::Forbidden : row.keep_with_next;
    pending_break_ = row.break_after;
    wrote_line_ = true;
}

// Opens an inline frame that passes the parent's settings on. It adds bidi control, link
// destination, and either its own box or a background colour for its text.
Status BlockStacker::open_inline(const Frame& parent, NodeId node) {
    Frame f = parent;
    f.node = node;
    f.next = run_.fo().node(node).first_child();
    f.role = Role::Inline;
    f.has_slot = false;
    f.opened_in_gap = gap_serial_;
    const ComputedStyle& style = run_.style(node);
    if (run_.fo().node(node).element()->kind() == FoElement::BidiOverride) {
        f.bidi = bidi_control(run_, node);
    }
    if (const auto* link = run_.fo().node(node).element()->attributes<LinkAttributes>()) {
        if (const std::optional<LinkTarget> target = link_target(*link)) {
            f.link = target->destination;
            f.link_kind =
                target->external ? LinkDestinationKind::External : LinkDestinationKind::Internal;
        }
    }
    // An inline with padding or a border draws a box of its own, its
    // background included; one with only a background colours its text's.
    const Length width = Length::from_millipoints(parent.content_width);
    // Padding resolves against the parent's content width and is clamped at zero; the border width
    // is taken as given.
    const auto side = [&](RelativeSide s) -> std::pair<std::int32_t, std::int32_t> {
        const BoxSide& b = at(style.sides, s);
        return {std::max(0, b.padding.resolve(width).millipoints()), b.border_width.millipoints()};
    };
    const auto [pad_start, border_start] = side(RelativeSide::Start);
    const auto [pad_end, border_end] = side(RelativeSide::End);
    const auto [pad_before, border_before] = side(RelativeSide::Before);
    const auto [pad_after, border_after] = side(RelativeSide::After);
    // If any side has padding or a border, the inline draws a box of its own.
    const bool boxed = pad_start + border_start + pad_end + border_end + pad_before +
                           border_before + pad_after + border_after >
                       0;
    if (boxed) {
        Result<const StyleFaces*> faces =
            run_.pass.fonts.faces(run_.services.fonts, style, properties_of_node(node));
        if (!faces) {
            return std::move(faces).error();
        }
        const FontMetrics& m = run_.services.fonts.face((*faces)->faces.front()).metrics();
        // A font reporting no units per em is treated as 1000.
        const std::int64_t em = m.units_per_em > 0 ? m.units_per_em : 1000;
        const std::int64_t size = style.font_size.millipoints();
        InlineBox box;
        box.parent = parent.box;
        box.traits = run_.pass.traits.intern(block_traits(style));
        box.lead = sat_add(pad_start, border_start);
        box.trail = sat_add(pad_end, border_end);
        // The box reaches from the font's ascent and descent scaled to the font size, plus the
        // padding and border. For example, ascent 800 at 1000 units and size 12000 gives 9600
        // above, before padding.
        box.above = clamp_to_int32(m.ascent * size / em + pad_before + border_before);
        box.below = clamp_to_int32(-m.descent * size / em + pad_after + border_after);
        // Pieces and nested inlines refer to the box by its index in paragraph_.boxes. The box
        // paints the background, so the frame's colour is cleared.
        f.box = static_cast<std::uint32_t>(paragraph_.boxes.size());
        f.background.reset();
        paragraph_.boxes.push_back(std::move(box));
    } else if (std::optional<Color> background = visible(style.background_color)) {
        f.background = background;
    }
    // The id start is anchored at the current piece index; close_frame adds the matching end.
    note_id(node, false, true);
    stack_.push_back(f);
    return ok_status();
}

void BlockStacker::open_inline_container(const Frame& parent, NodeId node) {
    // Marks the next accepted row as this container's piece, not as a line of its own.
    inline_container_ = node;
    jobs_->push(std::make_unique<RowJob>(
        run_, blocks_, *this,
        inline_container_row(run_, node, parent.content_width, reference_.height)));
}

// A whole container becomes a single row job. A positioned one is placed from the region by a job
// and produces no frame.
Status BlockStacker::open_whole_container(const Frame& parent, NodeId node) {
    if (container_placement(run_, node) == ContainerPlacement::Whole) {
        // Its block draws its background and borders around the group.
        if (Status s = open_block(parent, node); !s.ok()) {
            return s;
        }
        Frame& f = stack_.back();
        // Its children are laid out by the job, so the stacker never walks them.
        f.next.reset();
        jobs_->push(std::make_unique<RowJob>(
            run_, blocks_, *this,
            whole_container_row(run_, node, f.content_start, f.content_width, reference_.height)));
        return ok_status();
    }
    // A positioned container takes its place from the region, not its parent.
    ContainerPosition position;
    RowSpec spec = positioned_container_row(run_, node, reference_, position);
    positioning_ = position;
    // No frame is pushed for it, so both its id start and its id end go between the blocks now.
    note_id(node, false, false);
    note_id(node, true, false);
    jobs_->push(std::make_unique<RowJob>(run_, blocks_, *this, std::move(spec)));
    return ok_status();
}

// Only direct children of the flow span, and only when a span width is known and span is all.
bool BlockStacker::spans_columns(NodeId node) const {
    return span_width_ && stack_.size() == 1 && stack_.front().node == flow_node_ &&
           run_.style(node).span == keyword::Span::All;
}

Status BlockStacker::open_block(const Frame& parent, NodeId node) {
    if (!spans_columns(node)) {
        return open_block_in(parent, node);
    }
    // A block that spans the columns takes the region's whole width.
    Frame wide = parent;
    // The wide frame starts at the region's edge, so its indents measure from there.
    wide.ref_start = 0;
    wide.content_start = 0;
    wide.ref_width = *span_width_;
    wide.content_width = *span_width_;
    if (Status s = open_block_in(wide, node); !s.ok()) {
        return s;
    }
    // The span start follows the block's start edge in the pending events.
    pending_.push_back(AnchorItem{AnchorItem::Kind::SpanStart, node});
    return ok_status();
}

Status BlockStacker::open_block_in(const Frame& parent, NodeId node) {
    const ComputedStyle& style = run_.style(node);
    // Clearing first writes a spacer line and a gap before this block's start edge is queued, so
    // the block starts below the float.
    clear_side(style.clear);
    const FoElement kind = run_.fo().node(node).element()->kind();
    const bool container = kind == FoElement::BlockContainer;
    const bool table = kind == FoElement::Table;
    const Length ref = Length::from_millipoints(parent.ref_width);
    // An indent of the block's own holds as given; an inherited one takes
    // the correction of the cell it is in.
    const PropertyList* own = properties_of_node(node);
    // Each side keeps the cell's correction unless the block's own value for that indent holds as
    // given.
    IndentFix fix = parent.fix;
    if (own != nullptr && holds_as_given(own->own(PropertyId::StartIndent))) {
        fix.start = 0;
    }
    if (own != nullptr && holds_as_given(own->own(PropertyId::EndIndent))) {
        fix.end = 0;
    }
    // For example, with a reference width of 100000, a start indent of 10% and a correction of
    // 2000, the start indent is 12000.
    const std::int32_t start_indent =
        sat_add(style.start_indent.resolve(ref).millipoints(), fix.start);
    const std::int32_t end_indent = sat_add(style.end_indent.resolve(ref).millipoints(), fix.end);

    Frame f;
    f.node = node;
    f.next = run_.fo().node(node).first_child();
    f.role = Role::Block;
    f.block_node = node;
    // Content inside a block-container measures from the container, so no correction passes into
    // it.
    f.fix = container ? IndentFix{} : fix;  // a container's content measures from it
    f.content_start = sat_add(parent.ref_start, start_indent);
    // With a reference width of 100000, a start indent of 12000 and an end indent of 3000, the
    // content width is 85000.
    f.content_width = sat_sub(sat_sub(parent.ref_width, start_indent), end_indent);
    if (container) {
        f.content_width = container_box_width(style, parent.ref_width).value_or(f.content_width);
    } else if (table && style.inline_progression_dimension) {
        f.content_width = style.inline_progression_dimension->resolve(ref).millipoints();
    }
    // Overlarge indents are clamped at zero width, never below.
    f.content_width = std::max(0, f.content_width);
    // A block-container is a reference area: its children's indents measure
    // from its content row.
    f.ref_start = container ? f.content_start : parent.ref_start;
    f.ref_width = container ? f.content_width : parent.ref_width;

    const BoxSide& before = at(style.sides, RelativeSide::Before);
    const BoxSide& after = at(style.sides, RelativeSide::After);
    const BoxSide& start = at(style.sides, RelativeSide::Start);
    const BoxSide& end = at(style.sides, RelativeSide::End);
    const std::int32_t width_ref = parent.ref_width;
    BlockRecord record;
    record.traits = run_.pass.traits.intern(block_traits(style));
    // The border array is ordered before, end, after, start, and index 3 is the start side.
    record.border = {before.border_width.millipoints(), end.border_width.millipoints(),
                     after.border_width.millipoints(), start.border_width.millipoints()};
    // The box's outer edge lies left of the content by the start padding and border. Its width
    // adds both paddings and both borders.
    record.x = sat_sub(sat_sub(f.content_start, padding_of(start, width_ref)), record.border[3]);
    record.width = sat_add(
        sat_add(f.content_width, sat_add(padding_of(start, width_ref), padding_of(end, width_ref))),
        sat_add(record.border[1], record.border[3]));
    // Retained sizes sum only the padding and borders whose conditionality is retain, so they are
    // kept at a page break.
    record.border_before_retained = retains(before.border_conditionality);
    record.border_after_retained = retains(after.border_conditionality);
    record.retained_before =
        sat_add(retains(before.padding_conditionality) ? padding_of(before, width_ref) : 0,
                record.border_before_retained ? record.border[0] : 0);
    record.retained_after =
        sat_add(retains(after.padding_conditionality) ? padding_of(after, width_ref) : 0,
                record.border_after_retained ? record.border[2] : 0);
    f.has_slot = true;
    f.slot = blocks_.add(record);
    // Keeps take the stronger of parent and child. Retained sizes add up along the stack, so a
    // break inside nested blocks keeps every level's share.
    f.keep_together = std::max(parent.keep_together, rule_of(style.keep_together));
    f.retained_before = sat_add(parent.retained_before, record.retained_before);
    f.retained_after = sat_add(parent.retained_after, record.retained_after);
    f.opened_in_gap = gap_serial_;
    f.table = parent.table;
    if (table) {
        // A failure to build the grid fails the whole step, with the frame not pushed.
        Result<TableGrid> grid = table_grid(run_, node, f.content_start, f.content_width);
        if (!grid) {
            return std::move(grid).error();
        }
        tables_.push_back(std::move(grid).value());
        tables_.back().slot = f.slot;
        f.table = static_cast<std::uint32_t>(tables_.size() - 1);
        // The table's block spacing is added to its after edge when its frame closes.
        f.extra_after = tables_.back().spacing_block;
    }

    // The start edge carries the before border and padding together with the space-before
    // specifier, all resolved against the parent's reference width.
    pending_.push_back(GapEdge{f.slot, true,
                               sat_add(record.border[0], padding_of(before, width_ref)),
                               specifier_of(style.space_before, width_ref)});
    pending_rule_ = std::max(pending_rule_, rule_of(style.keep_with_previous));
    // Only a break-before with a target replaces a pending break.
    if (std::optional<BreakTarget> target = target_of(style.break_before)) {
        pending_break_ = target;
    }
    stack_.push_back(f);
    // The id start follows the block's start edge in the pending events.
    note_id(node, false, false);
    return ok_status();
}

// Closes the top frame. Inline frames only end their ids. Block-level frames first flush any open
// paragraph, finish table parts, and queue the block's end edge, keeps and break-after.
Status BlockStacker::close_frame() {
    Frame& f = stack_.back();
    if (f.role == Role::Inline) {
        // Inline ids end in the paragraph at the current piece index; a marked end goes between
        // the blocks.
        note_id(f.node, true, true);
        note_marked_end(f.node);
        stack_.pop_back();
        return ok_status();
    }
    // The frame is not popped. With next still empty, the following step comes back here once the
    // lines are out.
    if (!paragraph_.empty() || !deferred_.empty()) {
        // Come back once the paragraph's lines (and what it held back) are out.
        return flush_paragraph();
    }
    const FoElement kind = run_.fo().node(f.node).element()->kind();
    // The guard on f.table bounds-checks the index before clearing the flag.
    if (kind == FoElement::TableHeader && f.table != kNoTable && f.table < tables_.size()) {
        tables_[f.table].in_header = false;
    }
    if (f.table != kNoTable && f.table + 1 == tables_.size() && kind == FoElement::Table) {
        TableGrid& grid = tables_.back();
        // A footer held back is pushed now. With footer_done already set, enter_child no longer
        // marks it as a footer part, so it is not gathered for repetition.
        if (grid.footer && !grid.footer_done) {
            // The footer held back until the bodies were done.
            grid.footer_done = true;
            push_container(f, *grid.footer, Role::Container);
            return ok_status();
        }
        // This writes a line, so the table frame stays. The next close finds footer_done set and
        // pops it.
        if (grid.footer_shown && !grid.footer_done) {
            // The footer ends the table, kept with its last row.
            grid.footer_done = true;
            LaidRow footer;
            // Shown as a line, so a copy made now: lines are made in the
            // order they come, and the repeated one may be renewed later.
            footer.area = *grid.footer_shown;
            if (table_parts_ != nullptr && table_parts_->holds(footer.area)) {
                footer.area = table_parts_->stand_in(run_.pass.areas, footer.area);
            } else if (Result<AreaId> copy = copy_areas(run_.pass.areas, footer.area); copy.ok()) {
                footer.area = *copy;
            } else {
                return std::move(copy).error();
            }
            footer.height = grid.footer_height;
            // Forbidding the break before the footer keeps it on the page with the last row.
            footer.keep_with_previous = BreakRule::Forbidden;
            // A break after the last row comes after the footer.
            footer.break_after = pending_break_;
            pending_break_.reset();
            accept_row(std::move(footer));
            return ok_status();
        }
        // The table is done, so its grid is dropped.
        tables_.pop_back();
    } else if ((kind == FoElement::TableHeader || kind == FoElement::TableFooter) &&
               f.table != kNoTable && f.table + 1 == tables_.size() &&
               tables_.back().part != TableGrid::Part::Body && stack_.size() >= 2) {
        // The table keeps room for the part at each break from now on.
        TableGrid& grid = tables_.back();
        // The part's parent frame is the table's. Adding the part's height to its retained sizes
        // keeps room for the repeated header or footer at every break inside the table.
        Frame& table = stack_[stack_.size() - 2];
        BlockRecord& record = blocks_.edit(grid.slot);
        if (grid.part == TableGrid::Part::Header && grid.header) {
            table.retained_before = sat_add(table.retained_before, grid.header_height);
            record.retained_before = sat_add(record.retained_before, grid.header_height);
            record.repeated_header = grid.header;
            record.repeated_header_height = grid.header_height;
            blocks_.note_repeated(grid.slot);
        } else if (grid.part == TableGrid::Part::Footer && grid.footer_shown) {
            table.retained_after = sat_add(table.retained_after, grid.footer_height);
            record.retained_after = sat_add(record.retained_after, grid.footer_height);
            record.repeated_footer = grid.footer_shown;
            blocks_.note_repeated(grid.slot);
        }
        // Rows after the part are body rows again.
        grid.part = TableGrid::Part::Body;
    }
    // Copied, because pop_back ends the frame's lifetime.
    const Frame done = f;
    stack_.pop_back();
    note_id(done.node, true, false);
    note_marked_end(done.node);
    if (done.role == Role::Block && spans_columns(done.node)) {
        // The span end is queued ahead of the block's end edge.
        pending_.push_back(AnchorItem{AnchorItem::Kind::SpanEnd, done.node});
    }
    if (done.role == Role::Block) {
        const ComputedStyle& style = run_.style(done.node);
        const BoxSide& after = at(style.sides, RelativeSide::After);
        // Sizes resolve against the enclosing frame's reference width, or the block's own if
        // nothing encloses it.
        const std::int32_t width_ref = stack_.empty() ? done.ref_width : stack_.back().ref_width;
        // The end edge carries the after padding and border, plus any table spacing, with the
        // space-after specifier.
        pending_.push_back(
            GapEdge{done.slot, false,
                    sat_add(sat_add(padding_of(after, width_ref), after.border_width.millipoints()),
                            done.extra_after),
                    specifier_of(style.space_after, width_ref)});
        pending_rule_ = std::max(pending_rule_, rule_of(style.keep_with_next));
        if (std::optional<BreakTarget> target = target_of(style.break_after)) {
            pending_break_ = target;
        }
    }
    return ok_status();
}

void BlockStacker::note_id(NodeId node, bool end, bool inline_level) {
    // Nodes without an id leave no anchors.
    if (!run_.fo().id_of(node)) {
        return;
    }
    const AnchorItem anchor{end ? AnchorItem::Kind::IdEnd : AnchorItem::Kind::IdStart, node};
    // Inline-level ids anchor at the next piece index, so they move with the line that piece lands
    // on.
    if (inline_level) {
        paragraph_.anchors.push_back(
            InlineAnchor{anchor, static_cast<std::uint32_t>(paragraph_.pieces.size())});
    } else {
        pending_.push_back(anchor);
    }
}

void BlockStacker::note_marked_end(NodeId node) {
    // Any leading marker at all makes the node need a marked end.
    bool marked = false;
    for_each_leading_marker(run_.fo(), node, [&](NodeId) { marked = true; });
    if (marked) {
        pending_.push_back(AnchorItem{AnchorItem::Kind::MarkedEnd, node});
    }
}

Status BlockStacker::add_text(const Frame& parent, NodeId node, std::string_view text) {
    InlinePiece piece;
    piece.text = text;
    return add_piece(parent, node, std::move(piece));
}

// Adds one piece to the open paragraph, with its faces, traits, inline box and bidi control taken
// from the node's style and the enclosing frame.
Status BlockStacker::add_piece(const Frame& parent, NodeId node, InlinePiece piece) {
    const ComputedStyle& style = run_.style(node);
    const FoNode& fo_node = run_.fo().node(node);
    // A text node has no properties of its own, so its parent's are used for font lookup.
    const PropertyList* properties = fo_node.element() != nullptr ? fo_node.element()->properties()
                                     : fo_node.parent() ? properties_of_node(*fo_node.parent())
                                                        : nullptr;
    Result<const StyleFaces*> faces = run_.pass.fonts.faces(run_.services.fonts, style, properties);
    if (!faces) {
        return std::move(faces).error();
    }
    piece.node = node;
    piece.style = &style;
    piece.faces = *faces;
    piece.traits = run_.pass.traits.intern(
        text_traits(style, parent.background, parent.link, parent.link_kind));
    piece.box = parent.box;
    piece.bidi = parent.bidi;
    const bool element = run_.fo().node(node).element() != nullptr;
    // The id start is anchored at index n before the push and the end at n + 1 after it, so
    // together they bracket exactly this piece.
    if (element) {
        note_id(node, false, true);
    }
    paragraph_.pieces.push_back(std::move(piece));
    if (element) {
        note_id(node, true, true);
    }
    return ok_status();
}

Status BlockStacker::add_graphic(const Frame& parent, NodeId node) {
    const auto* attributes =
        run_.fo().node(node).element()->attributes<ExternalGraphicAttributes>();
    // A graphic without attributes is skipped. A failed load fails the step.
    if (attributes == nullptr) {
        return ok_status();
    }
    Result<const LoadedGraphic*> graphic = run_.services.graphics.load(attributes->src);
    if (!graphic) {
        return std::move(graphic).error();
    }
    // Pixel dimensions are converted to millipoints before sizing against the parent's content
    // width.
    const GraphicSize size =
        size_graphic(run_.style(node), pixels_to_millipoints((*graphic)->header.width),
                     pixels_to_millipoints((*graphic)->header.height), parent.content_width);
    InlinePiece piece;
    piece.kind = InlinePiece::Kind::Graphic;
    piece.graphic = *graphic;
    piece.width = size.width;
    piece.height = size.height;
    return add_piece(parent, node, std::move(piece));
}

Status BlockStacker::add_foreign_object(const Frame& parent, NodeId node) {
    // Foreign markup is not drawn yet, but takes its room in the line.
    const auto* attributes =
        run_.fo().node(node).element()->attributes<InstreamForeignObjectAttributes>();
    const std::optional<ForeignObjectSize> intrinsic =
        attributes != nullptr ? foreign_object_size(attributes->captured_markup) : std::nullopt;
    // Markup with no size it can report adds nothing to the line.
    if (!intrinsic) {
        return ok_status();
    }
    const GraphicSize size =
        size_graphic(run_.style(node), intrinsic->width, intrinsic->height, parent.content_width);
    InlinePiece piece;
    piece.kind = InlinePiece::Kind::Graphic;
    piece.width = size.width;
    piece.height = size.height;
    return add_piece(parent, node, std::move(piece));
}

Status BlockStacker::add_insert(InsertQueue& queue, NodeId node, AnchorItem::Kind kind) {
    // The content goes to the foot or the top of the page; its anchor stays
    // in the line (or between the blocks), and tells the page about it.
    if (Status s = queue.add(run_, node, blocks_, page_, markers_); !s.ok()) {
        return s;
    }
    // The anchor is kept at the next piece index, so it is emitted with the line that holds the
    // following piece.
    paragraph_.anchors.push_back(
        InlineAnchor{AnchorItem{kind, node}, static_cast<std::uint32_t>(paragraph_.pieces.size())});
    return ok_status();
}

// Breaks the open paragraph into lines and writes them, each with its gap. It then pushes frames
// for held-back content, or lays out held-back side floats.
Status BlockStacker::flush_paragraph() {
    if (paragraph_.pieces.empty()) {
        // With no pieces there are no lines, so the anchors move between the blocks.
        for (const InlineAnchor& a : paragraph_.anchors) {
            pending_.push_back(a.anchor);
        }
        paragraph_.clear();
    } else {
        // The paragraph belongs to the innermost block or container.
        std::size_t owner = stack_.size() - 1;
        // Stops at index 0 even if that frame is inline, so the owner is always a frame on the
        // stack.
        while (owner > 0 && stack_[owner].role == Role::Inline) {
            --owner;
        }
        Frame& frame = stack_[owner];
        const ComputedStyle& style = run_.style(frame.block_node);
        const Length width = Length::from_millipoints(frame.content_width);
        LineSettings settings;
        settings.start = frame.content_start;
        settings.width = frame.content_width;
        // Only a frame's first paragraph gets the text indent.
        settings.text_indent =
            frame.first_paragraph ? style.text_indent.resolve(width).millipoints() : 0;
        settings.last_line_end_indent = style.last_line_end_indent.resolve(width).millipoints();
        if (side_.active()) {
            // As many lines as the float's height covers at the block's
            // line height go beside it.
            const std::int32_t line = std::max(1, style.resolved_line_height().millipoints());
            // This rounds up. For example, with 30000 of float left and a line height of 14000, 3
            // lines are narrowed. A line height of 0 counts as 1.
            settings.narrow_lines = (side_.remaining + line - 1) / line;
            settings.narrow_start = side_.start_inset(frame.content_start);
            settings.narrow_end = side_.end_inset(frame.content_start, frame.content_width);
        }
        settings.page = page_;
        Result<const StyleFaces*> block_faces =
            run_.pass.fonts.faces(run_.services.fonts, style, properties_of_node(frame.block_node));
        if (!block_faces) {
            return std::move(block_faces).error();
        }
        settings.block_faces = *block_faces;
        frame.first_paragraph = false;

        made_.clear();
        line_anchors_.clear();
        made_page_numbers_.clear();
        if (Status s = lines_.build(run_, paragraph_, style, settings, made_, line_anchors_,
                                    made_page_numbers_);
            !s.ok()) {
            return s;
        }
        const std::size_t n = made_.size();
        // Values below 1 are raised to 1.
        const std::size_t orphans = static_cast<std::size_t>(std::max(1, style.orphans));
        const std::size_t widows = static_cast<std::size_t>(std::max(1, style.widows));
        std::size_t anchor = 0;
        for (std::size_t i = 0; i < n; ++i) {
            BreakRule rule = BreakRule::Free;
            if (i > 0 && (i < orphans || n - i < widows)) {
                rule = BreakRule::Forbidden;
            }
            write_gap(rule, false);
            // Anchors whose line index is at most i are written ahead of line i.
            while (anchor < line_anchors_.size() && line_anchors_[anchor].line <= i) {
                out_->push_back(line_anchors_[anchor].anchor);
                ++anchor;
            }
            out_->push_back(LineItem{made_[i].area, made_[i].height});
            wrote_line_ = true;
            // Each line uses up part of the float's height, so later paragraphs see only what is
            // left.
            side_.remaining = sat_sub(side_.remaining, made_[i].height);
        }
        // Anchors of a paragraph that made no line stay between the blocks.
        for (; anchor < line_anchors_.size(); ++anchor) {
            pending_.push_back(line_anchors_[anchor].anchor);
        }
        page_number_runs_.insert(page_number_runs_.end(), made_page_numbers_.begin(),
                                 made_page_numbers_.end());
        paragraph_.clear();
    }
    if (!deferred_.empty()) {
        // Held back content comes next, the first of it on top; side floats
        // go at once, beside what follows the paragraph.
        const Frame parent = stack_.back();
        std::vector<NodeId> deferred;
        deferred.swap(deferred_);
        // Walking backwards pushes the first held-back node last, so it sits on top of the stack
        // and is visited first.
        for (std::size_t k = deferred.size(); k-- > 0;) {
            const FoElementData* element = run_.fo().node(deferred[k]).element();
            if (floats_ != nullptr && element->kind() == FoElement::Float &&
                run_.style(deferred[k]).floating != keyword::Float::None) {
                if (Status s = add_side_float(parent, deferred[k]); !s.ok()) {
                    return s;
                }
                continue;
            }
            push_container(parent, deferred[k], Role::Container);
        }
    }
    return ok_status();
}

Status BlockStacker::add_side_float(const Frame& parent, NodeId node) {
    // Lays the float out against the parent's content box and the current page.
    Result<SideFloat> side =
        lay_out_side_float(run_, node, parent.content_start, parent.content_width, page_, markers_);
    if (!side) {
        return std::move(side).error();
    }
    write_gap(BreakRule::Free, false);
    wrote_line_ = true;
    // A float at least as wide as the content is just a line, with no room beside it.
    if (sat_sub(side->right, side->left) >= parent.content_width) {
        // It leaves no room beside it: the lines go below, as below a block.
        out_->push_back(LineItem{side->area, side->height});
        return ok_status();
    }
    // The float takes no height of the flow's own: it is a line of none,
    // kept with the line after it, and hangs down beside the lines that follow.
    LineItem item{side->area, 0};
    item.hang = side->height;
    out_->push_back(item);
    // Forbidding the next break keeps the zero-height float line on the page of the line after it.
    pending_rule_ = BreakRule::Forbidden;
    side_ = SideRoom{side->height, side->left, side->right, side->at_start};
    return ok_status();
}

void BlockStacker::clear_side(keyword::Clear clear) {
    // Nothing is cleared without an active float or with clear none.
    if (!side_.active() || clear == keyword::Clear::None) {
        return;
    }
    // Left and inside count as the start side; right and outside count as the end side. Clearing
    // only the side the float is not on changes nothing.
    const bool start_side = clear == keyword::Clear::Start || clear == keyword::Clear::Left ||
                            clear == keyword::Clear::Inside;
    const bool end_side = clear == keyword::Clear::End || clear == keyword::Clear::Right ||
                          clear == keyword::Clear::Outside;
    if ((start_side && !side_.at_start) || (end_side && side_.at_start)) {
        return;
    }
    // An empty line as tall as what is left of the float.
    const AreaId spacer = run_.pass.areas.add(Area::at(AreaKind::Block, 0, 0, 0, side_.remaining));
    write_gap(BreakRule::Free, false);
    out_->push_back(LineItem{spacer, side_.remaining});
    wrote_line_ = true;
    side_ = SideRoom{};
}

// Writes the pending block edges and anchors, with the gap laid out among them, then resets the
// pending state and opens a new gap serial.
void BlockStacker::write_gap(BreakRule within_paragraph, bool flow_end) {
    // The blocks opened since the last line sit on top of the stack; the
    // one below them goes on across the gap, and with it every block around.
    std::size_t k = stack_.size();
    // Frames opened since the last gap are skipped. Frame k-1 is the innermost one that continues
    // across this gap, and its keep and retained sizes apply.
    while (k > 0 && stack_[k - 1].opened_in_gap == gap_serial_) {
        --k;
    }
    // The gap's rule is the strongest of the pending rule, the paragraph's rule and the continuing
    // frame's keep-together.
    BreakRule rule = std::max(pending_rule_, within_paragraph);
    GapEdges in;
    if (k > 0) {
        rule = std::max(rule, stack_[k - 1].keep_together);
        in.retained_end = stack_[k - 1].retained_after;
        in.retained_start = stack_[k - 1].retained_before;
    }
    // Only the edges go to lay_out_gap. Its offsets are indexed in the same order as the edges
    // among the pending events.
    edges_.clear();
    for (const PendingEvent& e : pending_) {
        if (const auto* edge = std::get_if<GapEdge>(&e)) {
            edges_.push_back(*edge);
        }
    }
    in.edges = edges_;
    in.flow_end = flow_end;
    lay_out_gap(in, gap_);
    GapItem gap = gap_.gap;
    gap.rule = rule;
    // A break after the flow's last block asks for no page of its own.
    if (pending_break_ && !flow_end) {
        gap.rule = BreakRule::Forced;
        gap.target = *pending_break_;
    }

    // Keeps the items opening with a gap when the only gap is the final one.
    if (!wrote_gap_ && flow_end && !pending_.empty()) {
        // A flow without lines still starts with a gap of its own.
        out_->push_back(GapItem{});
    }
    // The first gap opens the items, before the anchors met ahead of it (a
    // float or footnote before any text); no block ends before it.
    bool gap_written = false;
    // The first gap comes ahead of everything pending, so no edge precedes it.
    if (!wrote_gap_ && !flow_end) {
        out_->push_back(gap);
        gap_written = true;
    }
    wrote_gap_ = true;
    std::size_t edge = 0;
    for (const PendingEvent& e : pending_) {
        if (const auto* g = std::get_if<GapEdge>(&e)) {
            // The gap goes in just before the edge numbered break_index. Edges ahead of it stay
            // above the break, and those after it fall below.
            if (!gap_written && edge == gap_.break_index) {
                out_->push_back(gap);
                gap_written = true;
            }
            if (g->is_start) {
                out_->push_back(
                    BlockStartItem{g->block, gap_.offsets[edge], gap_.offsets_at_break[edge]});
            } else {
                out_->push_back(
                    BlockEndItem{g->block, gap_.offsets[edge], gap_.offsets_at_break[edge]});
            }
            ++edge;
        } else {
            out_->push_back(std::get<AnchorItem>(e));
        }
    }
    // A break index past the last edge puts the gap after all of them.
    if (!gap_written) {
        out_->push_back(gap);
    }
    pending_.clear();
    pending_rule_ = BreakRule::Free;
    pending_break_.reset();
    // A new serial means every frame on the stack now counts as continuing across the next gap.
    ++gap_serial_;
}

}  // namespace lorp
