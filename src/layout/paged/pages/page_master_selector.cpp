/*
 * Turns the master-reference of a page-sequence into a PageMasterSelector that picks the
 * simple-page-master for each page. for_page_sequence handles a same-named simple-page-master as
 * one unbounded repeatable sub-sequence. Otherwise SequenceReader reads the page-sequence-master
 * into sub-sequences and conditional alternatives, storing each master once and referring to it by
 * index. choose walks the sub-sequences from a cursor that the caller keeps between pages, and
 * returns the master together with the cursor for the next page.
 */
#include "layout/paged/pages/page_master_selector.h"

#include <initializer_list>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "layout/engine/fo_access.h"
#include "types/number_text.h"

namespace lorp {

namespace {

// The used count saturates here, so the increment in choose cannot wrap to 0 and restart a spent
// limit.
constexpr std::uint32_t kMaxUsed = std::numeric_limits<std::uint32_t>::max();

// An error whose message is the parts one after another.
ConversionError error_of(std::initializer_list<std::string_view> parts) {
    std::string message;
    for (std::string_view part : parts) {
        message += part;
    }
    return ConversionError::generic(std::move(message));
}

// Used when the page-sequence's reference names neither kind of master.
ConversionError missing_sequence_master(std::string_view reference) {
    return error_of({"No simple-page-master or page-sequence-master is named \"", reference,
                     "\" (the master-reference of a page-sequence)"});
}

ConversionError missing_simple_master(std::string_view reference, std::string_view sequence) {
    return error_of({"No simple-page-master is named \"", reference,
                     "\" (a master-reference in page-sequence-master \"", sequence, "\")"});
}

ConversionError exhausted(std::string_view sequence, std::uint64_t page) {
    std::string number;
    append_integer(number, static_cast<std::int64_t>(page));
    return error_of({"The sub-sequences of page-sequence-master \"", sequence,
                     "\" are exhausted: no page master is left for page ", number});
}

// A page-sequence-master read into sub-sequences, its references resolved to
// indexes of distinct simple-page-masters.
class SequenceReader {
public:
    SequenceReader(const FoTree& tree, const LayoutMasterSet& set, std::string_view name)
        : tree_(tree), set_(set), name_(name) {}

    // Children are read in document order, so the sub-sequences keep that order. Other children
    // are skipped, and the first reference that names no simple-page-master stops reading with its
    // error.
    Status read(NodeId sequence_master) {
        for (NodeId child : tree_.children(sequence_master)) {
            Status read = ok_status();
            switch (element_kind(tree_, child).value_or(FoElement::Root)) {
                case FoElement::SinglePageMasterReference:
                    read = read_reference(SubSequence::Kind::Single,
                                          attributes_of<MasterReferenceAttributes>(tree_, child));
                    break;
                case FoElement::RepeatablePageMasterReference:
                    read =
                        read_reference(SubSequence::Kind::Repeatable,
                                       attributes_of<RepeatableReferenceAttributes>(tree_, child));
                    break;
                case FoElement::RepeatablePageMasterAlternatives:
                    read = read_alternatives(child);
                    break;
                default:
                    break;
            }
            if (!read.ok()) {
                return read;
            }
        }
        return ok_status();
    }

    // One unbounded repeatable reference to a simple-page-master.
    void repeat(NodeId master) {
        // For a page-sequence that names a simple-page-master directly: with no maximum_repeats,
        // this one master serves every page.
        sub_sequences_.push_back(
            SubSequence{SubSequence::Kind::Repeatable, std::nullopt, index_of(master), 0, 0});
    }

    // The reader is rvalue-qualified because its vectors are moved out; it must not be used
    // afterwards.
    PageMasterSelector finish(std::string name) && {
        return PageMasterSelector(std::move(name), std::move(masters_), std::move(sub_sequences_),
                                  std::move(conditions_));
    }

private:
    // A single or repeatable reference.
    template <class Attributes>
    Status read_reference(SubSequence::Kind kind, const Attributes* reference) {
        // A reference element without the expected attribute record adds no sub-sequence.
        if (reference == nullptr) {
            return ok_status();
        }
        Result<std::uint32_t> master = resolve(reference->master_reference);
        if (!master.ok()) {
            return std::move(master).error();
        }
        SubSequence sub;
        sub.kind = kind;
        sub.master = *master;
        // Only repeatable references carry maximum-repeats; choose limits a single reference to
        // one page.
        if constexpr (std::is_same_v<Attributes, RepeatableReferenceAttributes>) {
            sub.maximum_repeats = maximum_repeats(reference->maximum_repeats);
        }
        sub_sequences_.push_back(sub);
        return ok_status();
    }

