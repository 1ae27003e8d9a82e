/*
 * Decodes base64 by shifting each 6-bit value into an accumulator and emitting three bytes per
 * four values, then flushing a partial group once the text ends.
 */
#include "types/base64.h"

namespace lorp {

namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int held = 0;  // sextets in `bits`
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = sextet(c);
        // A value after any "=" fails, so padding may only end the text, and any number of "=" is
        // accepted: "QQ", "QQ=" and "QQ===" each give the one byte 65.
        if (v < 0 || padded) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++held == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            held = 0;
        }
    }
    // Two sextets end in one byte, three in two; one cannot end anything.
    if (held == 1) {
        return std::nullopt;
    }
    if (held == 2) {
        // Two values hold 12 bits and three hold 18; the shifts keep the top 8 or 16 and drop the
        // low padding bits.
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (held == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

}  // namespace lorp
