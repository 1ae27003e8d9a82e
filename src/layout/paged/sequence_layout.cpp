/*
 * Lays out one page-sequence. For each page it picks a page master, pulls the flow's items from a
 * BlockStacker and breaks them at the body's height; for a multi-column body it cuts columns
 * through the ColumnCutter hook. Each page is then built as areas: flow content, floats at the
 * top, footnotes at the foot, ids, markers, page-number text and static regions. After a page,
 * items_ keeps the gap the page ended at as its front, and the run is told the first area later
 * work still reads, so older areas can go. number_ and cursor_ change only in make_page; the
 * result is the number the next sequence starts from.
 */
#include "layout/paged/sequence_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/engine/saturating.h"
#include "layout/paged/area_copy.h"
#include "layout/paged/block_stacker.h"
#include "layout/paged/columns/column_page.h"
#include "layout/paged/containers/block_container.h"
#include "layout/paged/inserts/page_inserts.h"
#include "layout/paged/line_builder.h"
#include "layout/paged/markers/page_markers.h"
#include "layout/paged/page_breaker.h"
#include "layout/paged/page_lookahead.h"
#include "layout/paged/page_placement.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/paged_traits.h"
#include "layout/paged/pages/page_master_selector.h"
#include "layout/paged/pages/page_number_format.h"
#include "layout/paged/static_content.h"
#include "layout/paged/tables/table_parts.h"
#include "types/number_text.h"

namespace lorp {

namespace {

// Column breaks and unrestricted breaks suit any number; odd and even targets test parity, so 3
// suits OddPage and 4 suits EvenPage.
bool suits(BreakTarget target, std::uint64_t number) {
    switch (target) {
        case BreakTarget::AnyPage:
            return true;
        case BreakTarget::OddPage:
            return number % 2 == 1;
        case BreakTarget::EvenPage:
            return number % 2 == 0;
        case BreakTarget::Column:
            return true;
    }
    return true;
}

// Keeps one sequence's state across its pages: the pending flow items, the inserts waiting for
// room, and the number and master cursor of the page to come.
class SequenceLayouter : public ColumnCutter {
public:
    SequenceLayouter(PagedRun& run, NodeId sequence, const PagedLayoutOptions& options,
                     PageMasterSelector selector, const SequencePages& pages)
        : run_(run),
          sequence_(sequence),
          options_(options),
          selector_(std::move(selector)),
          markers_(run.fo(), run.pass.markers),
          placer_(run.pass.areas, blocks_),
          number_(pages.first_number),
          end_(pages.end) {
        // One slot per master, filled on first use by geometry().
        geometries_.resize(selector_.masters().size());
        const auto* attributes =
            run.fo().node(sequence).element()->attributes<PageSequenceAttributes>();
        if (attributes != nullptr) {
            // Without page-sequence attributes the default format "1" stays.
            format_ = PageNumberFormat::parse(attributes->format, attributes->grouping_separator,
                                              attributes->grouping_size);
        }
        for (NodeId child : run.fo().children(sequence)) {
            const FoElementData* element = run.fo().node(child).element();
            if (element == nullptr) {
                continue;
            }
            // Only the first flow child is laid out. Static contents are kept in document order,
            // so a repeated flow name resolves to the first one.
            if (element->kind() == FoElement::Flow && !flow_) {
                flow_ = child;
            } else if (element->kind() == FoElement::StaticContent) {
                if (const auto* names = element->attributes<FlowAttributes>()) {
                    statics_.emplace_back(names->flow_name, child);
                }
            }
        }
    }

