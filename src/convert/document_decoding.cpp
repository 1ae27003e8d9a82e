/*
 * Turns the raw bytes of an XML document into UTF-8 text. A byte order mark or a two-byte "<?"
 * settles UTF-8 or UTF-16 on its own. Otherwise the encoding named in the XML declaration is
 * matched, ignoring case, against a fixed table, and the bytes are converted from Latin-1, checked
 * as ASCII or checked as UTF-8. Unknown names and bytes that are invalid for the chosen encoding
 * yield a DecodingFailure instead of text.
 */
#include "convert/document_decoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/ascii_case.h"
#include "types/utf8.h"
#include "xml/attribute_scanner.h"
#include "xml/xml_item.h"

namespace lorp {

namespace {

enum class Encoding { Utf8, Utf16, Latin1, Ascii };

struct EncodingName {
    std::string_view name;  // lower case
    Encoding encoding;
};

// The names an XML declaration may give, compared without regard to case.
constexpr std::array<EncodingName, 20> kEncodingNames = {{
    {"utf-8", Encoding::Utf8},
    {"utf8", Encoding::Utf8},
    {"utf-16", Encoding::Utf16},
    {"utf-16le", Encoding::Utf16},
    {"utf-16be", Encoding::Utf16},
    {"iso-8859-1", Encoding::Latin1},
    {"iso8859-1", Encoding::Latin1},
    {"iso_8859-1", Encoding::Latin1},
    {"iso_8859-1:1987", Encoding::Latin1},
    {"latin1", Encoding::Latin1},
    {"latin-1", Encoding::Latin1},
    {"l1", Encoding::Latin1},
    {"cp819", Encoding::Latin1},
    {"ibm819", Encoding::Latin1},
    {"us-ascii", Encoding::Ascii},
    {"ascii", Encoding::Ascii},
    {"ansi_x3.4-1968", Encoding::Ascii},
    {"iso646-us", Encoding::Ascii},
    {"cp367", Encoding::Ascii},
    {"ibm367", Encoding::Ascii},
}};

// The value of the encoding pseudo-attribute of the XML declaration that
// opens `text`, or nothing when there is no declaration or it names none.
// The pseudo-attributes are written as a start tag's attributes are, "xml"
// standing for the tag's name.
std::string_view declared_encoding(std::string_view text) {
    // Without "<?xml" at byte 0 nothing is declared, and decode_document then reads the bytes as
    // UTF-8.
    if (!text.starts_with("<?xml")) {
        return {};
    }
    const std::size_t end = text.find("?>");
    if (end == std::string_view::npos) {
        return {};
    }
    XmlItem declaration;
    declaration.kind = XmlItemKind::StartTag;
    // The declaration is dressed as a start tag so that AttributeScanner reads its
    // pseudo-attributes: the name is the "xml" after "<?", and raw_tag runs up to "?>".
    declaration.name = text.substr(2, 3);
    declaration.raw_tag = text.substr(2, end - 2);
    AttributeScanner scanner(declaration);
    RawAttribute attribute;
    while (scanner.next(attribute)) {
        if (attribute.name == "encoding") {
            return attribute.value;
        }
    }
    return {};
}

DecodingFailure not_valid(std::string_view encoding) {
    DecodingFailure failure{"stream did not contain valid "};
    failure.text += encoding;
    return failure;
}

std::variant<std::string, DecodingFailure> from_utf16(std::string_view bytes, bool big_endian) {
    // An odd byte count cannot be made of whole 16-bit units.
    if (bytes.size() % 2 != 0) {
        return not_valid("UTF-16");
    }
    const auto unit_at = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Bytes 0x3C 0x00 give unit 0x003C when little-endian and 0x3C00 when big-endian.
        return static_cast<char32_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    // Two bytes give at most three, a surrogate pair's four at most four.
    text.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = unit_at(i);
        // A low surrogate is valid only right after a high one, which consumes it below.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return not_valid("UTF-16");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a second unit after it; i + 2 >= size means none remains.
            if (i + 2 >= bytes.size()) {
                return not_valid("UTF-16");
            }
            const char32_t low = unit_at(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return not_valid("UTF-16");
            }
            // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        append_utf8(text, unit);
    }
    return text;
}

std::string from_latin1(std::string_view bytes) {
    std::string text;
    // Each Latin-1 byte is a code point below 256, which takes at most two UTF-8 bytes.
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        append_utf8(text, static_cast<unsigned char>(byte));
    }
    return text;
}

}  // namespace

std::variant<std::string, DecodingFailure> decode_document(std::string bytes) {
    const std::string_view view = bytes;
    // The UTF-8 byte order mark stays in the returned text, and any declaration is then ignored.
    if (view.starts_with("\xEF\xBB\xBF")) {
        if (!is_valid_utf8(view)) {
            return not_valid("UTF-8");
        }
        return bytes;
    }
    if (view.starts_with("\xFF\xFE")) {
        return from_utf16(view.substr(2), false);
    }
    if (view.starts_with("\xFE\xFF")) {
        return from_utf16(view.substr(2), true);
    }
    // Without a mark, "<?" in two-byte units still reveals UTF-16 and its byte order; the whole
    // input, "<" included, is decoded.
    if (view.starts_with(std::string_view("<\0?\0", 4))) {
        return from_utf16(view, false);
    }
    if (view.starts_with(std::string_view("\0<\0?", 4))) {
        return from_utf16(view, true);
    }

    Encoding encoding = Encoding::Utf8;
    // Only a non-empty declared name is looked up; an absent name leaves UTF-8.
    if (const std::string_view name = declared_encoding(view); !name.empty()) {
        const EncodingName* known = nullptr;
        for (const EncodingName& entry : kEncodingNames) {
            if (equals_ignoring_case(name, entry.name)) {
                known = &entry;
                break;
            }
        }
        // A name missing from the table fails, and the message quotes that name.
        if (known == nullptr) {
            DecodingFailure failure{"unsupported encoding '"};
            failure.text += name;
            failure.text += '\'';
            return failure;
        }
        encoding = known->encoding;
    }
    switch (encoding) {
        case Encoding::Utf8:
            break;
        case Encoding::Utf16:
            // UTF-16 text starts with a byte order mark or "<?" in two-byte
            // units, both taken above: this is no UTF-16, whatever it declares.
            return not_valid("UTF-16");
        case Encoding::Latin1:
            return from_latin1(view);
        case Encoding::Ascii:
            // ASCII bytes are already valid UTF-8 and need no conversion; any byte at or above
            // 0x80 fails.
            for (const char byte : view) {
                if (static_cast<unsigned char>(byte) >= 0x80) {
                    return not_valid("US-ASCII");
                }
            }
            return bytes;
    }
    if (!is_valid_utf8(view)) {
        return not_valid("UTF-8");
    }
    return bytes;
}

}  // namespace lorp
