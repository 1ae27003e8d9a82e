/*
 * Strips the stylesheet wrapping from a URI and reads its scheme; both functions return views into
 * the caller's text.
 */
#include "types/uri_reference.h"

#include "types/white_space.h"

namespace lorp {

std::string_view uri_reference(std::string_view written) {
    std::string_view s = trim_white_space(written);
    // At least five characters are needed, for "url(" and the closing parenthesis; "  url('a.png')
    // " ends as a.png.
    if (s.size() >= 5 && s.substr(0, 4) == "url(" && s.back() == ')') {
        s = trim_white_space(s.substr(4, s.size() - 5));
    }
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

std::string_view uri_scheme(std::string_view reference) {
    const std::size_t colon = reference.find(':');
    if (colon == std::string_view::npos || colon < 2) {
        return {};
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = reference[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter; later ones may also be digits, '+', '-' or '.'.
        if (!letter && !(i > 0 && other)) {
            return {};
        }
    }
    return reference.substr(0, colon);
}

}  // namespace lorp