    Result<std::uint64_t> lay_out() {
        // Set before the first choice so the stacker has the first page's number from its start.
        set_page_text();
        // The first page's master fixes the flow width and column count for the whole sequence;
        // later masters do not change them.
        Result<PageMasterChoice> first =
            selector_.choose(cursor_, PageFacts{number_, true, false, false});
        if (!first) {
            return std::move(first).error();
        }
        const PageMasterGeometry& geometry = this->geometry(*first);
        if (flow_) {
            const std::int32_t width = body_frame(geometry).first;
            columns_ = geometry.body.column_count;
            stacker_.emplace(
                run_, *flow_, blocks_,
                columns_ > 1 ? column_width(width, columns_, geometry.body.column_gap) : width);
            if (columns_ > 1) {
                stacker_->set_span_width(width);
            }
            stacker_->set_page_text(page_text_);
            stacker_->set_position_reference(position_reference(geometry));
            // Footnotes and floats span the whole body width even when the flow is set in columns.
            footnotes_.emplace(run_, blocks_, width, PageInserts::Place::Foot,
                               static_named("xsl-footnote-separator"));
            floats_.emplace(run_, blocks_, width, PageInserts::Place::Top);
            stacker_->set_inserts(&footnotes_->queue(), &floats_->queue());
            stacker_->set_table_parts(&table_parts_);
            placer_.set_table_parts(&table_parts_);
            // One pull up front fills items_, since the loop below reads items_.front() as a gap.
            if (Status s = pull(); !s.ok()) {
                return std::move(s).error();
            }
        }
        bool done = !flow_;
        // A sequence without a flow still makes one page, with no flow content but with its static
        // regions.
        if (done) {
            if (Status s = make_page(*first, true); !s.ok()) {
                return std::move(s).error();
            }
        }
        while (!done) {
            // A forced break to an odd or even page the next number does not
            // suit leaves a blank page.
            const GapItem& top = std::get<GapItem>(items_.front());
            // make_page advances number_, so after one blank page the same forced break is tried
            // again and now suits.
            if (top.rule == BreakRule::Forced && !suits(top.target, number_)) {
                if (Status s = blank_page(); !s.ok()) {
                    return std::move(s).error();
                }
                continue;
            }
            Result<bool> filled = columns_ > 1 ? fill_column_page() : fill_page();
            if (!filled) {
                return std::move(filled).error();
            }
            done = *filled;
        }
        // Footnotes the flow's last page could not hold take pages of their own.
        while (footnotes_ && (footnotes_->waiting() || floats_->waiting())) {
            Result<PageMasterChoice> choice =
                selector_.choose(cursor_, PageFacts{number_, first_, false, false});
            if (!choice) {
                return std::move(choice).error();
            }
            if (Status s = make_page(*choice, false); !s.ok()) {
                return std::move(s).error();
            }
        }
        const auto wrong_end = [&] {
            // number_ is already one past the last page made. For example, 7 after page 6 is wrong
            // for an Odd end and gets one blank page.
            const std::uint64_t last = number_ - 1;
            return (end_ == EndParity::Odd && last % 2 == 0) ||
                   (end_ == EndParity::Even && last % 2 == 1);
        };
        if (wrong_end()) {
            if (Status s = blank_page(); !s.ok()) {
                return std::move(s).error();
            }
        }
        markers_.end_sequence();
        return number_;
    }

private:
    // Linear search; the first static content registered under the name wins.
    std::optional<NodeId> static_named(std::string_view name) const {
        for (const auto& [flow_name, node] : statics_) {
            if (flow_name == name) {
                return node;
            }
        }
        return std::nullopt;
    }

    void set_page_text() {
        page_text_.clear();
        // Formats the current number_; make_page calls this after each increment so the stacker
        // and citations see the page being made.
        format_.append(page_text_, number_);
        if (stacker_) {
            stacker_->set_page_text(page_text_);
        }
    }

    const PageMasterGeometry& geometry(const PageMasterChoice& choice) {
        // Read once per master and then returned by reference from the cache.
        std::optional<PageMasterGeometry>& g = geometries_[choice.master_index];
        if (!g) {
            g = read_page_master_geometry(run_.fo(), run_.services.styles, choice.master,
                                          options_.default_page_width,
                                          options_.default_page_height);
        }
        return *g;
    }

    Status pull() {
        Result<bool> more = stacker_->produce(items_);
        if (!more) {
            return std::move(more).error();
        }
        // Once produce answers false, break_at, cut and FlowFeed pull no more.
        flow_done_ = !*more;
        return ok_status();
    }

