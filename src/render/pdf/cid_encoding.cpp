/*
 * CidEncoding assigns 16-bit CIDs. A code point up to 0xFFFF is its own CID, except surrogates,
 * which get none. Supplementary code points get consecutive CIDs from kFirstSupplementaryCid, in
 * the order add first saw them, up to kSupplementaryCapacity. append_hex writes UTF-8 text as a
 * hex string of those CIDs.
 */
#include "render/pdf/cid_encoding.h"

#include <algorithm>

#include "types/utf8.h"

namespace lorp {

// Basic-plane code points, duplicates and any past capacity are ignored, so cid later returns
// nothing for the dropped ones.
void CidEncoding::add(char32_t code_point) {
    if (code_point > 0xFFFF && supplementary_.size() < kSupplementaryCapacity &&
        std::find(supplementary_.begin(), supplementary_.end(), code_point) ==
            supplementary_.end()) {
        supplementary_.push_back(code_point);
    }
}

std::optional<std::uint16_t> CidEncoding::cid(char32_t code_point) const {
    if (code_point <= 0xFFFF) {
        if (code_point >= 0xD800 && code_point <= 0xDFFF) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(code_point);
    }
    const auto it = std::find(supplementary_.begin(), supplementary_.end(), code_point);
    if (it == supplementary_.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(kFirstSupplementaryCid + (it - supplementary_.begin()));
}

void CidEncoding::append_hex(std::string& out, std::string_view utf8) const {
    out.reserve(out.size() + 2 * utf8.size() + 2);
    out += '<';
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        // A code point with no CID is written as CID 0.
        append_hex_digits(out, cid(decode_utf8(utf8, i, length)).value_or(0));
        i += length;
    }
    out += '>';
}

// Writes at least four and at most eight uppercase digits. For example, 0x1F gives "001F", and
// 0x12345 moves the shift to 16 and gives "12345".
void append_hex_digits(std::string& out, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    int shift = 12;
    while (shift < 28 && (value >> (shift + 4)) != 0) {
        shift += 4;
    }
    for (; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

}  // namespace lorp
