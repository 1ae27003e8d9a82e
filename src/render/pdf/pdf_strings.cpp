/*
 * Encodes text into the PDF string forms the writer needs. The literal form escapes the bytes that
 * would end or break a parenthesized string. The text-string form keeps ASCII as it is and turns
 * anything else into UTF-16BE after a byte order mark. The hexadecimal form writes any bytes as
 * digit pairs.
 */
#include "render/pdf/pdf_strings.h"

#include <cstdint>

#include "types/utf8.h"

namespace lorp {

void append_literal_string(std::string& out, std::string_view text) {
    out += '(';
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '(':
                out += "\\(";
                break;
            case ')':
                out += "\\)";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    out += ')';
}

std::string pdf_text_string(std::string_view utf8) {
    bool ascii = true;
    for (char c : utf8) {
        // Any byte of 0x80 or above means the text needs UTF-16.
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        return std::string(utf8);
    }
    std::string bytes = "\xFE\xFF";
    // At most two output bytes are needed per input byte: a one-byte character becomes two bytes,
    // and a four-byte sequence becomes a four-byte surrogate pair.
    bytes.reserve(2 + 2 * utf8.size());
    const auto unit = [&](std::uint32_t u) {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        const char32_t c = decode_utf8(utf8, i, length);
        i += length;
        // Code points above the BMP become a surrogate pair. For U+1F600, v is 0xF600, which gives
        // 0xD83D followed by 0xDE00.
        if (c > 0xFFFF) {
            const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<std::uint32_t>(c));
        }
    }
    return bytes;
}

std::string pdf_text_bytes(std::string_view text, bool as_text_string) {
    return as_text_string ? pdf_text_string(text) : std::string(text);
}

void append_hex_string(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '<';
    for (char c : bytes) {
        // The cast to unsigned keeps byte >> 4 within 0 to 15 for bytes of 0x80 and above.
        auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    out += '>';
}

}  // namespace lorp