    // Breaks the page at its body's height: the index of the gap it ends
    // at, or nothing when the rest of the flow fits.
    Result<std::optional<std::size_t>> break_at(std::int32_t height) {
        // A fresh breaker on each call, so fill_page can break the same items against several
        // heights.
        PageBreaker breaker(height);
        // Footnotes count with the line that cites them.
        // Footnotes and floats count with the line that anchors them;
        // those earlier pages could not hold, from the page's start.
        const std::int32_t carried = footnotes_ ? footnotes_->carried(markers_) : 0;
        breaker.add_footnote(carried);
        const std::int32_t carried_floats = floats_ ? floats_->carried(markers_) : 0;
        if (floats_) {
            breaker.add_footnote(carried_floats);
        }
        // Only when nothing is carried is the first cited note costed as first; later notes pass
        // false.
        bool first_note = carried == 0;
        for (std::size_t i = 0;; ++i) {
            // Items are pulled only as far as the breaker reads, so the stacker is driven lazily.
            while (i >= items_.size() && !flow_done_) {
                if (Status s = pull(); !s.ok()) {
                    return std::move(s).error();
                }
            }
            if (i >= items_.size()) {
                breaker.end_flow();
                break;
            }
            if (const auto* note = std::get_if<AnchorItem>(&items_[i]);
                note != nullptr && footnotes_) {
                if (note->kind == AnchorItem::Kind::Footnote) {
                    breaker.add_footnote(footnotes_->cost_of(note->node, first_note, markers_));
                    first_note = false;
                } else if (note->kind == AnchorItem::Kind::BeforeFloat) {
                    breaker.add_float(floats_->cost_of(note->node, false, markers_));
                }
            }
            if (!breaker.feed(items_[i], i)) {
                break;
            }
        }
        // The look at the next page is taken only when no earlier page left footnotes or floats
        // behind.
        if (carried == 0 && carried_floats == 0) {
            FlowFeed feed(*this);
            if (Status s = prefer_by_next_page(breaker, height, feed); !s.ok()) {
                return std::move(s).error();
            }
        }
        // fill_page stores this in the page's FlowPiece; any later break_at call overwrites it.
        squeeze_ = breaker.squeeze();
        return breaker.choice();
    }

    // The flow's items for a look past the page, pulled as needed.
    class FlowFeed final : public PageItemFeed {
    public:
        explicit FlowFeed(SequenceLayouter& layouter) : layouter_(layouter) {}
        // Pulls until the index exists or the flow is done; past the flow's end it answers
        // nullptr.
        Result<const PageItem*> item(std::size_t index) override {
            while (index >= layouter_.items_.size() && !layouter_.flow_done_) {
                if (Status s = layouter_.pull(); !s.ok()) {
                    return std::move(s).error();
                }
            }
            return index < layouter_.items_.size() ? &layouter_.items_[index] : nullptr;
        }

    private:
        SequenceLayouter& layouter_;
    };

