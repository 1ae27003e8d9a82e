/*
 * Measures and skips Unicode white space in UTF-8 text by matching bytes, without decoding.
 * white_space_length_at recognizes a character that starts at a position. The private helper
 * recognizes one that ends at a position by backing up to its lead byte and asking
 * white_space_length_at. trim_white_space and split_white_space are built on these two. Lengths
 * are byte counts and 0 means no white space, so callers use them both as a test and as the step
 * to advance.
 */
#include "types/white_space.h"

namespace lorp {

namespace {
unsigned char byte_at(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

bool ascii_white_space(unsigned char c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

// The byte length of the white-space character ending at `end` (exclusive), or 0.
std::size_t white_space_length_before(std::string_view text, std::size_t end) {
    // Requires end >= 1; trim_white_space only calls this with end > begin.
    const unsigned char last = byte_at(text, end - 1);
    if (last < 0x80) {
        return ascii_white_space(last) ? 1 : 0;
    }
    // Back up to the lead byte: white space is at most three bytes long.
    std::size_t lead = end - 1;
    // Stops at most three bytes before `end`. For "a" followed by E3 80 80 (U+3000) with end 4,
    // lead walks 3, 2, 1, and white_space_length_at(text, 1) returns 3, which matches the
    // distance.
    while (lead > 0 && end - lead < 3 && (byte_at(text, lead) & 0xC0) == 0x80) {
        --lead;
    }
    return white_space_length_at(text, lead) == end - lead ? end - lead : 0;
}
}  // namespace

std::size_t white_space_length_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    unsigned char lead = byte_at(text, pos);
    if (lead < 0x80) {
        return ascii_white_space(lead) ? 1 : 0;
    }
    std::size_t rest = text.size() - pos;
    // A lone 0xC2 as the final byte skips this branch, then fails the rest < 3 check below and
    // yields 0.
    if (lead == 0xC2 && rest >= 2) {
        unsigned char next = byte_at(text, pos + 1);
        return next == 0x85 || next == 0xA0 ? 2 : 0;
    }
    if (rest < 3) {
        return 0;
    }
    unsigned char second = byte_at(text, pos + 1);
    unsigned char third = byte_at(text, pos + 2);
    switch (lead) {
        case 0xE1:  // U+1680
            return second == 0x9A && third == 0x80 ? 3 : 0;
        case 0xE2:
            if (second == 0x80) {  // U+2000..U+200A, U+2028, U+2029, U+202F
                bool space = (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 ||
                             third == 0xAF;
                return space ? 3 : 0;
            }
            return second == 0x81 && third == 0x9F ? 3 : 0;  // U+205F
        case 0xE3:                                           // U+3000
            return second == 0x80 && third == 0x80 ? 3 : 0;
        default:
            return 0;
    }
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t begin = 0;
    while (std::size_t length = white_space_length_at(text, begin)) {
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t length = white_space_length_before(text, end);
        if (length == 0) {
            break;
        }
        end -= length;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    std::size_t start = 0;
    while (pos < text.size()) {
        // Continuation bytes never match, so stepping one byte at a time through other characters
        // is harmless. Consecutive white space yields no empty piece: "a  b" gives {"a", "b"}.
        if (std::size_t length = white_space_length_at(text, pos)) {
            if (pos > start) {
                pieces.push_back(text.substr(start, pos - start));
            }
            pos += length;
            start = pos;
        } else {
            ++pos;
        }
    }
    if (pos > start) {
        pieces.push_back(text.substr(start, pos - start));
    }
    return pieces;
}

}  // namespace lorp
