#include "layout/paged/paged_layout.h"

#include <memory>
#include <utility>
#include <vector>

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

}  // namespace

Result<AreaTree> layout_paged(const FoTree& tree, const PagedLayoutOptions& options) {
    Result<LineBreakFinder> breaks = LineBreakFinder::create();
    if (!breaks) {
        return std::move(breaks).error();
    }
    GraphicLimits limits;
    limits.base_dir = options.base_dir;
    ConversionServices services(tree, std::move(breaks).value(), std::move(limits));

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

    // Citations settle in a few passes: each lays the document out again
    // with the pages the one before found.
    std::unique_ptr<PassState> previous;
    for (int pass = 1;; ++pass) {
        auto state = std::make_unique<PassState>(previous ? &previous->citations.pages() : nullptr);
        state->areas.reserve(tree.node_count() + 64);
        PagedRun run{services, *state};
        if (Status s = lay_out_pass(run, masters, options, sequences); !s.ok()) {
            return std::move(s).error();
        }
        const std::vector<CitationPass::Stale> stale = state->citations.stale();
        if (!stale.empty() && pass == kMaxCitationPasses) {
            for (const CitationPass::Stale& s : stale) {
                set_run_text(run, s.area, s.text);
            }
        }
        if (stale.empty() || pass == kMaxCitationPasses) {
            return std::move(state->areas);
        }
        previous = std::move(state);
    }
}

}  // namespace lorp
