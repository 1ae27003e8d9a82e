#include "xml/whitespace.h"

namespace lorp {

// Trims only the four XML white-space bytes; other Unicode white space stays in place.
std::string_view strip_xml_whitespace(std::string_view text) {
    constexpr std::string_view kXmlSpace = " \t\r\n";
    std::size_t begin = text.find_first_not_of(kXmlSpace);
    if (begin == std::string_view::npos) {
        // Empty, but still pointing into `text`, at its end.
        return text.substr(text.size());
    }
    std::size_t end = text.find_last_not_of(kXmlSpace);
    return text.substr(begin, end + 1 - begin);
}

}  // namespace lorp
