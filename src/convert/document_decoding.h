#pragma once

#include <string>
#include <variant>

namespace lorp {

// Why a document's bytes are no text: "unsupported encoding '{}'" with the
// name its XML declaration gives, or "stream did not contain valid {}" with
// UTF-8, UTF-16 or US-ASCII.
struct DecodingFailure {
    std::string text;
};

// The document as UTF-8 text. Its encoding is that of its byte order mark
// (UTF-8, UTF-16 little- or big-endian), else that of a UTF-16 "<?" at its
// start, else the one its XML declaration names, else UTF-8. Read are UTF-8,
// UTF-16, ISO-8859-1 and US-ASCII under their common names, in any case. The
// declaration is left as written, since the XML reader takes every document
// as UTF-8; a UTF-8 byte order mark is kept, a UTF-16 one dropped. UTF-8 and
// US-ASCII text comes back as it went in, without a copy.
std::variant<std::string, DecodingFailure> decode_document(std::string bytes);

}  // namespace lorp
