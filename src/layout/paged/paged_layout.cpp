#include "layout/paged/paged_layout.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "fo/element_attributes.h"
#include "layout/paged/line_builder.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/pages/layout_master_set.h"
#include "layout/paged/sequence_layout.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

const PropertyList* list_of(const FoTree& tree, NodeId node) {
    const FoElementData* element = tree.node(node).element();
    return element != nullptr ? element->properties() : nullptr;
}

// initial-page-number: a positive integer, or the number after the last
// page so far.
std::optional<std::uint64_t> given_first_number(const FoTree& tree, NodeId sequence) {
    if (const PropertyList* list = list_of(tree, sequence)) {
        const std::optional<std::int32_t> n =
            integer_value(list->value(PropertyId::InitialPageNumber));
        if (n && *n > 0) {
            return static_cast<std::uint64_t>(*n);
        }
    }
    return std::nullopt;
}

EndParity parity_of(std::uint64_t number) {
    return number % 2 == 1 ? EndParity::Odd : EndParity::Even;
}

// The parity force-page-count asks of a sequence's last page.
EndParity end_parity(const FoTree& tree, NodeId sequence, std::uint64_t first,
                     std::optional<std::uint64_t> next_first) {
    const PropertyList* list = list_of(tree, sequence);
    if (list == nullptr) {
        return EndParity::Any;
    }
    switch (property_keyword<PropertyId::ForcePageCount>(list->value(PropertyId::ForcePageCount))) {
        case keyword::ForcePageCount::Even:
            // An even count ends on the other parity than it starts.
            return parity_of(first + 1);
        case keyword::ForcePageCount::Odd:
            return parity_of(first);
        case keyword::ForcePageCount::EndOnEven:
            return EndParity::Even;
        case keyword::ForcePageCount::EndOnOdd:
            return EndParity::Odd;
        case keyword::ForcePageCount::Auto:
            // The next sequence's given first number decides.
            return next_first ? parity_of(*next_first + 1) : EndParity::Any;
        case keyword::ForcePageCount::NoForce:
            return EndParity::Any;
    }
    return EndParity::Any;
}

Status lay_out_pass(PagedRun& run, const LayoutMasterSet& masters,
                    const PagedLayoutOptions& options, const std::vector<NodeId>& sequences) {
    const FoTree& tree = run.fo();
    std::uint64_t number = 1;
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        SequencePages pages;
        pages.first_number = given_first_number(tree, sequences[i]).value_or(number);
        const std::optional<std::uint64_t> next =
            i + 1 < sequences.size() ? given_first_number(tree, sequences[i + 1]) : std::nullopt;
        pages.end = end_parity(tree, sequences[i], pages.first_number, next);
        Result<std::uint64_t> after =
            layout_page_sequence(run, sequences[i], masters, options, pages);
        if (!after) {
            return std::move(after).error();
        }
        number = *after;
    }
    return ok_status();
}

// Whether a citation may show a page its first pass does not know yet: one
// of the last page of an element, or of an element that does not start before
// it. Nodes are numbered in document order.
bool cites_forward(const FoTree& tree) {
    std::unordered_set<std::string_view> seen;
    for (NodeId id = 0; id < tree.node_count(); ++id) {
        const FoElementData* element = tree.node(id).element();
        if (element == nullptr) {
            continue;
        }
        if (element->kind() == FoElement::PageNumberCitationLast) {
            return true;
        }
        if (element->kind() == FoElement::PageNumberCitation) {
            const auto* cited = element->attributes<CitationAttributes>();
            if (cited == nullptr || !seen.contains(cited->ref_id)) {
                return true;
            }
        }
        if (std::optional<std::string_view> name = tree.id_of(id)) {
            seen.insert(*name);
        }
    }
    return false;
}

// Where the pages of a pass go: kept whole in the tree, released as they are
// finished after going to the sink, or released unseen while the passes only
// find the pages of the cited ids.
enum class PassOutput : std::uint8_t { Kept, Streamed, Counted };

