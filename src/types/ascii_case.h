#pragma once

#include <string_view>

namespace lorp {

// `c` with A to Z made lower case; every other byte as it is.
char ascii_lower(char c);

// Whether `text` reads as `lower_name` when its A to Z are made lower case.
// `lower_name` must itself be lower case.
bool equals_ignoring_case(std::string_view text, std::string_view lower_name);

}  // namespace lorp