    // Tries one column or spanning stretch starting at ask.from. It stops before a span start when
    // outside a span, at the first gap after a span end when inside one, or where the breaker
    // stops. It reports the chosen break, the fitted height without footnotes, and the room of the
    // notes before the stop.
    Result<ColumnCut> cut(const ColumnAsk& ask) override {
        PageBreaker breaker(ask.height, ask.may_shrink);
        ColumnCut out;
        std::size_t last_gap = ask.from;
        bool span_ended = false;
        std::int32_t first_note = ask.first_note;
        cited_.clear();
        for (std::size_t i = ask.from;; ++i) {
            while (i >= items_.size() && !flow_done_) {
                if (Status s = pull(); !s.ok()) {
                    return std::move(s).error();
                }
            }
            if (i >= items_.size()) {
                out.limit = items_.size() - 1;
                out.flow_end = true;
                break;
            }
            const PageItem& item = items_[i];
            // An anchor at ask.from itself, where the try begins, counts neither as a span edge
            // nor as a note.
            if (const auto* anchor = std::get_if<AnchorItem>(&item); anchor && i > ask.from) {
                if (!ask.in_span && anchor->kind == AnchorItem::Kind::SpanStart) {
                    // The column ends at the last gap before the spanning block, or at ask.from if
                    // none was seen.
                    out.limit = last_gap;
                    break;
                }
                span_ended =
                    span_ended || (ask.in_span && anchor->kind == AnchorItem::Kind::SpanEnd);
                if (anchor->kind == AnchorItem::Kind::Footnote && footnotes_) {
                    // Footnotes not held back count with the line citing them.
                    const std::int32_t room = footnotes_->cost_of(anchor->node, false, markers_);
                    std::int32_t counted = 0;
                    // Notes before ask.notes_from are recorded with counted 0, so they add to
                    // out.notes but not to new_notes or the breaker.
                    if (i >= ask.notes_from) {
                        // ask.first_note goes onto the first note counted in this try, then is
                        // spent.
                        counted = sat_add(room, first_note);
                        first_note = 0;
                        breaker.add_footnote(counted);
                    }
                    cited_.push_back(CitedNote{i, room, counted});
                }
            }
            if (!breaker.feed(item, i)) {
                break;
            }
            if (std::holds_alternative<GapItem>(item)) {
                last_gap = i;
                // Inside a span, the try ends at the first gap after the span's end anchor.
                if (span_ended) {
                    out.limit = i;
                    break;
                }
            }
        }
        out.end = breaker.choice();
        const PageFit fit = breaker.fit();
        out.height = fit.height;
        out.squeeze = breaker.squeeze();
        // Widened to 64 bits so the subtraction cannot overflow. Height 1000 with shrink 50
        // against 960 overflows unless shrinking is allowed.
        out.overflows = std::int64_t{fit.height} - (ask.may_shrink ? fit.shrink : 0) > ask.height;
        // Notes at or after the stop belong to later columns and are not summed.
        const std::size_t stop = out.end.value_or(out.limit);
        for (const CitedNote& note : cited_) {
            if (note.at < stop) {
                out.notes = sat_add(out.notes, note.room);
                out.new_notes = sat_add(out.new_notes, note.counted);
            }
        }
        // The breaker's heights include the footnotes it counted.
        out.height = std::max(0, sat_sub(out.height, out.new_notes));
        if (out.end) {
            const GapItem& gap = std::get<GapItem>(items_[*out.end]);
            // A forced break aimed at a column only ends the column; any other forced break ends
            // the page.
            out.page_break = gap.rule == BreakRule::Forced && gap.target != BreakTarget::Column;
            out.forbidden = gap.rule == BreakRule::Forbidden;
            out.flow_end = false;
        }
        return out;
    }

    // Fills one page of columns from the flow; answers whether the flow is done.
    Result<bool> fill_column_page() {
        Result<PageMasterChoice> choice =
            selector_.choose(cursor_, PageFacts{number_, first_, false, false});
        if (!choice) {
            return std::move(choice).error();
        }
        const BodyGeometry& body = geometry(*choice).body;
        const ColumnSet set{columns_,
                            column_width(body.region.rect.width, columns_, body.column_gap),
                            body.column_gap,
                            body.region.rect.height,
                            footnotes_ ? footnotes_->carried(markers_) : 0,
                            footnotes_ ? footnotes_->separator_height(markers_) : 0};
        // Qualified to reach the free function rather than this member of the same name.
        Result<ColumnPage> page = lorp::fill_column_page(*this, set, in_span_);
        if (!page) {
            return std::move(page).error();
        }
        pieces_ = std::move(page->pieces);
        if (Status s = make_page(*choice, false, page->stop + 1); !s.ok()) {
            return std::move(s).error();
        }
        if (page->last) {
            items_.clear();
        } else {
            // Items before stop go; the gap at stop stays at the front for the next page.
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(page->stop));
        }
        return page->last;
    }

