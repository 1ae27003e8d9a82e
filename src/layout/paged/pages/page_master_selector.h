#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "error/result.h"
#include "fo/element_keywords.h"
#include "fo/fo_tree.h"
#include "layout/paged/pages/layout_master_set.h"

namespace lorp {

// What the engine knows of the page it asks a master for.
struct PageFacts {
    std::uint64_t number = 1;  // the page number: odd or even
    bool first = false;        // the first page of its page-sequence
    bool last = false;         // the last page of its page-sequence, as far as known
    bool blank = false;        // a page the flow puts nothing on
};

// How far a page-sequence has gone through its master's sub-sequences. A
// plain value: the engine keeps the cursor of the page it is laying out.
struct SelectionCursor {
    std::uint32_t sub_sequence = 0;
    std::uint32_t used = 0;  // pages the sub-sequence has given so far (saturating)
    friend bool operator==(const SelectionCursor&, const SelectionCursor&) = default;
};

struct PageMasterChoice {
    NodeId master = 0;               // the simple-page-master
    std::uint32_t master_index = 0;  // its place in masters(), for per-master caches
    SelectionCursor next;            // the cursor of the page after this one
};

// One sub-sequence specifier of a page-sequence-master, with its masters
// given as indexes into the selector's masters.
struct SubSequence {
    enum class Kind : std::uint8_t { Single, Repeatable, Alternatives };
    Kind kind = Kind::Repeatable;
    std::optional<std::uint32_t> maximum_repeats;  // absent: no limit; not read for Single
    std::uint32_t master = 0;                      // Single and Repeatable
    std::uint32_t first_condition = 0;             // Alternatives: its conditional references
    std::uint32_t condition_count = 0;
};

// A conditional-page-master-reference.
struct ConditionalMaster {
    PagePosition page_position = PagePosition::Any;
    OddOrEven odd_or_even = OddOrEven::Any;
    BlankOrNotBlank blank_or_not_blank = BlankOrNotBlank::Any;
    std::uint32_t master = 0;
};

// Answers, page after page, which simple-page-master a page-sequence uses.
// Asking is side-effect free and costs at most one step per sub-sequence
// passed over: the engine may ask again for the same page, as it does for
// the final page once it knows it is the last.
//
// Sub-sequences are used in order. A single reference gives one page, a
// repeatable one up to maximum-repeats pages, and alternatives up to
// maximum-repeats pages, each from the first conditional reference whose
// conditions all hold; a page that no alternative fits ends that
// sub-sequence. When every sub-sequence is spent, a master whose last
// specifier is a single reference goes on giving that page master; any other
// fails with an error naming the page-sequence-master.
class PageMasterSelector {
public:
    // The selector of a page-sequence. Fails when its master-reference, or a
    // reference inside the page-sequence-master it names, matches no master.
    static Result<PageMasterSelector> for_page_sequence(const FoTree& tree,
                                                        const LayoutMasterSet& masters,
                                                        NodeId page_sequence);

    // A selector over sub-sequences read elsewhere; `name` is the
    // page-sequence-master's name for messages.
    PageMasterSelector(std::string name, std::vector<NodeId> masters,
                       std::vector<SubSequence> sub_sequences,
                       std::vector<ConditionalMaster> conditions);

    Result<PageMasterChoice> choose(SelectionCursor at, const PageFacts& page) const;

    // The distinct simple-page-masters this selector can answer.
    std::span<const NodeId> masters() const { return masters_; }

    // Whether a page's master can change once it is known to be the last:
    // only then does the final page need asking again. A page counts as last
    // only where some condition tells last pages apart (page-position "last",
    // or "only" on a first page), so the engine may pass last = true freely.
    bool depends_on_last() const { return tells_last_ || tells_only_; }

private:
    std::optional<std::uint32_t> fitting_master(const SubSequence& sub, const PageFacts& page,
                                                bool last) const;
    PageMasterChoice choice(std::uint32_t master, SelectionCursor next) const {
        return PageMasterChoice{masters_[master], master, next};
    }

    std::string name_;
    std::vector<NodeId> masters_;
    std::vector<SubSequence> sub_sequences_;
    std::vector<ConditionalMaster> conditions_;
    bool tells_last_ = false;
    bool tells_only_ = false;
};

}  // namespace lorp