    Status read_alternatives(NodeId alternatives) {
        SubSequence sub;
        sub.kind = SubSequence::Kind::Alternatives;
        const auto* repeats = attributes_of<RepeatableAlternativesAttributes>(tree_, alternatives);
        if (repeats != nullptr) {
            sub.maximum_repeats = maximum_repeats(repeats->maximum_repeats);
        }
        // An alternatives sub-sequence owns the slice of conditions_ that starts at
        // first_condition and is condition_count long.
        sub.first_condition = static_cast<std::uint32_t>(conditions_.size());
        for (NodeId child : tree_.children(alternatives)) {
            const auto* reference = attributes_of<ConditionalReferenceAttributes>(tree_, child);
            if (reference == nullptr) {
                continue;
            }
            Result<std::uint32_t> master = resolve(reference->master_reference);
            if (!master.ok()) {
                return std::move(master).error();
            }
            conditions_.push_back(ConditionalMaster{reference->page_position,
                                                    reference->odd_or_even,
                                                    reference->blank_or_not_blank, *master});
        }
        // For example, if conditions_ held 3 entries before this call and 2 references were read,
        // first_condition is 3 and condition_count is 2. With no usable references the count is 0,
        // so no page ever fits.
        sub.condition_count = static_cast<std::uint32_t>(conditions_.size()) - sub.first_condition;
        sub_sequences_.push_back(sub);
        return ok_status();
    }

    // A negative count is no count the property allows: it falls back to
    // the initial value, no limit.
    static std::optional<std::uint32_t> maximum_repeats(std::optional<std::int32_t> written) {
        // For example, -1 gives no limit, 0 gives a limit of 0 so choose always skips the
        // sub-sequence, and 5 allows five pages.
        if (!written || *written < 0) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*written);
    }

    Result<std::uint32_t> resolve(std::string_view reference) {
        // References inside a page-sequence-master must name simple-page-masters; the name of a
        // page-sequence-master fails here.
        const std::optional<NodeId> master = set_.simple_page_master(reference);
        if (!master) {
            return missing_simple_master(reference, name_);
        }
        return index_of(*master);
    }

    std::uint32_t index_of(NodeId master) {
        // A master referenced twice gets the same index, so masters_ holds each NodeId once and
        // the indexes run densely from 0.
        const auto [it, added] =
            index_.emplace(master, static_cast<std::uint32_t>(masters_.size()));
        if (added) {
            masters_.push_back(master);
        }
        return it->second;
    }

    const FoTree& tree_;
    const LayoutMasterSet& set_;
    std::string_view name_;
    std::vector<NodeId> masters_;
    std::unordered_map<NodeId, std::uint32_t> index_;
    std::vector<SubSequence> sub_sequences_;
    std::vector<ConditionalMaster> conditions_;
};

// last is the flag as filtered by choose, not page.last itself.
bool position_fits(PagePosition position, const PageFacts& page, bool last) {
    switch (position) {
        case PagePosition::First:
            return page.first;
        case PagePosition::Last:
            return last;
        case PagePosition::Rest:
            // Rest needs a page that is neither first nor last, so the single page of a one-page
            // run never fits it.
            return !page.first && !last;
        case PagePosition::Any:
            return true;
        case PagePosition::Only:
            return page.first && last;
    }
    // Values outside the enum count as fitting.
    return true;
}

bool parity_fits(OddOrEven parity, std::uint64_t number) {
    switch (parity) {
        case OddOrEven::Odd:
            return number % 2 == 1;
        case OddOrEven::Even:
            return number % 2 == 0;
        case OddOrEven::Any:
            return true;
    }
    return true;
}

bool blankness_fits(BlankOrNotBlank blankness, bool blank) {
    switch (blankness) {
        case BlankOrNotBlank::Blank:
            return blank;
        case BlankOrNotBlank::NotBlank:
            return !blank;
        case BlankOrNotBlank::Any:
            return true;
    }
    return true;
}

}  // namespace