    // Fills one page from the flow; answers whether the flow is done.
    Result<bool> fill_page() {
        PageFacts facts{number_, first_, false, false};
        Result<PageMasterChoice> choice = selector_.choose(cursor_, facts);
        if (!choice) {
            return std::move(choice).error();
        }
        Result<std::optional<std::size_t>> end = break_at(body_frame(geometry(*choice)).second);
        if (!end) {
            return std::move(end).error();
        }
        bool last = !*end;
        // The last page is re-chosen only when the selector's choice can depend on being last.
        if (last && selector_.depends_on_last()) {
            // The last page may have a master of its own, if the rest fits it.
            facts.last = true;
            Result<PageMasterChoice> final_choice = selector_.choose(cursor_, facts);
            if (!final_choice) {
                return std::move(final_choice).error();
            }
            if (final_choice->master != choice->master) {
                Result<std::optional<std::size_t>> final_end =
                    break_at(body_frame(geometry(*final_choice)).second);
                if (!final_end) {
                    return std::move(final_end).error();
                }
                if (!*final_end) {
                    choice = std::move(final_choice);
                } else {
                    // The rest does not fit the last-page master, so the page keeps its first
                    // master and is broken again, because the try above replaced squeeze_.
                    end = break_at(body_frame(geometry(*choice)).second);
                    if (!end) {
                        return std::move(end).error();
                    }
                    last = !*end;
                }
            }
        }
        // On the last page every item is taken; otherwise the page runs through the chosen gap.
        const std::size_t stop = last ? items_.size() - 1 : **end;
        pieces_.assign(1, FlowPiece{0, stop, squeeze_, {}});
        if (Status s = make_page(*choice, false, stop + 1); !s.ok()) {
            return std::move(s).error();
        }
        if (last) {
            items_.clear();
        } else {
            // The gap the page ended at starts the next one.
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(stop));
        }
        return last;
    }

    Status blank_page() {
        Result<PageMasterChoice> choice =
            selector_.choose(cursor_, PageFacts{number_, first_, false, true});
        if (!choice) {
            return std::move(choice).error();
        }
        return make_page(*choice, true);
    }

