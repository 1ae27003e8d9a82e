/*
 * Escapes UTF-8 text for XML by decoding one sequence at a time with decode_utf8. It copies each
 * allowed character's original bytes unchanged, replaces the five markup characters with entity
 * references, and writes the U+FFFD bytes for whatever XML cannot carry.
 */
#include "types/xml_text.h"

#include "types/utf8.h"

namespace lorp {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool allowed_in_xml(char32_t c) {
    // Below 0x20 only tab, line feed and carriage return pass; every higher value passes except
    // U+FFFE and U+FFFF.
    if (c < 0x20) {
        return c == '\t' || c == '\n' || c == '\r';
    }
    return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

void append_xml_text(std::string& out, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length;
        const char32_t c = decode_utf8(utf8, i, length);
        // A malformed byte decodes as U+FFFD too, and is written as one.
        if (c == U'\uFFFD' || !allowed_in_xml(c)) {
            out += kReplacement;
            i += length;
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out.append(utf8, i, length);
        }
        i += length;
    }
}

}  // namespace lorp
