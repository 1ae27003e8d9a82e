/*
 * Turns image bytes into a data URI. The header probe chooses the MIME type, then the whole input,
 * header included, is appended as standard Base64 with "=" padding.
 */
#include "render/svg/data_uri.h"

#include "image/image_probe.h"

namespace lorp {

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Four characters for each started group of three bytes; for example, 4 bytes reserve (4 + 2)
    // / 3 * 4 = 8.
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) {
        return;
    }
    // A one- or two-byte tail is zero-filled to 24 bits. One byte yields two characters and "==",
    // two bytes three characters and "=".
    const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[group >> 18];
    out += kAlphabet[(group >> 12) & 63];
    out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    out += '=';
}

Result<std::string> image_data_uri(std::span<const std::uint8_t> bytes) {
    Result<ImageHeader> header = read_image_header(bytes);
    if (!header.ok()) {
        // A header that fails to probe passes its error on, and no URI is built.
        return std::move(header).error();
    }
    std::string uri;
    switch (header->format) {
        case ImageFormat::Png:
            uri = "data:image/png;base64,";
            break;
        case ImageFormat::Jpeg:
            uri = "data:image/jpeg;base64,";
            break;
    }
    append_base64(uri, bytes);
    return uri;
}

}  // namespace lorp