    // Makes a page, its flow content pieces_ of items_ up to `end` (none
    // for a blank page).
    Status make_page(const PageMasterChoice& choice, bool blank, std::size_t end = 0) {
        // Checked before counting. For example, a limit of 1 fails on the second page with "The
        // document needs more than 1 page".
        if (options_.max_pages && run_.pass.pages >= *options_.max_pages) {
            std::string message = "The document needs more than ";
            append_integer(message, *options_.max_pages);
            message += *options_.max_pages == 1 ? " page" : " pages";
            return ConversionError::generic(std::move(message));
        }
        ++run_.pass.pages;
        const PageMasterGeometry& g = geometry(choice);
        AreaTree& areas = run_.pass.areas;
        const AreaId page = areas.add(Area::at(AreaKind::Page, 0, 0, g.page_width, g.page_height));
        const Rect& body = g.body.region.rect;
        Area body_area = Area::at(AreaKind::RegionBody, body.x, body.y, body.width, body.height);
        // Traits are set only when the body region has a node.
        if (g.body.region.node) {
            TraitRecord traits;
            traits.background_color = visible(run_.style(*g.body.region.node).background_color);
            traits.rotation = body_rotation(g);
            body_area.traits = run_.pass.traits.intern(traits);
        }
        const AreaId body_id = areas.add(std::move(body_area));
        if (Status s = areas.attach_child(page, body_id); !s.ok()) {
            return s;
        }
        // Each page of the sequence records the sequence's id with its page text and names the
        // page's origin.
        if (std::optional<std::string_view> id = run_.fo().id_of(sequence_)) {
            run_.pass.citations.pages().record(*id, page_text_);
            areas.name_place(NamedPlace{std::string(*id), page, 0, 0});
        }

        markers_.start_page();
        // Refilled by placing, then read below for ids, markers and inserts.
        anchors_.clear();
        std::int32_t content_bottom = 0;
        // end is 0 for blank and inserts-only pages, which leaves no items.
        const std::span<const PageItem> items = std::span<const PageItem>(items_).first(end);
        // The floats the page may show go first, in a box of their own.
        std::optional<AreaId> floats_box;
        // Attached before the flow content so place_inserts can move each later sibling down by
        // the floats' height.
        if (!blank && floats_ && (floats_->waiting() || anchors_float(items))) {
            floats_box = areas.add(Area::at(AreaKind::Block, 0, 0, body.width, 0));
            if (Status s = areas.attach_child(body_id, *floats_box); !s.ok()) {
                return s;
            }
        }
        if (!blank && end != 0) {
            if (Status s = place_pieces(body_id); !s.ok()) {
                return s;
            }
            content_bottom = placer_.content_bottom();
            // With columns, the lowest piece box also bounds the content.
            if (columns_ > 1) {
                for (const FlowPiece& piece : pieces_) {
                    content_bottom =
                        std::max(content_bottom, sat_add(piece.box.y, piece.box.height));
                }
            }
        }
        // footnotes_ exists only with a flow, and floats_ then does too, so place_inserts may use
        // both.
        if (!blank && footnotes_) {
            if (Status s = place_inserts(body_id, floats_box, body.height, content_bottom);
                !s.ok()) {
                return s;
            }
        }
        if (!blank && stacker_) {
            for (const AnchorItem& anchor : anchors_) {
                // Footnote and float anchors are left to place_inserts.
                if (anchor.kind == AnchorItem::Kind::Footnote ||
                    anchor.kind == AnchorItem::Kind::BeforeFloat) {
                    continue;
                }
                if (anchor.kind == AnchorItem::Kind::Marker) {
                    markers_.note_marker(anchor.node);
                } else if (anchor.kind == AnchorItem::Kind::MarkedEnd) {
                    markers_.note_end(anchor.node);
                } else if (std::optional<std::string_view> id = run_.fo().id_of(anchor.node)) {
                    run_.pass.citations.pages().record(*id, page_text_);
                    // Links and bookmarks to the id go to its height on the page,
                    // at the region's start edge.
                    areas.name_place(NamedPlace{std::string(*id), body_id, 0, anchor.y});
                }
            }
            // Page numbers of the lines now placed show this page.
            std::deque<PageNumberRun>& runs = stacker_->page_number_runs();
            // Runs are in line order. The first one whose line has no parent is not placed yet, so
            // the loop stops there and a later page sets it.
            while (!runs.empty() && areas.parent(runs.front().line)) {
                const std::optional<std::string_view> shown =
                    areas.text(areas.get(runs.front().text));
                if (!shown || *shown != page_text_) {
                    set_run_text(run_, runs.front().text, page_text_);
                }
                runs.pop_front();
            }
        }

        if (Status s =
                table_parts_.fill_placed(run_, blocks_, TableMarkerLookup(markers_), page_text_);
            !s.ok()) {
            return s;
        }
        // The page's markers are closed before static content, which reads them.
        markers_.end_page();
        const std::array<std::pair<const OuterRegionGeometry*, AreaKind>, 4> regions = {
            std::pair{&g.before, AreaKind::RegionBefore},
            std::pair{&g.after, AreaKind::RegionAfter}, std::pair{&g.start, AreaKind::RegionStart},
            std::pair{&g.end, AreaKind::RegionEnd}};
        // Each of the four outer regions that has a node gets the first static content whose flow
        // name matches the region name.
        for (const auto& [region, kind] : regions) {
            if (!region->region.node) {
                continue;
            }
            for (const auto& [name, node] : statics_) {
                if (name == region->region.name) {
                    if (Status s = layout_static_content(run_, node, page, kind, region->region,
                                                         page_text_, markers_);
                        !s.ok()) {
                        return s;
                    }
                    break;
                }
            }
        }
        Result<AreaId> keep = first_kept_area(end);
        if (!keep.ok()) {
            return std::move(keep).error();
        }
        // keep is worked out only after everything on this page has been placed.
        run_.pass.page_done(page, *keep);

        // Advanced only here, so cursor, first flag and number always match the pages actually
        // made.
        cursor_ = choice.next;
        first_ = false;
        ++number_;
        set_page_text();
        return ok_status();
    }

