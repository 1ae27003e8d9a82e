/*
 * ASCII-only case folding: bytes outside A to Z, UTF-8 bytes included, are never changed, so
 * comparison is byte for byte apart from those letters.
 */
#include "types/ascii_case.h"

namespace lorp {

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ignoring_case(std::string_view text, std::string_view lower_name) {
    if (text.size() != lower_name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != lower_name[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace lorp
