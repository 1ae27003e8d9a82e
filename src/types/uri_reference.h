#pragma once

#include <string_view>

namespace lorp {

// The URI an attribute's text names, as stylesheets write it: white space,
// url(...) and one pair of matching quotes taken off. A bare reference
// passes unchanged.
std::string_view uri_reference(std::string_view written);

// The scheme of a URI reference, without its colon, or empty when it has
// none. One letter before the colon is a drive, not a scheme.
std::string_view uri_scheme(std::string_view reference);

}  // namespace lorp