    // Places pieces_ in the region body: a single piece straight in it,
    // columns and spanning blocks each in a box of their own.
    Status place_pieces(AreaId body) {
        const std::span<const PageItem> items(items_);
        if (columns_ <= 1) {
            const FlowPiece& piece = pieces_.front();
            // In a single-column body the one piece goes straight into the region body, items 0
            // through stop inclusive.
            return placer_.place_page(items.first(piece.stop + 1), body, anchors_, piece.squeeze);
        }
        for (const FlowPiece& piece : pieces_) {
            const Rect& box = piece.box;
            const AreaId area =
                run_.pass.areas.add(Area::at(AreaKind::Block, box.x, box.y, box.width, box.height));
            if (Status s = run_.pass.areas.attach_child(body, area); !s.ok()) {
                return s;
            }
            // Each column or spanning block gets a Block at its box, holding items from through
            // stop inclusive.
            if (Status s =
                    placer_.place_page(items.subspan(piece.from, piece.stop - piece.from + 1), area,
                                       anchors_, piece.squeeze);
                !s.ok()) {
                return s;
            }
        }
        return ok_status();
    }

    // Sets the floats cited on the page at the top of its body, the flow's
    // content moved down below them, then the footnotes at the foot.
    Status place_inserts(AreaId body, std::optional<AreaId> floats_box, std::int32_t height,
                         std::int32_t content_bottom) {
        AreaTree& areas = run_.pass.areas;
        // Counted before placing, since anchors_ is passed to both placements; only the flow's own
        // anchors cite inserts.
        const std::size_t flow_anchors = anchors_.size();
        floats_->cite(std::span<const AnchorItem>(anchors_).first(flow_anchors));
        footnotes_->cite(std::span<const AnchorItem>(anchors_).first(flow_anchors));
        std::int32_t top = 0;
        if (floats_box) {
            Result<std::int32_t> placed =
                floats_->place(*floats_box, height, content_bottom, anchors_, page_text_, markers_);
            if (!placed) {
                return std::move(placed).error();
            }
            // The height the floats took becomes the box's height.
            top = *placed;
            areas.get(*floats_box).height = top;
            for (std::optional<AreaId> child = areas.next_sibling(*floats_box); child && top > 0;
                 child = areas.next_sibling(*child)) {
                areas.get(*child).y = sat_add(areas.get(*child).y, top);
            }
        }
        // Footnotes go below the content as moved down by the floats.
        Result<std::int32_t> foot = footnotes_->place(body, height, sat_add(content_bottom, top),
                                                      anchors_, page_text_, markers_);
        return foot ? ok_status() : Status(std::move(foot).error());
    }

    static bool anchors_float(std::span<const PageItem> items) {
        for (const PageItem& item : items) {
            const auto* anchor = std::get_if<AnchorItem>(&item);
            if (anchor != nullptr && anchor->kind == AnchorItem::Kind::BeforeFloat) {
                return true;
            }
        }
        return false;
    }

    AreaId first_area_below(AreaId top) {
        return lorp::first_area_below(run_.pass.areas, top, walk_);
    }

