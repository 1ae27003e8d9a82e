#pragma once

#include <string_view>

namespace lorp {

// `text` without XML white space (space, tab, carriage return, line feed) at
// either end. Character data copied into foreign markup is stripped this way
// before its references are expanded.
std::string_view strip_xml_whitespace(std::string_view text);

}  // namespace lorp