Result<PageMasterSelector> PageMasterSelector::for_page_sequence(const FoTree& tree,
                                                                 const LayoutMasterSet& masters,
                                                                 NodeId page_sequence) {
    const auto* attributes = attributes_of<PageSequenceAttributes>(tree, page_sequence);
    const std::string_view reference =
        attributes != nullptr ? std::string_view(attributes->master_reference) : "";
    // A simple-page-master of the name wins over a page-sequence-master.
    if (const std::optional<NodeId> simple = masters.simple_page_master(reference)) {
        // The reference serves as the selector's name in the messages it produces.
        SequenceReader reader(tree, masters, reference);
        reader.repeat(*simple);
        return std::move(reader).finish(std::string(reference));
    }
    const std::optional<NodeId> sequence = masters.page_sequence_master(reference);
    if (!sequence) {
        return missing_sequence_master(reference);
    }
    SequenceReader reader(tree, masters, reference);
    if (Status read = reader.read(*sequence); !read.ok()) {
        return std::move(read).error();
    }
    return std::move(reader).finish(std::string(reference));
}

PageMasterSelector::PageMasterSelector(std::string name, std::vector<NodeId> masters,
                                       std::vector<SubSequence> sub_sequences,
                                       std::vector<ConditionalMaster> conditions)
    : name_(std::move(name)),
      masters_(std::move(masters)),
      sub_sequences_(std::move(sub_sequences)),
      conditions_(std::move(conditions)) {
    // Records whether any alternative tests for a last or only position; choose uses this to
    // decide whether page.last matters.
    for (const ConditionalMaster& condition : conditions_) {
        tells_last_ = tells_last_ || condition.page_position == PagePosition::Last;
        tells_only_ = tells_only_ || condition.page_position == PagePosition::Only;
    }
}

std::optional<std::uint32_t> PageMasterSelector::fitting_master(const SubSequence& sub,
                                                                const PageFacts& page,
                                                                bool last) const {
    // The first condition in document order that fits the page wins.
    for (std::uint32_t k = 0; k < sub.condition_count; ++k) {
        const ConditionalMaster& condition = conditions_[sub.first_condition + k];
        if (position_fits(condition.page_position, page, last) &&
            parity_fits(condition.odd_or_even, page.number) &&
            blankness_fits(condition.blank_or_not_blank, page.blank)) {
            return condition.master;
        }
    }
    return std::nullopt;
}

Result<PageMasterChoice> PageMasterSelector::choose(SelectionCursor at,
                                                    const PageFacts& page) const {
    // A page counts as last only if some condition could test for it. If the alternatives never
    // mention last or only, last stays false, so a rest condition still fits the final page.
    const bool last = page.last && (tells_last_ || (tells_only_ && page.first));
    std::uint32_t used = at.used;
    // used applies only to the cursor's own sub-sequence; the loop step resets it to 0 for each
    // later one.
    for (std::uint32_t s = at.sub_sequence; s < sub_sequences_.size(); ++s, used = 0) {
        const SubSequence& sub = sub_sequences_[s];
        // A single reference is limited to one page; the others use maximum_repeats, where none
        // means unbounded.
        const std::optional<std::uint32_t> limit =
            sub.kind == SubSequence::Kind::Single ? 1 : sub.maximum_repeats;
        // For example, a repeatable sub-sequence with maximum 2, reached with used 2, is skipped,
        // and the next one starts at 0.
        if (limit && used >= *limit) {
            continue;
        }
        // next counts this page as used. A cursor of {0, 0} on a single reference returns {0, 1},
        // so the next call moves past it.
        const SelectionCursor next{s, used == kMaxUsed ? used : used + 1};
        if (sub.kind != SubSequence::Kind::Alternatives) {
            return choice(sub.master, next);
        }
        if (const std::optional<std::uint32_t> master = fitting_master(sub, page, last)) {
            return choice(*master, next);
        }
        // No alternative fits this page: the sub-sequence ends here.
    }
    // When every sub-sequence is spent and the last one is a single reference, its master repeats
    // for all further pages. The cursor stays pinned at {final_index, 1}, which leads straight
    // back here on every later call.
    if (!sub_sequences_.empty() && sub_sequences_.back().kind == SubSequence::Kind::Single) {
        const auto final_index = static_cast<std::uint32_t>(sub_sequences_.size() - 1);
        return choice(sub_sequences_.back().master, SelectionCursor{final_index, 1});
    }
    // Otherwise the selector fails, naming the page that found no master.
    return exhausted(name_, page.number);
}

}  // namespace lorp