    // The first area that work still to come reads once a page ending at
    // items_[end] is made: the first line of the pages to come, a page
    // number run not yet set, or a table's header or footer that later pages
    // repeat; lines are made in order. A header or footer older than all
    // else kept is copied anew first, so the rows laid out since it was made
    // can go: a long table is held a page at a time, not whole.
    Result<AreaId> first_kept_area(std::size_t end) {
        // One past the last area means nothing is needed yet; each source below can only lower it.
        AreaId keep = run_.pass.areas.size();
        for (std::size_t i = end; i < items_.size(); ++i) {
            if (const auto* line = std::get_if<LineItem>(&items_[i])) {
                // The first line at or after the page's end: its oldest area if recorded,
                // otherwise the first area below it.
                keep = line->oldest ? *line->oldest : first_area_below(line->area);
                break;
            }
        }
        if (stacker_ && !stacker_->page_number_runs().empty()) {
            keep = std::min(keep, stacker_->page_number_runs().front().line);
        }
        for (const std::optional<PageInserts>* inserts : {&footnotes_, &floats_}) {
            if (!*inserts) {
                continue;
            }
            if (const std::optional<AreaId> line = (*inserts)->queue().first_pending_line()) {
                keep = std::min(keep, first_area_below(*line));
            }
        }
        // The tables' headers and footers that later pages repeat: one older
        // than all else kept is copied anew, once for the stacker and the
        // block record that both know it; parts that show table markers are
        // known by their ids, so they stay where they are.
        renewed_.clear();
        const auto renew = [&](AreaId shown) -> Result<AreaId> {
            // A part whose areas all start at or after keep, or which table_parts_ holds, is used
            // as it stands.
            if (first_area_below(shown) >= keep || table_parts_.holds(shown)) {
                return shown;
            }
            // Remembered so a part known to both the stacker and blocks_ is copied once and both
            // get the same copy.
            for (const auto& [old_id, new_id] : renewed_) {
                if (old_id == shown) {
                    return new_id;
                }
            }
            Result<AreaId> copy = copy_areas(run_.pass.areas, shown);
            if (copy.ok()) {
                renewed_.emplace_back(shown, *copy);
            }
            // A failed copy propagates through renew_table_parts or renew_repeated.
            return copy;
        };
        if (stacker_) {
            if (Status s = stacker_->renew_table_parts(renew); !s.ok()) {
                return std::move(s).error();
            }
            // After renewal, keep is lowered only to the parts as they now stand.
            stacker_->for_each_table_part(
                [&](AreaId part) { keep = std::min(keep, first_area_below(part)); });
        }
        if (Status s = blocks_.renew_repeated(renew); !s.ok()) {
            return std::move(s).error();
        }
        if (const std::optional<AreaId> repeated = blocks_.first_repeated_area()) {
            keep = std::min(keep, first_area_below(*repeated));
        }
        return keep;
    }

    PagedRun& run_;
    NodeId sequence_;
    const PagedLayoutOptions& options_;
    PageMasterSelector selector_;
    // Used until the sequence's own format is parsed.
    PageNumberFormat format_ = PageNumberFormat::parse("1");
    PageMarkers markers_;
    std::optional<NodeId> flow_;
    // Flow name and static-content node, the name viewing the element's attributes.
    std::vector<std::pair<std::string_view, NodeId>> statics_;
    std::vector<std::optional<PageMasterGeometry>> geometries_;

    BlockTable blocks_;
    std::optional<BlockStacker> stacker_;
    std::optional<PageInserts> footnotes_;
    std::optional<PageInserts> floats_;
    PagePlacer placer_;
    TableParts table_parts_;
    // After the first pull and after each page, it starts with a gap.
    std::vector<PageItem> items_;
    std::vector<AnchorItem> anchors_;
    std::vector<std::pair<AreaId, AreaId>> renewed_;  // scratch of first_kept_area
    std::vector<FlowPiece> pieces_;                   // of the page being made
    // Scratch for cut: the footnotes met, by item index, their room and
    // the room counted for them in the try.
    struct CitedNote {
        std::size_t at = 0;
        std::int32_t room = 0;
        std::int32_t counted = 0;
    };
    std::vector<CitedNote> cited_;
    std::int32_t columns_ = 1;  // of the first page's body
    bool in_span_ = false;      // the next page starts inside a spanning block
    std::vector<AreaId> walk_;  // scratch for first_area_below
    bool flow_done_ = false;
    double squeeze_ = 0;  // of the page last broken

    // Passed to each choice; replaced by choice.next when a page is made.
    SelectionCursor cursor_;
    // The number of the page to be made next.
    std::uint64_t number_;
    EndParity end_;
    bool first_ = true;
    // number_ as formatted, given to the stacker, citations and page-number runs.
    std::string page_text_;
};

}  // namespace

// Builds the sequence's master selector, failing as it fails, and runs one layouter. The answer is
// the number after the sequence's last page.
Result<std::uint64_t> layout_page_sequence(PagedRun& run, NodeId sequence,
                                           const LayoutMasterSet& masters,
                                           const PagedLayoutOptions& options,
                                           const SequencePages& pages) {
    Result<PageMasterSelector> selector =
        PageMasterSelector::for_page_sequence(run.fo(), masters, sequence);
    if (!selector) {
        return std::move(selector).error();
    }
    SequenceLayouter layouter(run, sequence, options, std::move(selector).value(), pages);
    return layouter.lay_out();
}

}  // namespace lorp
