#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lorp {

// The character codes (CIDs) an embedded font's text is shown with, under
// Identity-H: two bytes per character. A character of the Basic Multilingual
// Plane is its own code. Characters above U+FFFF cannot be, so the font's
// used ones, in the order they are first drawn, take the codes from U+D800
// up (whether a tree is drawn whole or page by page): those name
// surrogates, never characters, so no BMP character holds them. The content
// stream, widths, ToUnicode map and glyph map all go through cid(), so they
// agree. A font holds at most 2048 such characters; the rest have no code.
class CidEncoding {
public:
    static constexpr char32_t kFirstSupplementaryCid = 0xD800;
    static constexpr std::size_t kSupplementaryCapacity = 0x800;

    CidEncoding() = default;

    // Gives a character above U+FFFF the next code, once; others need none.
    void add(char32_t code_point);

    std::optional<std::uint16_t> cid(char32_t code_point) const;
    // The characters above U+FFFF, in the order of their codes.
    const std::vector<char32_t>& supplementary() const { return supplementary_; }

    // "<" four upper-case hexadecimal digits per character of the UTF-8
    // text ">"; a character without a code shows as 0000, glyph 0.
    void append_hex(std::string& out, std::string_view utf8) const;

private:
    std::vector<char32_t> supplementary_;  // in the order added
};

// A glyph that shaping chose (a joining form, a ligature) is used as the
// key above every character that names it: it takes a code as characters
// above U+FFFF do, its glyph map entry is the glyph itself, and its ToUnicode
// entry the characters it stands for.
inline constexpr char32_t kFirstGlyphKey = 0x110000;
constexpr char32_t glyph_key(std::uint32_t glyph) {
    return kFirstGlyphKey + glyph;
}
constexpr bool is_glyph_key(char32_t key) {
    return key >= kFirstGlyphKey;
}

// Four or more upper-case hexadecimal digits.
void append_hex_digits(std::string& out, std::uint32_t value);

}  // namespace lorp
