#pragma once

#include <cstdint>
#include <string_view>

namespace lorp {

// The small keyword enumerations the element factory reads. Each member but
// the fallback is selected by exactly one value; anything else, including an
// empty value or another letter case, selects the fallback.

// Only (XSL 1.1): the page is both the first and the last of its sequence.
enum class PagePosition : std::uint8_t { First, Last, Rest, Any, Only };
enum class OddOrEven : std::uint8_t { Odd, Even, Any };
enum class BlankOrNotBlank : std::uint8_t { Blank, NotBlank, Any };
enum class RetrievePosition : std::uint8_t {
    FirstStartingWithinPage,
    FirstIncludingCarryover,
    LastStartingWithinPage,
    LastEndingWithinPage,
};
enum class RetrieveBoundary : std::uint8_t { Page, PageSequence, Document };

// retrieve-table-marker.
enum class RetrievePositionWithinTable : std::uint8_t {
    FirstStarting,
    FirstIncludingCarryover,
    LastStarting,
    LastEnding,
};
enum class RetrieveBoundaryWithinTable : std::uint8_t { Table, TableFragment, Page };

// scaling-value-citation.
enum class ScaleOption : std::uint8_t { Width, Height };

PagePosition parse_page_position(std::string_view value);
OddOrEven parse_odd_or_even(std::string_view value);
BlankOrNotBlank parse_blank_or_not_blank(std::string_view value);
RetrievePosition parse_retrieve_position(std::string_view value);
RetrieveBoundary parse_retrieve_boundary(std::string_view value);
RetrievePositionWithinTable parse_retrieve_position_within_table(std::string_view value);
RetrieveBoundaryWithinTable parse_retrieve_boundary_within_table(std::string_view value);
ScaleOption parse_scale_option(std::string_view value);

}  // namespace lorp
