/*
 * Maps keyword attribute text onto the small enumerations of the element factory by exact,
 * case-sensitive comparison in a chain of ifs. Each function ends by returning its enum's
 * fallback, which is also what a missing attribute yields, since the factory passes "" in that
 * case.
 */
#include "fo/element_keywords.h"

namespace lorp {

// "any" is not tested; it reaches the fallback, which is the same member. "First" also gives Any.
PagePosition parse_page_position(std::string_view value) {
    if (value == "first")
        return PagePosition::First;
    if (value == "last")
        return PagePosition::Last;
    if (value == "rest")
        return PagePosition::Rest;
    if (value == "only")
        return PagePosition::Only;
    return PagePosition::Any;
}

OddOrEven parse_odd_or_even(std::string_view value) {
    if (value == "odd")
        return OddOrEven::Odd;
    if (value == "even")
        return OddOrEven::Even;
    return OddOrEven::Any;
}

BlankOrNotBlank parse_blank_or_not_blank(std::string_view value) {
    if (value == "blank")
        return BlankOrNotBlank::Blank;
    if (value == "not-blank")
        return BlankOrNotBlank::NotBlank;
    return BlankOrNotBlank::Any;
}

// "first-starting-within-page" is not tested; it falls to the final return, which yields that same
// member.
RetrievePosition parse_retrieve_position(std::string_view value) {
    if (value == "first-including-carryover")
        return RetrievePosition::FirstIncludingCarryover;
    if (value == "last-starting-within-page")
        return RetrievePosition::LastStartingWithinPage;
    if (value == "last-ending-within-page")
        return RetrievePosition::LastEndingWithinPage;
    return RetrievePosition::FirstStartingWithinPage;
}

// "page-sequence" reaches the fallback, which is its own member.
RetrieveBoundary parse_retrieve_boundary(std::string_view value) {
    if (value == "page")
        return RetrieveBoundary::Page;
    if (value == "document")
        return RetrieveBoundary::Document;
    return RetrieveBoundary::PageSequence;
}

// "first-starting" is not tested, so it reaches the fallback, which is that same member.
RetrievePositionWithinTable parse_retrieve_position_within_table(std::string_view value) {
    if (value == "first-including-carryover")
        return RetrievePositionWithinTable::FirstIncludingCarryover;
    if (value == "last-starting")
        return RetrievePositionWithinTable::LastStarting;
    if (value == "last-ending")
        return RetrievePositionWithinTable::LastEnding;
    return RetrievePositionWithinTable::FirstStarting;
}

RetrieveBoundaryWithinTable parse_retrieve_boundary_within_table(std::string_view value) {
    if (value == "table-fragment")
        return RetrieveBoundaryWithinTable::TableFragment;
    if (value == "page")
        return RetrieveBoundaryWithinTable::Page;
    return RetrieveBoundaryWithinTable::Table;
}

// Any value other than "height", including "width", gives Width.
ScaleOption parse_scale_option(std::string_view value) {
    if (value == "height")
        return ScaleOption::Height;
    return ScaleOption::Width;
}

}  // namespace lorp
