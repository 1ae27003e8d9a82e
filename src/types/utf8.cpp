/*
 * Checks, encodes and decodes UTF-8. sequence_length is the single rule for what a well-formed
 * sequence is, rejecting overlong forms, surrogates and values above U+10FFFF. The validators walk
 * text with it after skipping eight-byte runs of plain ASCII, and decode_utf8 uses it to decide
 * how many bytes to combine. sequence_length treats NUL as malformed, so each caller decides
 * whether to accept it.
 */
#include "types/utf8.h"

#include <cstring>

namespace lorp {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kLowBits = 0x0101010101010101ull;

// Eight ASCII bytes, none of them NUL.
bool plain_ascii(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    // A zero byte borrows in v - kLowBits and so gets its high bit set in (v - kLowBits) & ~v.
    // ORing in v adds the bytes that already have the high bit, so any NUL or non-ASCII byte
    // leaves a high bit set.
    return ((v | ((v - kLowBits) & ~v)) & kHighBits) == 0;
}

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `p` (at most `left` bytes
// available), or 0.
std::size_t sequence_length(const unsigned char* p, std::size_t left) {
    unsigned char c = p[0];
    if (c < 0x80) {
        return c == 0 ? 0 : 1;
    }
    // 0xC0 and 0xC1 could only encode values below 0x80, so two-byte forms start at 0xC2.
    if (c < 0xC2) {
        return 0;  // continuation byte or overlong two-byte form
    }
    if (c < 0xE0) {
        return left >= 2 && continuation(p[1]) ? 2 : 0;
    }
    if (c < 0xF0) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2])) {
            return 0;
        }
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0)) {
            return 0;  // overlong, or a surrogate
        }
        return 3;
    }
    // Lead bytes from 0xF5 up would start values above U+10FFFF, so they fall through to the final
    // 0.
    if (c < 0xF5) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) {
            return 0;
        }
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)) {
            return 0;  // overlong, or above U+10FFFF
        }
        return 4;
    }
    return 0;
}

// The first byte of `text` that does not begin a well-formed sequence, NUL
// bytes counting as well-formed when `nul_allowed`, or npos.
std::size_t first_invalid_byte(std::string_view text, bool nul_allowed) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* p = begin;
    const unsigned char* end = begin + text.size();
    while (p < end) {
        if (end - p >= 8 && plain_ascii(p)) {
            p += 8;
            continue;
        }
        std::size_t n = sequence_length(p, static_cast<std::size_t>(end - p));
        // A NUL accepted under nul_allowed still advances one byte, since sequence_length gave 0
        // for it.
        if (n == 0 && !(nul_allowed && *p == 0)) {
            return static_cast<std::size_t>(p - begin);
        }
        p += n == 0 ? 1 : n;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t find_invalid_utf8(std::string_view text) {
    return first_invalid_byte(text, false);
}

bool is_valid_utf8(std::string_view text) {
    return first_invalid_byte(text, true) == std::string_view::npos;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives 0xC3 0xA9: the top five bits go after the 0xC0 marker, then the low six
        // after 0x80.
        char b[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(b, 2);
    } else if (c < 0x10000) {
        char b[3] = {static_cast<char>(0xE0 | (c >> 12)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        out.append(b, 3);
    } else {
        char b[4] = {
            static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(b, 4);
    }
}

char32_t decode_utf8(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    // A position at or past the end gets n = 0 and so falls to the default case.
    std::size_t n = pos < text.size() ? sequence_length(p, text.size() - pos) : 0;
    switch (n) {
        case 1:
            length = 1;
            return p[0];
        case 2:
            length = 2;
            return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
        case 3:
            length = 3;
            return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        case 4:
            length = 4;
            return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                   (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        default:
            // A NUL byte decodes as itself; anything else malformed as U+FFFD.
            length = 1;
            // Length 1 lets a caller step past one bad byte and resume at the next.
            return pos < text.size() && p[0] == 0 ? U'\0' : U'\uFFFD';
    }
}

}  // namespace lorp