// Runs the layout passes; with a sink, answers an empty tree.
Result<AreaTree> run_passes(const FoTree& tree, const PagedLayoutOptions& options, PageSink* sink) {
    Result<LineBreakFinder> breaks = LineBreakFinder::create();
    if (!breaks) {
        return std::move(breaks).error();
    }
    GraphicLimits limits;
    limits.base_dir = options.base_dir;
    ConversionServices services(tree, std::move(breaks).value(), std::move(limits));
    services.fonts.use_sources(options.fonts, options.standard_fonts);

    std::vector<NodeId> sequences;
    if (tree.node_count() > 0) {
        for (NodeId child : tree.children(0)) {
            const FoElementData* element = tree.node(child).element();
            if (element != nullptr && element->kind() == FoElement::PageSequence) {
                sequences.push_back(child);
            }
        }
    }
    const LayoutMasterSet masters = LayoutMasterSet::read(tree);
    // A document that cites only pages already laid out is settled by its
    // first pass (all but always).
    const bool cites = sink != nullptr && cites_forward(tree);

    // Citations settle in a few passes: each lays the document out again
    // with the pages the one before found. The last is kept whole, so that
    // its stale citations can be corrected in place.
    std::unique_ptr<PassState> previous;
    const IdPages* assumed = nullptr;  // the pages the pass lays citations out with
    for (int pass = 1;; ++pass) {
        PassOutput output = PassOutput::Kept;
        if (sink != nullptr && pass < kMaxCitationPasses) {
            output = pass == 1 && cites ? PassOutput::Counted : PassOutput::Streamed;
        }
        auto state = std::make_unique<PassState>(assumed);
        if (output == PassOutput::Kept) {
            state->areas.reserve(tree.node_count() + 64, 2 * tree.text_bytes());
        } else {
            state->release_pages = true;
        }
        if (output == PassOutput::Streamed) {
            state->sink = sink;
            sink->begin_pass();
        }
        PagedRun run{services, *state};
        if (Status s = lay_out_pass(run, masters, options, sequences); !s.ok()) {
            return std::move(s).error();
        }
        if (Status s = state->areas.content_status(); !s.ok()) {
            return std::move(s).error();
        }
        const std::vector<CitationPass::Stale> stale = state->citations.stale();
        if (!stale.empty() && pass == kMaxCitationPasses) {
            for (const CitationPass::Stale& s : stale) {
                set_run_text(run, s.area, s.text);
            }
        }
        if (stale.empty() && output == PassOutput::Counted) {
            // Settled by a pass that handed nothing on: the same pass again,
            // as it depends only on the pages it assumed, goes to the sink.
            continue;
        }
        if (stale.empty() || pass == kMaxCitationPasses) {
            if (sink == nullptr) {
                return std::move(state->areas);
            }
            if (output == PassOutput::Kept) {
                sink->begin_pass();
                for (AreaId id = 0; id < state->areas.size() && state->sink_status.ok(); ++id) {
                    if (state->areas.get(id).kind == AreaKind::Page) {
                        state->sink_status = sink->page(state->areas, id);
                    }
                }
            }
            if (!state->sink_status.ok()) {
                return std::move(state->sink_status).error();
            }
            if (Status s = sink->end_pass(state->areas); !s.ok()) {
                return std::move(s).error();
            }
            return AreaTree{};
        }
        previous = std::move(state);
        assumed = &previous->citations.pages();
    }
}

}  // namespace

Result<AreaTree> layout_paged(const FoTree& tree, const PagedLayoutOptions& options) {
    return run_passes(tree, options, nullptr);
}

Status layout_paged(const FoTree& tree, const PagedLayoutOptions& options, PageSink& sink) {
    Result<AreaTree> done = run_passes(tree, options, &sink);
    if (!done) {
        return std::move(done).error();
    }
    return ok_status();
}

}  // namespace lorp
