/*
 * Maps Unicode code points to single Windows-1252 bytes and converts UTF-8 text into that one-byte
 * encoding. win_ansi_code handles one code point: it passes through the ranges the code page
 * shares with Unicode and binary-searches the sorted table for the rest. append_win_ansi walks the
 * UTF-8 input one character at a time and writes either that character's byte or the replacement.
 */
#include "fonts/win_ansi_encoding.h"

#include <algorithm>
#include <array>

#include "types/utf8.h"

namespace lorp {

namespace {

struct Mapping {
    char32_t code_point;
    std::uint8_t byte;
};

// The characters Windows-1252 places in 0x80..0x9F, by code point. Everything
// else it holds is U+0000..U+007F and U+00A0..U+00FF at the same value.
constexpr std::array<Mapping, 27> kHighMappings{{
    {0x0152, 0x8C}, {0x0153, 0x9C}, {0x0160, 0x8A}, {0x0161, 0x9A}, {0x0178, 0x9F}, {0x017D, 0x8E},
    {0x017E, 0x9E}, {0x0192, 0x83}, {0x02C6, 0x88}, {0x02DC, 0x98}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x2018, 0x91}, {0x2019, 0x92}, {0x201A, 0x82}, {0x201C, 0x93}, {0x201D, 0x94}, {0x201E, 0x84},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x2022, 0x95}, {0x2026, 0x85}, {0x2030, 0x89}, {0x2039, 0x8B},
    {0x203A, 0x9B}, {0x20AC, 0x80}, {0x2122, 0x99},
}};
static_assert(std::is_sorted(kHighMappings.begin(), kHighMappings.end(),
                             [](Mapping a, Mapping b) { return a.code_point < b.code_point; }));

}  // namespace

std::optional<std::uint8_t> win_ansi_code(char32_t code_point) {
    // 0x00..0x7F and 0xA0..0xFF map to themselves, so U+00E9 gives byte 0xE9. Code points
    // 0x80..0x9F fall through and find no table entry.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<std::uint8_t>(code_point);
    }
    // lower_bound depends on the table being in code point order, which the static_assert
    // enforces. For example, 0x2014 finds its entry and yields 0x97.
    auto it = std::lower_bound(
        kHighMappings.begin(), kHighMappings.end(), code_point,
        [](Mapping mapping, char32_t value) { return mapping.code_point < value; });
    if (it != kHighMappings.end() && it->code_point == code_point) {
        return it->byte;
    }
    return std::nullopt;
}

void append_win_ansi(std::string& out, std::string_view utf8) {
    // Each character takes at least one input byte and yields exactly one output byte, so the
    // input size bounds what is added.
    out.reserve(out.size() + utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A malformed byte decodes as U+FFFD, which the code page lacks.
        std::size_t length = 1;
        std::optional<std::uint8_t> code = win_ansi_code(decode_utf8(utf8, i, length));
        out += code ? static_cast<char>(*code) : kWinAnsiReplacement;
        i += length;
    }
}

std::string to_win_ansi(std::string_view utf8) {
    std::string out;
    append_win_ansi(out, utf8);
    return out;
}

}  // namespace lorp
