#pragma once

#include <string>
#include <string_view>

namespace lorp {

// "(" text ")" as a PDF literal string: backslash, both parentheses, carriage
// return and line feed are escaped; every other byte passes through.
void append_literal_string(std::string& out, std::string_view text);

// The bytes of a PDF text string for UTF-8 text: the text itself when it is
// ASCII, else UTF-16BE after the byte order mark FE FF. Malformed UTF-8
// bytes become U+FFFD.
std::string pdf_text_string(std::string_view utf8);

// The bytes a document's text is written as: a text string of it when
// as_text_string, else the text itself.
std::string pdf_text_bytes(std::string_view text, bool as_text_string);

// "<" two upper-case hexadecimal digits per byte ">".
void append_hex_string(std::string& out, std::string_view bytes);

}  // namespace lorp
